// The tool's texts are UTF-8 bytes, the module's names and units host UTF-16 strings: the two conversions
// between them, which turn bytes that are not UTF-8 into U+FFFD as the host does.
#pragma once

#include <qel/utf16_string.h>

#include <string>
#include <string_view>

namespace QEL::Tool {

std::string ToUtf8(const UTF16String& text);
UTF16String FromUtf8(std::string_view text);

} // namespace QEL::Tool
