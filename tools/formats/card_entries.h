// The keys and values of a material card, of either form, read into a material as the program that writes
// cards reads them: keys with their letter case, the later of two equal keys counting, the eight taken from
// any section or model, a decimal comma taken for a point. Every reader of cards says the same of the same
// value, whatever form it came in.
#pragma once

#include "material/imported_material.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace QEL::Tool {

class CardEntries {
  public:
    CardEntries(std::string_view fallbackName, const NoteSink& note);

    // A key and its value as the card gives it (the blanks around it not part of it), from a line. A
    // descriptive entry (of how the material looks, or of a model that describes the card) holds no property
    // that a document lacks, whatever its value.
    void Add(const std::string& key, std::string_view value, std::size_t line, bool descriptive);

    // The card's name; an empty one leaves the fallback.
    void SetName(std::string_view name) { m_name = std::string(name); }

    // A note on a line, worded as the entries' own.
    void Note(std::size_t line, const std::string& text) const;

    // The material of the entries so far; with noteWithoutProperties, a note when none of the eight holds a
    // value (a card that inherits its properties says so only once it has inherited).
    ImportedMaterial Finish(bool noteWithoutProperties);

  private:
    struct Entry {
        std::string value;
        std::size_t line = 0; // of the value that counts: the last given
        bool descriptive = false;
        std::size_t firstLine = 0; // where the key was first given, which each later one names
    };

    void ReadProperty(const std::string& key, int type, const Entry& entry);

    const NoteSink& m_note;
    ImportedMaterial m_material;
    std::optional<std::string> m_name;
    std::unordered_map<std::string, Entry> m_entries;
    std::vector<std::string> m_order; // keys in the order first given
};

// The note of a card whose eight keys hold nothing.
inline constexpr std::string_view kNoPropertyKey =
    "none of the eight property keys has a value: a material without properties";

} // namespace QEL::Tool
