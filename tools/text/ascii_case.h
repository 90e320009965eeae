// ASCII letters compared without their case, whatever the locale: how the tool matches what people type in
// any case (quantity names, unit words) and names that file systems and the solver compare so; and which
// bytes are ASCII letters and digits, which the C library's classes would judge by the locale.
#pragma once

#include <string>
#include <string_view>

namespace QEL::Tool {

// 'A' to 'Z' as 'a' to 'z'; every other byte as it is.
char FoldAsciiCase(char c);
std::string FoldAsciiCase(std::string_view text);

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

bool IsAsciiLetter(char c);
bool IsAsciiDigit(char c);

// U+0000 to U+001F and U+007F: the bytes that a terminal may take for commands.
bool IsAsciiControl(char c);

} // namespace QEL::Tool
