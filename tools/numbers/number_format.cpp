// Shortest round-trip numbers, and converted values rounded to what a double keeps, with std::to_chars: the
// same digits in every locale.
#include "numbers/number_format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace QEL::Tool {

std::string FormatShortest(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatConverted(double value) {
    // The digits that every decimal of that many significant digits keeps through a double.
    constexpr int kConvertedDigits = std::numeric_limits<double>::digits10;
    char buffer[64];
    const auto rounded =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kConvertedDigits);
    double readBack = 0.0;
    if (std::from_chars(buffer, rounded.ptr, readBack).ec != std::errc()) {
        return FormatShortest(value); // rounded beyond the largest double
    }
    return FormatShortest(readBack);
}

std::string JsonNumber(double value) { return std::isfinite(value) ? FormatShortest(value) : "null"; }

std::string JsonConverted(double value) { return std::isfinite(value) ? FormatConverted(value) : "null"; }

} // namespace QEL::Tool
