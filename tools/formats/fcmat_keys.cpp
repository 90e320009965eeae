#include "formats/fcmat_keys.h"

#include <material_extension_data/physical_material_extension_data2.h>

#include <cstddef>

namespace QEL::Tool {
namespace {

using Types = MaterialExtensionData::PhysicalMaterialExtensionData2;

constexpr std::array<FcmatKey, kKnownTypeCount> kKeys = {{
    {"Mechanical", "Density", Types::Density, "kg/m^3"},
    {"Mechanical", "PoissonRatio", Types::PoissonsRatio, "1"},
    {"Mechanical", "ShearModulus", Types::ShearModulus, "MPa"},
    {"Mechanical", "YieldStrength", Types::YieldStrength, "MPa"},
    {"Mechanical", "YoungsModulus", Types::YoungsModulus, "MPa"},
    {"Thermal", "SpecificHeat", Types::SpecificHeatCapacity, "J/kg/K"},
    {"Thermal", "ThermalConductivity", Types::ThermalConductivity, "W/m/K"},
    {"Thermal", "ThermalExpansionCoefficient", Types::CoefficientOfThermalExpansion, "m/m/K"},
}};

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

const std::array<std::string, kKnownTypeCount>& FcmatUnits() {
    static const std::array<std::string, kKnownTypeCount> kUnits = [] {
        std::array<std::string, kKnownTypeCount> units;
        for (const FcmatKey& key : kKeys) {
            units[static_cast<std::size_t>(key.type)] = std::string(key.unit);
        }
        return units;
    }();
    return kUnits;
}

} // namespace QEL::Tool
