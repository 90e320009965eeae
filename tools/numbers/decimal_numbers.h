// Decimal numbers as the material libraries and spreadsheets that the tool imports write them: a point or, in
// many countries, a comma before the fraction.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace QEL::Tool {

struct LeadingNumber {
    double value = 0.0;
    std::size_t length = 0;    // bytes of the text it takes
    bool decimalComma = false; // it was written with a comma, read as a point
};

// The number that starts the text: an optional sign, digits with at most one decimal point (or comma, when
// commaIsPoint), and an optional exponent. Nothing when no digit starts it, or when it lies beyond a double's
// range (the nearest double would be 0 or infinite, which the text does not say).
std::optional<LeadingNumber> ReadLeadingNumber(std::string_view text, bool commaIsPoint);

} // namespace QEL::Tool
