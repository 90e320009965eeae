// How the tool spells numbers on its output: stored values as they are, converted ones as far as they are
// known.
#pragma once

#include <optional>
#include <string>

namespace QEL::Tool {

// The shortest text that reads back to the same double (std::to_chars): "7850", "0.3", "1e+300", "-0", "inf",
// "nan".
std::string FormatShortest(double value);

// The value to that many significant digits as printf's "%.*g" writes it in the C locale, whatever the
// locale: "12.35", "1.235e+05", "0.05".
std::string FormatSignificant(double value, int digits);

// The double nearest to the value rounded to that many significant digits; nothing where the rounding lies
// beyond the largest double (1.79769313486232e308 at 15 digits).
std::optional<double> RoundedToSignificant(double value, int digits);

// A value converted to another unit, to at most 15 significant digits, in the shortest text that reads back
// as that rounding: 2809.9999999999995 (2.81 g/cm^3 in kg/m^3) prints as "2810". A conversion multiplies by a
// factor that is itself rounded, so its last binary digits are noise, and 15 digits are the most that every
// decimal keeps through a double. A value that would round beyond the largest double keeps its shortest form.
std::string FormatConverted(double value);

// A JSON number for the value (stored, or converted), or null when it is not finite.
std::string JsonNumber(double value);
std::string JsonConverted(double value);

} // namespace QEL::Tool
