// XML character data: show's escaping first, then what XML itself cannot take.
#include "text/xml_text.h"

#include "text/escaping.h"
#include "text/utf8_sequence.h"

namespace QEL::Tool {

std::string XmlText(std::string_view text) {
    const std::string escaped = EscapedText(text);
    std::string xml;
    xml.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size();) {
        const Utf8Sequence sequence = NextUtf8Sequence(escaped, i);
        if (!IsWellFormed(sequence)) {
            xml += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        const std::size_t length = sequence.length;
        switch (sequence.code) {
        case '&':
            xml += "&amp;";
            break;
        case '<':
            xml += "&lt;";
            break;
        case '>':
            xml += "&gt;"; // so that "]]>" never appears either
            break;
        case '"':
            xml += "&quot;";
            break;
        case 0xFFFE:
            xml += "\\ufffe";
            break;
        case 0xFFFF:
            xml += "\\uffff";
            break;
        default:
            xml.append(escaped, i, length);
        }
        i += length;
    }
    return xml;
}

} // namespace QEL::Tool
