// Decimal numbers as the material libraries and spreadsheets that the tool imports write them: a point or, in
// many countries, a comma before the fraction.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace QEL::Tool {

// Where a decimal lies against a double's range: within it, beyond its greatest value (the nearest double
// would be infinite), or below its least subnormal (the nearest double is zero).
enum class NumberRange { Within, Overflow, Underflow };

// How a note on a value says it: after the value, as "Density "1e400" is out of ...".
inline constexpr std::string_view kBeyondADouble = "is out of the range of a double: no property";
inline constexpr std::string_view kBelowADouble = "is too small for a double: read as 0";

struct LeadingNumber {
    double value = 0.0;        // 0 on overflow, a zero of the number's sign on underflow
    std::size_t length = 0;    // bytes of the text it takes
    bool decimalComma = false; // it was written with a comma, read as a point
    NumberRange range = NumberRange::Within;
};

// The number that starts the text: an optional sign, digits with at most one decimal point (or comma, when
// commaIsPoint), and an optional exponent. Nothing when no digit starts it.
std::optional<LeadingNumber> ReadLeadingNumber(std::string_view text, bool commaIsPoint);

// Which end of the range a decimal (as std::from_chars reads it) that std::from_chars finds out of range lies
// beyond: the decimal exponent of its leading digit says.
NumberRange OutOfRangeEnd(std::string_view decimal);

} // namespace QEL::Tool
