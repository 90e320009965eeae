// Lists that a library makes as long as itself (keys no property holds, files written, labels without a
// place) are cut, so that a message stays one line a person reads, whatever the library's size.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace QEL::Tool {

// More names than this on one line are not read but counted.
inline constexpr std::size_t kMostListedNames = 20;

// "a, b, c"; past kMostListedNames names, those first ones and then "and N more". Only the names listed are
// kept, so a list of millions costs no more than its line.
class CutList {
  public:
    void Add(std::string_view name);
    std::size_t Count() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    std::string Text() const;

  private:
    std::string m_listed;
    std::size_t m_count = 0;
};

} // namespace QEL::Tool
