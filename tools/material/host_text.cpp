/*
 * Both UTF-16 conversions go through the host's UTF8String, and lengths are passed explicitly, so
 * the bytes need no NUL at their end.
 */
#include "material/host_text.h"

#include <qel/utf8_string.h>

namespace QEL::Tool {

std::string ToUtf8(const UTF16String& text) { return BytesOf(UTF8String(text)); }

UTF16String FromUtf8(std::string_view text) { return UTF16String(HostUtf8Of(text)); }

std::string BytesOf(const UTF8String& text) { return std::string(text.Value(), text.Length()); }

UTF8String HostUtf8Of(std::string_view bytes) { return UTF8String(bytes.data(), bytes.size()); }

} // namespace QEL::Tool
