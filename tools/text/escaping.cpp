// One escaping for every output, JSON and text.
#include "text/escaping.h"

#include "text/ascii_case.h"
#include "text/utf8_sequence.h"

namespace QEL::Tool {
namespace {

enum class Escapes {
    Quoted,  // a JSON string's content: quotes and backslashes escaped too
    Bounded, // backslashes escaped, quotes not
    Bare,    // neither, nor a tab or the bidirectional controls: only what would break a line or a terminal
};

// U+202A to U+202E and U+2066 to U+2069, which reorder the text after them.
bool IsBidirectionalControl(char32_t code) {
    return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

std::string Escaped(std::string_view text, Escapes escapes) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            // The C1 controls, and the bidirectional controls where a person reads the text.
            const Utf8Sequence sequence = NextUtf8Sequence(text, i);
            const char32_t code = sequence.code;
            if (IsWellFormed(sequence) &&
                (IsControlCode(code) || (escapes != Escapes::Bare && IsBidirectionalControl(code)))) {
                escaped += "\\u" + HexByte(static_cast<unsigned char>(code >> 8)) +
                           HexByte(static_cast<unsigned char>(code & 0xFF));
                i += sequence.length - 1;
                continue;
            }
        }
        switch (c) {
        case '"':
            escaped += escapes == Escapes::Quoted ? "\\\"" : "\"";
            break;
        case '\\':
            escaped += escapes == Escapes::Bare ? "\\" : "\\\\";
            break;
        case '\b':
            escaped += "\\b";
            break;
        case '\f':
            escaped += "\\f";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += escapes == Escapes::Bare ? "\t" : "\\t";
            break;
        default:
            if (IsAsciiControl(c)) {
                escaped += "\\u00" + HexByte(byte);
            } else {
                escaped += c;
            }
        }
    }
    return escaped;
}

} // namespace

std::string QuoteText(std::string_view text) { return '"' + Escaped(text, Escapes::Quoted) + '"'; }

std::string EscapedText(std::string_view text) { return Escaped(text, Escapes::Bounded); }

std::string EscapedControls(std::string_view text) { return Escaped(text, Escapes::Bare); }

std::string QuotedStart(std::string_view text, std::size_t maxBytes) {
    const std::string_view start = CutUtf8(text, maxBytes);
    return QuoteText(start) + (start.size() < text.size() ? "..." : "");
}

bool IsHexDigit(char c) { return IsAsciiDigit(c) || (FoldAsciiCase(c) >= 'a' && FoldAsciiCase(c) <= 'f'); }

std::string HexByte(unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    return {kHex[byte >> 4], kHex[byte & 0xF]};
}

} // namespace QEL::Tool
