/*
 * Sorts and folds characters by their byte values. The string fold, the comparison and the letter
 * test go through the one-character fold, which leaves bytes from 0x80 up unchanged, so "Ü" and
 * "ü" stay different.
 */
#include "text/ascii_case.h"

#include "text/utf8_sequence.h"

namespace QEL::Tool {

char FoldAsciiCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string FoldAsciiCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        c = FoldAsciiCase(c);
    }
    return folded;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Equal sizes also keep b[i] within bounds in the loop.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) {
            return false;
        }
    }
    return true;
}

bool IsAsciiLetter(char c) { return FoldAsciiCase(c) >= 'a' && FoldAsciiCase(c) <= 'z'; }

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAsciiControl(char c) {
    // Where char is signed, a byte such as 0x9B would be negative and pass the test below 0x80.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 && IsControlCode(byte);
}

} // namespace QEL::Tool
