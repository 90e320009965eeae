// XML character data: show's escaping first, then what XML itself cannot take.
#include "xml_text.h"

#include "text_output.h"

namespace QEL::Tool {
namespace {

// The length of the valid UTF-8 sequence at text[i] and its code point, or 0 when the byte starts none.
std::size_t SequenceAt(std::string_view text, std::size_t i, char32_t& code) {
    // The byte at i is read unchecked, so i must lie inside the text, as the loop in XmlText
    // ensures.
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // This must come before the loop below, which reads up to text[i + length - 1].
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Two-byte forms need no overlong test because the lead range starts at 0xC2. ED A0 80 passes
    // the byte checks but decodes to 0xD800, a surrogate, and is refused here.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

} // namespace

// Markup is replaced after EscapedText has run, so the entities written here are not escaped
// again. Control characters take the default branch unchanged; those XML forbids must be gone by
// then.
std::string XmlText(std::string_view text) {
    const std::string escaped = EscapedText(text);
    std::string xml;
    xml.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size();) {
        char32_t code = 0;
        const std::size_t length = SequenceAt(escaped, i, code);
        if (length == 0) {
            // U+FFFD stands in for one bad byte, and stepping by one keeps what follows: E2 82 41
            // gives two of them, then "A".
            xml += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        switch (code) {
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
        // XML 1.0 forbids U+FFFE and U+FFFF even as character references, so they become six
        // visible characters, backslash first.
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
