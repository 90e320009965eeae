// How the tool spells texts on its output: with the escapes of a JSON string, so that an empty name or a line
// break in a unit stays visible and no control character reaches the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace QEL::Tool {

// The text as a JSON string literal: quotes, backslashes, the C0 and C1 control characters (U+0000 to
// U+001F, U+007F, U+0080 to U+009F) and the bidirectional controls (U+202A to U+202E, U+2066 to U+2069, which
// would make what follows them read otherwise than it is) escaped, other bytes (UTF-8) unchanged. Used for
// the text and the JSON output alike.
std::string QuoteText(std::string_view text);

// The same escapes without the quotes around the text and of the quotes in it, for a place that has its own
// bounds (a cell of table's text): it stays one line, and a backslash still starts an escape.
std::string EscapedText(std::string_view text);

// Only the control characters other than a tab escaped, as above; backslashes, quotes and the bidirectional
// controls as they stand: for a target that has no escapes of its own and must only stay one line (a card's).
std::string EscapedControls(std::string_view text);

// The start of a text for a one-line message: at most maxBytes of it, cut at a UTF-8 boundary, quoted as
// QuoteText quotes, and "..." after it where it was cut.
std::string QuotedStart(std::string_view text, std::size_t maxBytes);

// A byte's two hexadecimal digits in lower case: "9b".
std::string HexByte(unsigned char byte);

// 0 to 9, a to f and A to F.
bool IsHexDigit(char c);

} // namespace QEL::Tool
