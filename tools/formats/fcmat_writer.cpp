// A card has no escapes, so a name goes as it stands but for what no card line holds: a control character
// (a line break would end the line and could start a key of its own) is written as show escapes it, and
// blanks at its ends, which the reader trims, are dropped.
#include "formats/fcmat_writer.h"

#include "formats/fcmat_keys.h"
#include "material/quantities.h"
#include "numbers/rounded_numbers.h"
#include "text/escaping.h"
#include "text/trimming.h"

namespace QEL::Tool {

std::string FcmatName(std::string_view name) { return EscapedControls(TrimBlanks(name)); }

std::string FcmatCard(const ConvertedMaterial& material) {
    const std::string name = FcmatName(material.name);
    std::string card = "; " + name + "\n; exported by qel-material from " + QuoteText(material.file) +
                       "\n\n[General]\nName = " + name + "\n";
    std::string_view section = "General";
    for (const FcmatKey& key : FcmatKeys()) {
        const auto& value = material.values[static_cast<std::size_t>(key.type)];
        if (!value) {
            continue;
        }
        if (key.section != section) {
            section = key.section;
            card += "\n[" + std::string(section) + "]\n";
        }
        card += std::string(key.key) + " = " + FormatRounded(*value);
        if (!IsDimensionless(*KnownQuantity(key.type))) {
            card += " " + std::string(key.unit);
        }
        card += "\n";
    }
    return card;
}

} // namespace QEL::Tool
