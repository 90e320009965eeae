// A card has no escapes, so a control character in the name is written as show escapes it (a line break in
// it would end the line and could start a key of its own).
#include "formats/fcmat_writer.h"

#include "formats/card_keys.h"
#include "numbers/rounded_numbers.h"
#include "text/escaping.h"

namespace QEL::Tool {
namespace {

using Types = MaterialExtensionData::PhysicalMaterialExtensionData2;

std::string_view SectionName(CardSection section) {
    return section == CardSection::Mechanical ? "Mechanical" : "Thermal";
}

} // namespace

const std::array<std::string, kKnownTypeCount>& FcmatUnits() {
    static const std::array<std::string, kKnownTypeCount> kUnits = {
        "kg/m^3", "MPa", "J/kg/K", "W/m/K", "1", "MPa", "m/m/K", "MPa",
    };
    return kUnits;
}

std::string FcmatCard(const ConvertedMaterial& material) {
    const std::string name = EscapedText(material.name);
    std::string card = "; " + name + "\n; exported by qel-material from " + QuoteText(material.file) +
                       "\n\n[General]\nName = " + name + "\n";
    std::string_view section = "General";
    for (const CardKey& key : CardKeys()) {
        const auto& value = material.values[static_cast<std::size_t>(key.type)];
        if (!value) {
            continue;
        }
        if (SectionName(key.section) != section) {
            section = SectionName(key.section);
            card += "\n[" + std::string(section) + "]\n";
        }
        card += std::string(key.key) + " = " + FormatRounded(*value);
        if (key.type != Types::PoissonsRatio) {
            card += " " + FcmatUnits()[static_cast<std::size_t>(key.type)];
        }
        card += "\n";
    }
    return card;
}

} // namespace QEL::Tool
