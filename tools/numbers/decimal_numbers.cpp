// The digits are scanned here and converted by std::from_chars, which reads them exactly and knows no locale
// and no hexadecimal or "inf" spellings.
#include "numbers/decimal_numbers.h"

#include <charconv>
#include <string>
#include <system_error>

namespace QEL::Tool {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t DigitsFrom(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    return i;
}

} // namespace

std::optional<LeadingNumber> ReadLeadingNumber(std::string_view text, bool commaIsPoint) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t integerEnd = DigitsFrom(text, i);
    std::size_t end = integerEnd;
    std::size_t digits = integerEnd - i;
    LeadingNumber number;
    if (end < text.size() && (text[end] == '.' || (commaIsPoint && text[end] == ','))) {
        number.decimalComma = text[end] == ',';
        const std::size_t fractionEnd = DigitsFrom(text, end + 1);
        digits += fractionEnd - end - 1;
        end = fractionEnd;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        const std::size_t exponentEnd = DigitsFrom(text, exponent);
        if (exponentEnd > exponent) {
            end = exponentEnd;
        }
    }
    // from_chars takes no '+' and only a point.
    std::string digitsText(text.substr(text[0] == '+' ? 1 : 0, end - (text[0] == '+' ? 1 : 0)));
    if (number.decimalComma) {
        digitsText[digitsText.find(',')] = '.';
    }
    const auto [stop, error] =
        std::from_chars(digitsText.data(), digitsText.data() + digitsText.size(), number.value);
    if (error != std::errc() || stop != digitsText.data() + digitsText.size()) {
        return std::nullopt;
    }
    number.length = end;
    return number;
}

} // namespace QEL::Tool
