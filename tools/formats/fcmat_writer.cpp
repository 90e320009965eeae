// A card has no escapes, so a name goes as it stands but for what no card line holds: a control character
// (a line break would end the line and could start a key of its own) is written as show escapes it, and
// blanks at its ends, which the reader trims, are dropped.
#include "formats/fcmat_writer.h"

#include "numbers/rounded_numbers.h"
#include "text/escaping.h"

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

std::string FcmatName(std::string_view name) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!name.empty() && blank(name.front())) {
        name.remove_prefix(1);
    }
    while (!name.empty() && blank(name.back())) {
        name.remove_suffix(1);
    }
    std::string line;
    line.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const bool c1 =
            byte == 0xC2 && i + 1 < name.size() && (static_cast<unsigned char>(name[i + 1]) & 0xE0) == 0x80;
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F || c1) {
            const std::size_t length = c1 ? 2 : 1;
            line += EscapedText(name.substr(i, length));
            i += length - 1;
        } else {
            line += name[i];
        }
    }
    return line;
}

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
