// How the tool spells texts and numbers on its output, and the one way it writes there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace QEL::Tool {

// The text as a JSON string literal: quotes, backslashes and the C0 and C1 control characters (U+0000 to
// U+001F, U+007F, U+0080 to U+009F) escaped, other bytes (UTF-8) unchanged. Used for the text and the JSON
// output alike, so that an empty name or a line break in a unit stays visible.
std::string QuoteText(std::string_view text);

// The same escaping without the quotes and without escaping a quote, for text that stands on its own (a
// table's cell, a chart's label): it stays one line, and a backslash still starts an escape.
std::string EscapedText(std::string_view text);

// The shortest text that reads back to the same double (std::to_chars): "7850", "0.3", "1e+300", "-0", "inf",
// "nan".
std::string FormatShortest(double value);

// A value converted to another unit, to at most 15 significant digits, in the shortest text that reads back
// as that rounding: 2809.9999999999995 (2.81 g/cm^3 in kg/m^3) prints as "2810". A conversion multiplies by a
// factor that is itself rounded, so its last binary digits are noise, and 15 digits are the most that every
// decimal keeps through a double. A value that would round beyond the largest double keeps its shortest form.
std::string FormatConverted(double value);

// A JSON number for the value (stored, or converted), or null when it is not finite.
std::string JsonNumber(double value);
std::string JsonConverted(double value);

// Writes to standard output; a failed write is a ToolError.
void PrintOut(std::string_view text);
void FinishOutput();

} // namespace QEL::Tool
