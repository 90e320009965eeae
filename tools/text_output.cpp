// Output spelling: JSON-style quoting, shortest round-trip numbers, converted values rounded to what a double
// keeps, and checked writes to standard output.
#include "text_output.h"

#include "command_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace QEL::Tool {

std::string QuoteText(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        // U+0080 to U+009F, the C1 controls, are 0xC2 then 0x80 to 0x9F in UTF-8; U+009B opens a terminal's
        // control sequences as ESC [ does.
        if (byte == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) {
            const auto code = static_cast<unsigned char>(text[++i]);
            quoted += "\\u00";
            quoted += kHex[code >> 4];
            quoted += kHex[code & 0xF];
            continue;
        }
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\b':
            quoted += "\\b";
            break;
        case '\f':
            quoted += "\\f";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                quoted += "\\u00";
                quoted += kHex[byte >> 4];
                quoted += kHex[byte & 0xF];
            } else {
                quoted += c;
            }
        }
    }
    quoted += '"';
    return quoted;
}

std::string EscapedText(std::string_view text) {
    const std::string quoted = QuoteText(text);
    std::string escaped;
    escaped.reserve(quoted.size());
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        if (quoted[i] == '\\' && quoted[i + 1] == '"') {
            continue; // the quote itself follows
        }
        escaped += quoted[i];
        if (quoted[i] == '\\') {
            escaped += quoted[++i];
        }
    }
    return escaped;
}

std::string FormatShortest(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatConverted(double value) {
    // The digits that every decimal of that many significant digits keeps through a double.
    constexpr int kConvertedDigits = std::numeric_limits<double>::digits10;
    char buffer[64];
    const auto rounded =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kConvertedDigits);
    double readBack = 0.0;
    if (std::from_chars(buffer, rounded.ptr, readBack).ec != std::errc()) {
        return FormatShortest(value); // rounded beyond the largest double
    }
    return FormatShortest(readBack);
}

std::string JsonNumber(double value) { return std::isfinite(value) ? FormatShortest(value) : "null"; }

std::string JsonConverted(double value) { return std::isfinite(value) ? FormatConverted(value) : "null"; }

void PrintOut(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        throw ToolError("cannot write to standard output");
    }
}

void FinishOutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        throw ToolError("cannot write to standard output");
    }
}

} // namespace QEL::Tool
