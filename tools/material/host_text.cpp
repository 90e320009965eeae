#include "material/host_text.h"

#include <qel/utf8_string.h>

namespace QEL::Tool {

std::string ToUtf8(const UTF16String& text) {
    const UTF8String utf8(text);
    return std::string(utf8.Value(), utf8.Length());
}

UTF16String FromUtf8(std::string_view text) { return UTF16String(UTF8String(text.data(), text.size())); }

} // namespace QEL::Tool
