// Names unique without ASCII letter case, where a name that is taken again gets a number: "Steel", "Steel-2",
// "Steel-3". A library may hold a hundred thousand materials of one name, so each stem keeps the next number
// it hands out instead of counting up from the start again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace QEL::Tool {

class NumberedNames {
  public:
    // Each name is the stem, cut where it must be, then separator and the number where it has one, then
    // ending; at most maxBytes in all. The stem is cut at any byte, so it must be ASCII.
    NumberedNames(char separator, std::size_t maxBytes, std::string ending = "")
        : m_separator(separator), m_maxBytes(maxBytes), m_ending(std::move(ending)) {}

    // The stem as it is where that is free, else with the first free number from 2; numbered: always with a
    // number, the first free one from 1.
    std::string Next(std::string_view stem, bool numbered = false);

  private:
    // The stem cut to leave room for a number of that many digits (none: 0) and the ending.
    std::string_view Cut(std::string_view stem, std::size_t digits) const;

    char m_separator;
    std::size_t m_maxBytes;
    std::string m_ending;
    std::unordered_set<std::string> m_taken; // folded
    // By the folded cut stem, the count of digits and the first number: below the kept number, every name of
    // that sequence is taken. Two stems that are cut alike share their sequence of names.
    std::unordered_map<std::string, std::uint64_t> m_next;
};

} // namespace QEL::Tool
