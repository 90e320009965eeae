// The digits are scanned here and converted by std::from_chars, which reads them exactly and knows no locale
// and no hexadecimal or "inf" spellings.
#include "numbers/decimal_numbers.h"

#include "text/ascii_case.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

namespace QEL::Tool {
namespace {

// Returns i itself when no digit stands there, so callers get the count of digits by subtraction,
// zero included.
std::size_t DigitsFrom(std::string_view text, std::size_t i) {
    while (i < text.size() && IsAsciiDigit(text[i])) {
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
        // Less one for the separator: in "12.50" end is 2 and fractionEnd 5, which adds 2 digits.
        // Counting both sides lets "5." and ".5" pass while "." and "-" do not.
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
        // An 'e' without digits after it is left to the caller as text: "5em" gives 5 with length
        // 1.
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
    // from_chars leaves its output untouched when out of range, so the value is set here:
    // "-1e-400" becomes -0.0, "1e400" becomes 0.0 marked Overflow.
    if (error == std::errc::result_out_of_range) {
        number.range = OutOfRangeEnd(digitsText);
        number.value = number.range == NumberRange::Underflow && text[0] == '-' ? -0.0 : 0.0;
    } else if (error != std::errc() || stop != digitsText.data() + digitsText.size()) {
        return std::nullopt;
    }
    // Counted in the original text, so a leading '+' that digitsText dropped is included.
    number.length = end;
    return number;
}

// Adds the place of the first nonzero digit to the written exponent: "0.001e400" gives -3 + 400 =
// 397, an overflow.
NumberRange OutOfRangeEnd(std::string_view decimal) {
    // The leading digit's place: 0 for units, 1 for tens, -1 for tenths.
    long long place = 0;
    bool leading = false;
    bool fraction = false;
    std::size_t i = decimal.substr(0, 1) == "-" || decimal.substr(0, 1) == "+" ? 1 : 0;
    for (; i < decimal.size() && (IsAsciiDigit(decimal[i]) || decimal[i] == '.'); ++i) {
        if (decimal[i] == '.') {
            fraction = true;
        } else if (fraction) {
            // Uses leading before the next line updates it, so the first nonzero digit still moves
            // the place: "0.0012" ends at -3.
            place -= leading ? 0 : 1;
            leading = leading || decimal[i] != '0';
        } else if (leading || decimal[i] != '0') {
            place += leading ? 1 : 0;
            leading = true;
        }
    }
    long long exponent = 0;
    if (i < decimal.size() && (decimal[i] == 'e' || decimal[i] == 'E')) {
        const bool negative = decimal.substr(i + 1, 1) == "-";
        i += decimal.substr(i + 1, 1) == "-" || decimal.substr(i + 1, 1) == "+" ? 2 : 1;
        for (; i < decimal.size() && IsAsciiDigit(decimal[i]); ++i) {
            // Capped at every digit, so a long exponent cannot overflow the long long.
            exponent = std::min(exponent * 10 + (decimal[i] - '0'), 1'000'000'000LL); // beyond any double
        }
        exponent = negative ? -exponent : exponent;
    }
    // The sign is enough because the caller passes only decimals already out of range, whose
    // powers of ten lie hundreds away from zero.
    return place + exponent > 0 ? NumberRange::Overflow : NumberRange::Underflow;
}

} // namespace QEL::Tool
