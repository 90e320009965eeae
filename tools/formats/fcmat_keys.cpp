/*
 * Ties each property key to its section, type and units in one table and derives the lookups from
 * it. FcmatKeyType searches it by key, while FcmatUnits and FcmatYamlUnits turn its unit columns
 * into arrays indexed by type, built on first use and then kept. Two smaller tables serve the
 * tests for keys and models that describe the card.
 */
#include "formats/fcmat_keys.h"

#include "text/ascii_case.h"

#include <material_extension_data/physical_material_extension_data2.h>

#include <cstddef>

namespace QEL::Tool {
namespace {

using Types = MaterialExtensionData::PhysicalMaterialExtensionData2;

constexpr std::array<FcmatKey, kKnownTypeCount> kKeys = {{
    {"Mechanical", "Density", Types::Density, "kg/m^3", "kg/m^3"},
    {"Mechanical", "PoissonRatio", Types::PoissonsRatio, "1", "1"},
    {"Mechanical", "ShearModulus", Types::ShearModulus, "MPa", "MPa"},
    {"Mechanical", "YieldStrength", Types::YieldStrength, "MPa", "MPa"},
    {"Mechanical", "YoungsModulus", Types::YoungsModulus, "MPa", "MPa"},
    {"Thermal", "SpecificHeat", Types::SpecificHeatCapacity, "J/kg/K", "J/kg/K"},
    {"Thermal", "ThermalConductivity", Types::ThermalConductivity, "W/m/K", "W/m/K"},
    {"Thermal", "ThermalExpansionCoefficient", Types::CoefficientOfThermalExpansion, "m/m/K",
     "\xC2\xB5m/m/K"},
}};

constexpr std::array<std::string_view, 14> kMetadataKeys = {
    "Name",         "AuthorAndLicense", "Author",          "License",
    "Description",  "Father",           "KindOfMaterial",  "Norm",
    "StandardCode", "MaterialNumber",   "ReferenceSource", "SourceURL",
    "ProductURL",   "CardName",
};

constexpr CardModel kMetadataModels[] = {
    {"Father", "9cdda8b6-b606-4778-8f13-3934d8668e67"},
    {"MaterialStandard", "1e2c0088-904a-4537-925f-64064c07d700"},
};

bool IsAsciiUpper(char c) { return IsAsciiLetter(c) && FoldAsciiCase(c) != c; }

} // namespace

const std::array<FcmatKey, kKnownTypeCount>& FcmatKeys() { return kKeys; }

std::optional<int> FcmatKeyType(std::string_view key) {
    for (const FcmatKey& card : kKeys) {
        if (card.key == key) {
            return card.type;
        }
    }
    return std::nullopt;
}

namespace {

// The member pointer picks the unit column to copy. Types index the result directly, so each must
// be below kKnownTypeCount and occur once in the table; one left out would keep an empty unit.
std::array<std::string, kKnownTypeCount> UnitsByType(std::string_view FcmatKey::*unit) {
    std::array<std::string, kKnownTypeCount> units;
    for (const FcmatKey& key : kKeys) {
        units[static_cast<std::size_t>(key.type)] = std::string(key.*unit);
    }
    return units;
}

} // namespace

const std::array<std::string, kKnownTypeCount>& FcmatUnits() {
    static const std::array<std::string, kKnownTypeCount> kUnits = UnitsByType(&FcmatKey::unit);
    return kUnits;
}

const std::array<std::string, kKnownTypeCount>& FcmatYamlUnits() {
    static const std::array<std::string, kKnownTypeCount> kUnits = UnitsByType(&FcmatKey::yamlUnit);
    return kUnits;
}

bool IsCardMetadataKey(std::string_view key) {
    // A language code is two capital letters: NameDE, DescriptionPL.
    const bool translated =
        key.size() > 2 && IsAsciiUpper(key[key.size() - 1]) && IsAsciiUpper(key[key.size() - 2]);
    for (const std::string_view metadata : kMetadataKeys) {
        // NameDE matches as Name once its last two letters are cut; DE alone is too short to count
        // as translated.
        if (metadata == key || (translated && metadata == key.substr(0, key.size() - 2))) {
            return true;
        }
    }
    return false;
}

bool IsMetadataModel(std::string_view name, std::string_view uuid) {
    for (const CardModel& model : kMetadataModels) {
        // A Father model under another name is still recognised by its UUID.
        if (uuid.empty() ? model.name == name : model.uuid == uuid) {
            return true;
        }
    }
    return false;
}

} // namespace QEL::Tool
