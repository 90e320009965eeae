// A card has no escapes, so a control character in the name is written as show escapes it (a line break in
// it would end the line and could start a key of its own).
#include "formats/fcmat_writer.h"

#include "formats/fcmat_keys.h"
#include "material/quantities.h"
#include "numbers/rounded_numbers.h"
#include "text/escaping.h"

namespace QEL::Tool {

std::string FcmatCard(const ConvertedMaterial& material) {
    const std::string name = EscapedText(material.name);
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
