// Each quantity's dimension is written once, as exponents of mass, length, time and temperature; a system's
// unit for it is then the product of its base units to those powers.
#include "units/unit_systems.h"

#include "material/quantities.h"

#include <cstddef>

namespace QEL::Tool {
namespace {

// The in-lbf-s mass is the one that a pound-force accelerates at one inch per second squared (the slinch).
constexpr std::array<UnitSystem, 4> kSystems = {{
    {"si", "m", "kg", "s", "K", "N", "Pa", "J", "W"},
    {"mm-t-s", "mm", "t", "s", "K", "N", "MPa", "mJ", "mW"},
    {"mm-kg-ms", "mm", "kg", "ms", "K", "kN", "GPa", "J", "kW"},
    {"in-lbf-s", "in", "lbf s^2/in", "s", "degR", "lbf", "psi", "in lbf", "in lbf/s"},
}};

struct Dimension {
    int mass;
    int length;
    int time;
    int temperature;
};

// By type: density, Young's modulus, specific heat, conductivity, Poisson's ratio, shear modulus, thermal
// expansion, yield strength.
constexpr std::array<Dimension, kKnownTypeCount> kDimensions = {{
    {1, -3, 0, 0},
    {1, -1, -2, 0},
    {0, 2, -2, -1},
    {1, 1, -3, -1},
    {0, 0, 0, 0},
    {1, -1, -2, 0},
    {0, 0, 0, -1},
    {1, -1, -2, 0},
}};

void AppendPower(std::string& text, std::string_view base, int exponent) {
    if (exponent == 0) {
        return;
    }
    if (!text.empty()) {
        text += ' ';
    }
    text += '(';
    text += base;
    text += ')';
    if (exponent != 1) {
        text += '^' + std::to_string(exponent);
    }
}

// A compound unit in parentheses, so that it stays one factor after a slash.
std::string Grouped(std::string_view unit) {
    return unit.find_first_of(" /") == std::string_view::npos ? std::string(unit)
                                                              : "(" + std::string(unit) + ")";
}

} // namespace

const std::array<UnitSystem, 4>& UnitSystems() { return kSystems; }

const UnitSystem* FindUnitSystem(std::string_view name) {
    for (const UnitSystem& system : kSystems) {
        if (system.name == name) {
            return &system;
        }
    }
    return nullptr;
}

std::string SystemUnit(const UnitSystem& system, int type) {
    const Dimension& dimension = kDimensions[static_cast<std::size_t>(type)];
    std::string text;
    AppendPower(text, system.mass, dimension.mass);
    AppendPower(text, system.length, dimension.length);
    AppendPower(text, system.time, dimension.time);
    AppendPower(text, system.temperature, dimension.temperature);
    return text.empty() ? "1" : text;
}

std::string ReadableSystemUnit(const UnitSystem& system, int type) {
    using Types = MaterialExtensionData::PhysicalMaterialExtensionData2;
    const std::string temperature(system.temperature);
    switch (type) {
    case Types::Density:
        return Grouped(system.mass) + "/" + std::string(system.length) + "^3";
    case Types::YoungsModulus:
    case Types::ShearModulus:
    case Types::YieldStrength:
        return std::string(system.stress);
    case Types::SpecificHeatCapacity:
        return Grouped(system.energy) + "/(" + Grouped(system.mass) + " " + temperature + ")";
    case Types::ThermalConductivity:
        return Grouped(system.power) + "/(" + std::string(system.length) + " " + temperature + ")";
    case Types::CoefficientOfThermalExpansion:
        return "1/" + temperature;
    default:
        return "1";
    }
}

} // namespace QEL::Tool
