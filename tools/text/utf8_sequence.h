// UTF-8 text one sequence at a time, read and written, for the tool's own questions about text: how wide it
// is on a terminal, whether a unit is fit to hand to UDUNITS-2, which characters a name keeps, where a text
// may be cut, and for text decoded from other encodings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace QEL::Tool {

struct Utf8Sequence {
    char32_t code; // what its bits give, whether or not it is well formed
    // The bytes it takes: at least 1; a broken one takes its lead and the continuations after it.
    std::size_t length;
    bool complete; // it starts with a lead byte and has all its continuation bytes
};

// What some editors and spreadsheets write before UTF-8 text to say that it is UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The text without that mark at its start.
constexpr std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark
               ? text.substr(kUtf8ByteOrderMark.size())
               : text;
}

// A byte that continues a sequence (10xxxxxx).
constexpr bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The sequence that starts at text[at], at < text.size().
Utf8Sequence NextUtf8Sequence(std::string_view text, std::size_t at);

// Complete, in its shortest form, and a Unicode scalar value (no surrogate, at most U+10FFFF).
bool IsWellFormed(const Utf8Sequence& sequence);

// U+0000 to U+001F, U+007F and U+0080 to U+009F: the C0 and C1 controls and DEL, which a terminal may take
// for commands (U+009B opens a control sequence as ESC [ does).
constexpr bool IsControlCode(char32_t code) {
    return code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F);
}

// Appends the code point (a Unicode scalar value) to out as UTF-8.
void AppendUtf8(std::string& out, char32_t code);

// The text cut to at most maxBytes, never inside a UTF-8 sequence.
std::string_view CutUtf8(std::string_view text, std::size_t maxBytes);

} // namespace QEL::Tool
