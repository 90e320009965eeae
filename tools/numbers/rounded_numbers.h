// How exported values are written: as the tool prints every converted value (FormatConverted: 15 significant
// digits, the rest being the noise of binary arithmetic), with an exponent that has no '+' and no leading
// zeros, and where a field is narrow, with the most significant digits that fit.
#pragma once

#include <cstddef>
#include <string>

namespace QEL::Tool {

// FormatConverted's digits with a plain exponent: "6.11111111111111e-6", "2.1e11", "0.3". For finite values.
std::string FormatRounded(double value);

// As FormatRounded, but at most maxLength characters: where the form is longer, the most significant digits
// that fit (for maxLength of 8 or more, which every finite double fits). Digits are never rounded up beyond
// the largest double.
std::string FormatRoundedWithin(double value, std::size_t maxLength);

} // namespace QEL::Tool
