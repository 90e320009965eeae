// Output spelling: JSON-style quoting, shortest round-trip numbers, and checked writes to standard output.
#include "text_output.h"

#include "command_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace QEL::Tool {

std::string QuoteText(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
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

std::string FormatShortest(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string JsonNumber(double value) { return std::isfinite(value) ? FormatShortest(value) : "null"; }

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
