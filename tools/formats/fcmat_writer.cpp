// A card has no escapes, so a name goes as it stands but for what no card line holds: a control character
// (a line break would end the line and could start a key of its own) is written as show escapes it, and
// blanks at its ends, which the reader trims, are dropped.
#include "formats/fcmat_writer.h"

#include "numbers/rounded_numbers.h"
#include "text/escaping.h"
#include "text/trimming.h"

namespace QEL::Tool {
namespace {

using Types = MaterialExtensionData::PhysicalMaterialExtensionData2;

struct CardKey {
    std::string_view section;
    std::string_view key;
    int type;
};

// In the order the program's own cards list them.
constexpr std::array<CardKey, kKnownTypeCount> kCardKeys = {{
    {"Mechanical", "Density", Types::Density},
    {"Mechanical", "PoissonRatio", Types::PoissonsRatio},
    {"Mechanical", "ShearModulus", Types::ShearModulus},
    {"Mechanical", "YieldStrength", Types::YieldStrength},
    {"Mechanical", "YoungsModulus", Types::YoungsModulus},
    {"Thermal", "SpecificHeat", Types::SpecificHeatCapacity},
    {"Thermal", "ThermalConductivity", Types::ThermalConductivity},
    {"Thermal", "ThermalExpansionCoefficient", Types::CoefficientOfThermalExpansion},
}};

} // namespace

const std::array<std::string, kKnownTypeCount>& FcmatUnits() {
    static const std::array<std::string, kKnownTypeCount> kUnits = {
        "kg/m^3", "MPa", "J/kg/K", "W/m/K", "1", "MPa", "m/m/K", "MPa",
    };
    return kUnits;
}

std::string FcmatName(std::string_view name) { return EscapedControls(TrimBlanks(name)); }

std::string FcmatCard(const ConvertedMaterial& material) {
    const std::string name = FcmatName(material.name);
    std::string card = "; " + name + "\n; exported by qel-material from " + QuoteText(material.file) +
                       "\n\n[General]\nName = " + name + "\n";
    std::string_view section = "General";
    for (const CardKey& key : kCardKeys) {
        const auto& value = material.values[static_cast<std::size_t>(key.type)];
        if (!value) {
            continue;
        }
        if (key.section != section) {
            section = key.section;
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
