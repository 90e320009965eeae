// A value of a known quantity written with an SI prefix, as the chart's ticks show it: "1 GPa", "10 GPa",
// "250 MPa".
#pragma once

#include "material/quantities.h"

#include <string>

namespace QEL::Tool {

// The rule: the prefix is an engineering one (a power of 1000, from y to Y) on the SI unit's first symbol,
// chosen so that the number lies in [1, 1000), with at most 12 significant digits (a tick's value is a round
// number that binary arithmetic has blurred). So densities are written in Mg/m^3 from 1000 kg/m^3 up (1
// Mg/m^3 is 1 g/cm^3, which engineers know) and in kg/m^3 below, keeping three digits at most across the
// range of a chart, from foams to metals; thermal expansion is written as "12 µm/(m K)", and a ratio bare.
// Zero is written in the SI unit itself.
std::string SiPrefixed(double siValue, const Quantity& quantity);

} // namespace QEL::Tool
