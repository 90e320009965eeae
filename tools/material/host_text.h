// The tool's texts are UTF-8 bytes, the module's names and units host UTF-16 strings: the two conversions
// between them, which turn bytes that are not UTF-8 into U+FFFD as the host does, and the bytes of the host's
// own UTF-8 strings (a document, a change key).
#pragma once

#include <qel/utf16_string.h>
#include <qel/utf8_string.h>

#include <string>
#include <string_view>

namespace QEL::Tool {

std::string ToUtf8(const UTF16String& text);
UTF16String FromUtf8(std::string_view text);

std::string BytesOf(const UTF8String& text);
UTF8String HostUtf8Of(std::string_view bytes);

} // namespace QEL::Tool
