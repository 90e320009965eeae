// The symbol of each quantity's SI unit that takes the prefix, and the prefixes themselves.
#include "chart/si_prefixed.h"

#include "numbers/number_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace QEL::Tool {
namespace {

struct PrefixedUnit {
    std::string_view symbol; // takes the prefix; empty for a ratio, which takes none
    std::string rest;        // follows it
    double perSi;            // symbol units in one SI unit
};

// The SI unit's first symbol takes the prefix, so that every quantity of a unit is written alike. kg/m^3
// takes its prefix on the gram; 1/K is written as m/(m K), the strain per kelvin that datasheets give in
// µm/(m K).
PrefixedUnit Prefixable(const Quantity& quantity) {
    const std::string_view unit = quantity.siUnit;
    if (IsDimensionless(quantity)) {
        return {"", "", 1};
    }
    if (unit.substr(0, 2) == "1/") {
        return {"m", "/(m " + std::string(unit.substr(2)) + ")", 1};
    }
    const std::size_t end = std::min(unit.find_first_of("/ ^"), unit.size());
    const std::string_view symbol = unit.substr(0, end);
    if (symbol == "kg") {
        return {"g", std::string(unit.substr(end)), 1e3};
    }
    return {symbol, std::string(unit.substr(end)), 1};
}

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
    const PrefixedUnit unit = Prefixable(quantity);
    if (unit.symbol.empty() || siValue == 0 || !std::isfinite(siValue)) {
        return WithSiUnit(Number(siValue), quantity);
    }
    // The power is judged on the rounded number, so that 999.9999999999999 takes the prefix of 1000.
    const double value = Rounded(siValue * unit.perSi);
    int power = static_cast<int>(std::floor(std::log10(std::fabs(value)) / 3)) * 3;
    if (std::fabs(value) / std::pow(10.0, power) >= 1000) {
        power += 3;
    }
    const int highest = kLowestPrefixPower + 3 * (static_cast<int>(kPrefixes.size()) - 1);
    if (power < kLowestPrefixPower || power > highest) {
        return WithSiUnit(Number(siValue), quantity);
    }
    const std::string_view prefix = kPrefixes[static_cast<std::size_t>((power - kLowestPrefixPower) / 3)];
    return Number(value / std::pow(10.0, power)) + " " + std::string(prefix) + std::string(unit.symbol) +
           unit.rest;
}

} // namespace QEL::Tool
