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

// The columns that UTF-8 text takes on a terminal, counted as code points: "µm/(m K)" takes 8, as its ASCII
// look-alike would. Wide characters are not known here.
std::size_t DisplayWidth(std::string_view text);

// A JSON number for the value, or null when it is not finite.
std::string JsonNumber(double value);

// Writes to standard output; a failed write is a ToolError.
void PrintOut(std::string_view text);
void FinishOutput();

} // namespace QEL::Tool
