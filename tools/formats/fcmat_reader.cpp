// A card of the old form is read line by line: sections only group keys, and its entries are read as every
// card's are (card_entries.h).
#include "formats/fcmat_reader.h"

#include "formats/card_entries.h"
#include "text/line_ends.h"
#include "text/trimming.h"

#include <string>

namespace QEL::Tool {
namespace {

// Sections of how the material looks in a model (Shininess = 0.06, SectionLinewidth = 0.2): numbers, but not
// the material's properties.
bool IsAppearanceSection(std::string_view section) {
    return section == "Rendering" || section == "VectorRendering";
}

class CardReader {
  public:
    CardReader(std::string_view fallbackName, const NoteSink& note) : m_entries(fallbackName, note) {}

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
            m_entries.Note(number, "neither a section, a comment nor Key = value: " + QuotedInNote(line) +
                                       "; passed over");
            return;
        }
        m_isCard = true;
        const std::string key(TrimBlanks(line.substr(0, equals)));
        const std::string_view value = TrimBlanks(line.substr(equals + 1));
        m_entries.Add(key, value, number, IsAppearanceSection(m_section));
        if (key == "Name" && m_section == "General") {
            m_entries.SetName(value);
        }
    }

    ImportedMaterial Finish() { return m_entries.Finish(true); }

  private:
    CardEntries m_entries;
    bool m_isCard = false;
    std::string m_section;
};

} // namespace

std::optional<ImportedMaterial> ReadFcmatCard(std::string_view bytes, std::string_view fallbackName,
                                              TextEncoding encoding, const NoteSink& note) {
    return ReadFcmatText(DecodeText(bytes, encoding, note), fallbackName, note);
}

std::optional<ImportedMaterial> ReadFcmatText(std::string_view text, std::string_view fallbackName,
                                              const NoteSink& note) {
    CardReader reader(fallbackName, note);
    ForEachLine(text, [&](std::string_view line, std::size_t number) { reader.ReadLine(line, number); });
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
        material = ImportedMaterial{{std::string(fallbackName), {}}, {}};
        notes.emplace_back(kNotACard);
    }
    material->notes = std::move(notes);
    return std::move(*material);
}

} // namespace QEL::Tool
