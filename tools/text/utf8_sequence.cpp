// Lead bytes 0xC0, 0xC1 and 0xF5 and above never start a sequence; the overlong forms of 0xE0 and 0xF0 leads
// and the surrogates are told apart by their code.
#include "text/utf8_sequence.h"

namespace QEL::Tool {
// Takes the code's high bits from the lead and six more from each continuation: 0xE2 0x82 0xAC
// goes from 0x2 through 0x82 to 0x20AC. Overlong forms and surrogates can come back complete, so
// callers ask IsWellFormed as well.
Utf8Sequence NextUtf8Sequence(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {lead, 1, false}; // a stray continuation byte or one that never starts a sequence
    }
    std::size_t taken = 1;
    // Stops before a byte that continues nothing, so that the next call can start there.
    while (taken < length && at + taken < text.size() && IsContinuationByte(text[at + taken])) {
        code = (code << 6) | (static_cast<unsigned char>(text[at + taken]) & 0x3F);
        ++taken;
    }
    return {code, taken, taken == length};
}

bool IsWellFormed(const Utf8Sequence& sequence) {
    const char32_t code = sequence.code;
    // Two bytes need no test, as the lowest lead, 0xC2, already gives 0x80. 0xE0 0x80 0x80 gives 0
    // from three bytes and is refused.
    const bool overlong = (sequence.length == 3 && code < 0x800) || (sequence.length == 4 && code < 0x10000);
    return sequence.complete && !overlong && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

std::string_view CutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t end = maxBytes;
    // text[end] is the first byte left out, and exists because the text is longer than maxBytes.
    // While it is a continuation, the cut would split a sequence: 0xC3 0xA9 cut to one byte gives
    // an empty view.
    while (end > 0 && IsContinuationByte(text[end])) {
        --end;
    }
    return text.substr(0, end);
}

// Surrogates and codes above U+10FFFF are not checked for here; the caller must keep them out.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace QEL::Tool
