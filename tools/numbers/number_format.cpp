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

std::string FormatSignificant(double value, int digits) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return std::string(buffer, result.ptr);
}

std::optional<double> RoundedToSignificant(double value, int digits) {
    const std::string text = FormatSignificant(value, digits);
    double rounded = 0.0;
    if (std::from_chars(text.data(), text.data() + text.size(), rounded).ec != std::errc()) {
        return std::nullopt;
    }
    return rounded;
}

std::string FormatConverted(double value) {
    // The digits that every decimal of that many significant digits keeps through a double.
    constexpr int kConvertedDigits = std::numeric_limits<double>::digits10;
    // Rounded beyond the largest double, it keeps its shortest form.
    return FormatShortest(RoundedToSignificant(value, kConvertedDigits).value_or(value));
}

std::string JsonNumber(double value) { return std::isfinite(value) ? FormatShortest(value) : "null"; }

std::string JsonConverted(double value) { return std::isfinite(value) ? FormatConverted(value) : "null"; }

} // namespace QEL::Tool
