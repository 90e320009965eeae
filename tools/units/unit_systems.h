// The consistent unit systems a solver's numbers can be written in: four base units, from which each
// quantity's unit follows, and the named units a person reads a deck by.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace QEL::Tool {

struct UnitSystem {
    std::string_view name; // "si", "mm-t-s", "mm-kg-ms", "in-lbf-s"
    // The base units as UDUNITS-2 reads them.
    std::string_view length;
    std::string_view mass;
    std::string_view time;
    std::string_view temperature;
    // What a person calls the system's derived units, for the comment of a deck; each is the product of the
    // base units that its quantity has (a test holds them to it).
    std::string_view force;
    std::string_view stress;
    std::string_view energy;
    std::string_view power;
};

const std::array<UnitSystem, 4>& UnitSystems();

// The system of that name; nothing for another.
const UnitSystem* FindUnitSystem(std::string_view name);

// The unit of a type 0 to 7 in the system as UDUNITS-2 reads it, written from the base units alone:
// "(t) (mm)^-3" for a density in mm-t-s, "1" for Poisson's ratio.
std::string SystemUnit(const UnitSystem& system, int type);

// The same unit as a person writes it: the quantity's SI unit with each symbol the system's unit for it,
// "t/mm^3", "MPa", "mJ/(t K)", "mW/(mm K)", "1/K".
std::string ReadableSystemUnit(const UnitSystem& system, int type);

} // namespace QEL::Tool
