// A card is read line by line as its own program reads it: keys with their letter case, the later of two
// equal keys counting, sections only grouping keys (the eight are taken from any section), and a decimal
// comma taken for a point.
#include "formats/fcmat_reader.h"

#include "formats/fcmat_keys.h"
#include "material/quantities.h"
#include "numbers/decimal_numbers.h"
#include "text/cut_list.h"
#include "text/escaping.h"
#include "text/line_ends.h"
#include "text/trimming.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>

namespace QEL::Tool {
namespace {

// Keys that describe the card rather than the material; some hold digits (MaterialNumber = 1.4301) that are
// an identifier, not a quantity.
constexpr std::array<std::string_view, 14> kMetadataKeys = {
    "Name",         "AuthorAndLicense", "Author",          "License",
    "Description",  "Father",           "KindOfMaterial",  "Norm",
    "StandardCode", "MaterialNumber",   "ReferenceSource", "SourceURL",
    "ProductURL",   "CardName",
};

// A note quotes at most this many bytes of a value, so that a line of megabytes gives a note of one line.
constexpr std::size_t kQuotedValueBytes = 60;

bool IsMetadataKey(std::string_view key) {
    for (const std::string_view metadata : kMetadataKeys) {
        if (metadata == key) {
            return true;
        }
    }
    return false;
}

std::string Quoted(std::string_view text) { return QuotedStart(text, kQuotedValueBytes); }

// A number that ends where a sign, digit, point or comma goes on ("13.59-6", "1,2,3") is not the whole of a
// number: a mistyped value, not a number and a unit.
std::optional<LeadingNumber> ReadValueNumber(std::string_view value) {
    const std::optional<LeadingNumber> number = ReadLeadingNumber(value, true);
    if (!number ||
        (number->length < value.size() &&
         std::string_view("+-.,0123456789").find(value[number->length]) != std::string_view::npos)) {
        return std::nullopt;
    }
    return number;
}

// Sections of how the material looks in a model (Shininess = 0.06, SectionLinewidth = 0.2): numbers, but not
// the material's properties.
bool IsAppearanceSection(std::string_view section) {
    return section == "Rendering" || section == "VectorRendering";
}

struct Entry {
    std::string value;
    std::size_t line = 0;
    bool appearance = false;
};

class CardReader {
  public:
    CardReader(std::string_view fallbackName, const NoteSink& note) : m_note(note) {
        m_material.name = std::string(fallbackName);
    }

    // A section or a Key = value line was read: the text is a card.
    bool IsCard() const { return m_isCard; }

    void ReadLine(std::string_view line, std::size_t number) {
        line = TrimBlanks(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            return;
        }
        if (line.front() == '[' && line.back() == ']') {
            m_isCard = true;
            m_section = std::string(TrimBlanks(line.substr(1, line.size() - 2)));
            return;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            Note(number, "neither a section, a comment nor Key = value: " + Quoted(line) + "; passed over");
            return;
        }
        m_isCard = true;
        const std::string key(TrimBlanks(line.substr(0, equals)));
        const std::string_view value = TrimBlanks(line.substr(equals + 1));
        const Entry read{std::string(value), number, IsAppearanceSection(m_section)};
        auto [entry, added] = m_entries.try_emplace(key, read);
        if (!added) {
            Note(number, Quoted(key) + " given again (first on line " + std::to_string(entry->second.line) +
                             "): this later value counts");
            entry->second = read;
        }
        if (key == "Name" && m_section == "General") {
            m_generalName = std::string(value);
        }
        if (!added) {
            return;
        }
        m_order.push_back(key);
    }

    ImportedMaterial Finish() {
        if (m_generalName && !m_generalName->empty()) {
            m_material.name = *m_generalName;
        }
        CutList unknown;
        for (const std::string& key : m_order) {
            const Entry& entry = m_entries.at(key);
            if (const std::optional<int> type = FcmatKeyType(key)) {
                ReadProperty(key, *type, entry);
            } else if (!IsMetadataKey(key) && !entry.appearance && ReadValueNumber(entry.value)) {
                unknown.Add(Quoted(key));
            }
        }
        if (!unknown.Empty()) {
            m_note("keys with a number that no document property holds, not imported: " + unknown.Text());
        }
        if (m_material.properties.empty()) {
            m_note("none of the eight property keys has a value: a material without properties");
        }
        std::sort(m_material.properties.begin(), m_material.properties.end(),
                  [](const KnownProperty& a, const KnownProperty& b) { return a.type < b.type; });
        return std::move(m_material);
    }

  private:
    void Note(std::size_t line, const std::string& text) {
        m_note("line " + std::to_string(line) + ": " + text);
    }

    void ReadProperty(const std::string& key, int type, const Entry& entry) {
        if (entry.value.empty()) {
            return;
        }
        const std::optional<LeadingNumber> number = ReadValueNumber(entry.value);
        if (!number) {
            Note(entry.line, key + " " + Quoted(entry.value) + " is not a number: no property");
            return;
        }
        if (number->range == NumberRange::Overflow) {
            Note(entry.line, key + " " + Quoted(entry.value) + " " + std::string(kBeyondADouble));
            return;
        }
        if (number->range == NumberRange::Underflow) {
            Note(entry.line, key + " " + Quoted(entry.value) + " " + std::string(kBelowADouble));
        }
        if (number->decimalComma) {
            Note(entry.line, key + " " + Quoted(entry.value) + ": the decimal comma is read as a point");
        }
        m_material.properties.push_back(
            {type, number->value,
             std::string(TrimBlanks(std::string_view(entry.value).substr(number->length)))});
    }

    const NoteSink& m_note;
    ImportedMaterial m_material;
    bool m_isCard = false;
    std::string m_section;
    std::optional<std::string> m_generalName;
    std::unordered_map<std::string, Entry> m_entries;
    std::vector<std::string> m_order; // keys in the order first given
};

} // namespace

std::optional<ImportedMaterial> ReadFcmatCard(std::string_view bytes, std::string_view fallbackName,
                                              TextEncoding encoding, const NoteSink& note) {
    DecodedText decoded = DecodeText(bytes, encoding);
    for (const std::string& decodingNote : decoded.notes) {
        note(decodingNote);
    }
    decoded.notes = {};
    CardReader reader(fallbackName, note);
    ForEachLine(decoded.text,
                [&](std::string_view line, std::size_t number) { reader.ReadLine(line, number); });
    if (!reader.IsCard()) {
        return std::nullopt;
    }
    return reader.Finish();
}

ImportedMaterial ReadFcmatCard(std::string_view bytes, std::string_view fallbackName) {
    std::vector<std::string> notes;
    std::optional<ImportedMaterial> material = ReadFcmatCard(
        bytes, fallbackName, TextEncoding::Utf8, [&](const std::string& note) { notes.push_back(note); });
    if (!material) {
        material = ImportedMaterial{std::string(fallbackName), {}, {}};
        notes.emplace_back(kNotACard);
    }
    material->notes = std::move(notes);
    return std::move(*material);
}

} // namespace QEL::Tool
