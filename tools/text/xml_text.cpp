// XML character data: show's escaping first, then what XML itself cannot take, then the markup characters.
#include "text/xml_text.h"

#include "text/escaping.h"
#include "text/utf8_sequence.h"

namespace QEL::Tool {

std::string ShownText(std::string_view text) {
    // Escaping comes first, so the backslashes that the loop below adds for U+FFFE and U+FFFF are
    // not escaped again.
    const std::string escaped = EscapedText(text);
    std::string shown;
    shown.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size();) {
        const Utf8Sequence sequence = NextUtf8Sequence(escaped, i);
        if (!IsWellFormed(sequence)) {
            shown += "\xEF\xBF\xBD";
            // Goes on by one byte, not by the sequence's length, so that each byte of a broken
            // sequence gets its own mark: 0xE2 0x82 at the end gives two.
            ++i;
            continue;
        }
        if (sequence.code == 0xFFFE || sequence.code == 0xFFFF) {
            shown += sequence.code == 0xFFFE ? "\\ufffe" : "\\uffff";
        } else {
            shown.append(escaped, i, sequence.length);
        }
        i += sequence.length;
    }
    return shown;
}

std::string XmlText(std::string_view text) {
    const std::string shown = ShownText(text);
    std::string xml;
    xml.reserve(shown.size());
    // Going byte by byte is enough, since the markup characters are ASCII and ShownText leaves
    // only well-formed UTF-8, whose longer sequences hold no ASCII byte.
    for (const char c : shown) {
        switch (c) {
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
        default:
            xml += c;
        }
    }
    return xml;
}

} // namespace QEL::Tool
