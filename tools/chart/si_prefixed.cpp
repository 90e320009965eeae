// The symbol that takes the prefix, for each quantity's SI unit, and the prefixes themselves.
#include "chart/si_prefixed.h"

#include "numbers/number_format.h"

#include <array>
#include <cmath>
#include <string_view>

namespace QEL::Tool {
namespace {

struct PrefixedUnit {
    std::string_view siUnit;
    std::string_view symbol; // takes the prefix
    std::string_view rest;   // follows it
    double perSi;            // symbol units in one SI unit
};

// Keyed by the SI unit, so that every quantity of a unit is written alike. kg/m^3 takes its prefix on the
// gram; 1/K is written as m/(m K), the strain per kelvin that datasheets give in µm/(m K).
constexpr std::array<PrefixedUnit, 6> kUnits = {{
    {"kg/m^3", "g", "/m^3", 1e3},
    {"Pa", "Pa", "", 1},
    {"J/(kg K)", "J", "/(kg K)", 1},
    {"W/(m K)", "W", "/(m K)", 1},
    {"1/K", "m", "/(m K)", 1},
    {"1", "", "", 1},
}};

// From 10^-24 to 10^24.
constexpr std::array<std::string_view, 17> kPrefixes = {"y", "z", "a", "f", "p", "n", "\xC2\xB5", "m", "",
                                                        "k", "M", "G", "T", "P", "E", "Z",        "Y"};
constexpr int kLowestPrefixPower = -24;

// The value to twelve significant digits.
double Rounded(double value) { return RoundedToSignificant(value, 12).value_or(value); }

// "1", "2.5", "1e+30".
std::string Number(double value) { return FormatShortest(Rounded(value)); }

} // namespace

std::string SiPrefixed(double siValue, const Quantity& quantity) {
    const PrefixedUnit* unit = nullptr;
    for (const PrefixedUnit& candidate : kUnits) {
        if (candidate.siUnit == quantity.siUnit) {
            unit = &candidate;
        }
    }
    const std::string siSuffix = IsDimensionless(quantity) ? "" : " " + std::string(quantity.siUnit);
    if (unit == nullptr || unit->symbol.empty() || siValue == 0 || !std::isfinite(siValue)) {
        return Number(siValue) + siSuffix;
    }
    // The power is judged on the rounded number, so that 999.9999999999999 takes the prefix of 1000.
    const double value = Rounded(siValue * unit->perSi);
    int power = static_cast<int>(std::floor(std::log10(std::fabs(value)) / 3)) * 3;
    if (std::fabs(value) / std::pow(10.0, power) >= 1000) {
        power += 3;
    }
    const int highest = kLowestPrefixPower + 3 * (static_cast<int>(kPrefixes.size()) - 1);
    if (power < kLowestPrefixPower || power > highest) {
        return Number(siValue) + siSuffix;
    }
    const std::string_view prefix = kPrefixes[static_cast<std::size_t>((power - kLowestPrefixPower) / 3)];
    return Number(value / std::pow(10.0, power)) + " " + std::string(prefix) + std::string(unit->symbol) +
           std::string(unit->rest);
}

} // namespace QEL::Tool
