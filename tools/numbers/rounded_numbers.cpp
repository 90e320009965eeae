// std::to_chars and from_chars, so that neither the locale nor the C library's printf changes a digit.
#include "numbers/rounded_numbers.h"

#include "numbers/number_format.h"

#include <charconv>
#include <system_error>

namespace QEL::Tool {
namespace {

// "1e+300" -> "1e300", "6e-06" -> "6e-6".
std::string WithPlainExponent(std::string text) {
    const std::size_t e = text.find('e');
    if (e == std::string::npos) {
        return text;
    }
    std::size_t digits = e + 1;
    std::string exponent;
    if (text[digits] == '-') {
        exponent = "-";
        ++digits;
    } else if (text[digits] == '+') {
        ++digits;
    }
    while (digits + 1 < text.size() && text[digits] == '0') {
        ++digits;
    }
    return text.substr(0, e + 1) + exponent + text.substr(digits);
}

// The double nearest to the value rounded to significant digits. Near the largest double the rounded decimal
// may lie beyond it (1.79769313486232e308): then the digits are cut instead, which never rounds up.
double RoundedTo(double value, int significant) {
    if (const std::optional<double> rounded = RoundedToSignificant(value, significant)) {
        return *rounded;
    }
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 17);
    std::string digits(buffer, written.ptr);
    const std::size_t point = digits.find('.');
    const std::size_t e = digits.find('e');
    digits.erase(point + static_cast<std::size_t>(significant),
                 e - point - static_cast<std::size_t>(significant));
    double rounded = value;
    std::from_chars(digits.data(), digits.data() + digits.size(), rounded);
    return rounded;
}

} // namespace

std::string FormatRounded(double value) { return WithPlainExponent(FormatConverted(value)); }

std::string FormatRoundedWithin(double value, std::size_t maxLength) {
    std::string text = FormatRounded(value);
    // From 17 digits down: FormatConverted keeps the shortest form of a value next to the largest double.
    for (int digits = 17; text.size() > maxLength && digits > 0; --digits) {
        text = WithPlainExponent(FormatShortest(RoundedTo(value, digits)));
    }
    return text;
}

} // namespace QEL::Tool
