// A system's unit for a quantity follows from the quantity: from its dimension, the product of the base
// units to its powers; from its SI unit, the same unit in the system's named units, symbol for symbol.
#include "units/unit_systems.h"

#include "material/quantities.h"
#include "text/ascii_words.h"

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace QEL::Tool {
namespace {

// The in-lbf-s mass is the one that a pound-force accelerates at one inch per second squared (the slinch).
constexpr std::array<UnitSystem, 4> kSystems = {{
    {"si", "m", "kg", "s", "K", "N", "Pa", "J", "W"},
    {"mm-t-s", "mm", "t", "s", "K", "N", "MPa", "mJ", "mW"},
    {"mm-kg-ms", "mm", "kg", "ms", "K", "kN", "GPa", "J", "kW"},
    {"in-lbf-s", "in", "lbf s^2/in", "s", "degR", "lbf", "psi", "in lbf", "in lbf/s"},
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

// The system's unit that stands for an SI symbol: the SI system's units are the symbols that SI units are
// written in.
std::string_view UnitFor(const UnitSystem& system, std::string_view symbol) {
    const UnitSystem& si = kSystems.front();
    const std::string_view UnitSystem::*const units[] = {
        &UnitSystem::length, &UnitSystem::mass,   &UnitSystem::time,   &UnitSystem::temperature,
        &UnitSystem::force,  &UnitSystem::stress, &UnitSystem::energy, &UnitSystem::power,
    };
    for (const auto unit : units) {
        if (si.*unit == symbol) {
            return system.*unit;
        }
    }
    throw std::logic_error("an SI unit of a symbol that no unit system has: " + std::string(symbol));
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
    const Dimension& dimension = KnownQuantity(type)->dimension;
    std::string text;
    AppendPower(text, system.mass, dimension.mass);
    AppendPower(text, system.length, dimension.length);
    AppendPower(text, system.time, dimension.time);
    AppendPower(text, system.temperature, dimension.temperature);
    return text.empty() ? "1" : text;
}

std::string ReadableSystemUnit(const UnitSystem& system, int type) {
    const std::string_view siUnit = KnownQuantity(type)->siUnit;
    return RespellAsciiWords(siUnit, [&](std::string_view symbol) {
        const std::string_view unit = UnitFor(system, symbol);
        return symbol.size() == siUnit.size() ? std::string(unit) : Grouped(unit);
    });
}

} // namespace QEL::Tool
