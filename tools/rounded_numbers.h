// How exported values are written: a converted value carries the noise of binary arithmetic in its last
// digits, so it is rounded to 15 significant digits, the most that every decimal keeps through a double.
#pragma once

#include <cstddef>
#include <string>

namespace QEL::Tool {

// The digits that every decimal keeps through a double.
inline constexpr int kConvertedDigits = 15;

// The value rounded to 15 significant digits, in the shortest form that reads back as that, with an
// exponent that has no '+' and no leading zeros ("6.11111111111111e-6", "2.1e11", "0.3"). For finite values.
std::string FormatRounded(double value);

// As FormatRounded, but at most maxLength characters: where the form is longer, the most significant digits
// that fit (for maxLength of 8 or more, which every finite double fits).
std::string FormatRoundedWithin(double value, std::size_t maxLength);

} // namespace QEL::Tool
