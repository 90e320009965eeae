// Conversion between UTF-8 and UTF-16 for the host's string classes. Valid text converts exactly; every
// maximal invalid subpart of the input becomes one U+FFFD, so any byte or code unit sequence converts without
// reading past its end.
#pragma once

#include <string>
#include <string_view>

namespace QEL::Unicode {

inline constexpr char16_t kReplacementCharacter = u'\uFFFD';

std::u16string Utf8ToUtf16(std::string_view text);

// replaced, when given, tells whether any lone surrogate had to be replaced.
std::string Utf16ToUtf8(std::u16string_view text, bool* replaced = nullptr);

} // namespace QEL::Unicode
