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

// The shortest text that reads back to the same double (std::to_chars): "7850", "0.3", "1e+300", "-0", "inf",
// "nan".
std::string FormatShortest(double value);

// A JSON number for the value, or null when it is not finite.
std::string JsonNumber(double value);

// Writes to standard output; a failed write is a ToolError.
void PrintOut(std::string_view text);
void FinishOutput();

} // namespace QEL::Tool
