// Reading UTF-8 one code point at a time, strictly: what is not UTF-8 is told apart, never guessed at.
#pragma once

#include <cstddef>
#include <string_view>

namespace QEL::Tool {

// The length (1 to 4) of the UTF-8 sequence that starts at text[i], with its code point in `code`; 0 when the
// byte starts none: a stray continuation byte, a cut sequence, an overlong form, a surrogate or a code point
// above U+10FFFF.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i, char32_t& code);

} // namespace QEL::Tool
