/*
 * Measures a line end from its first byte and, after a CR, up to two more; at must be below
 * text.size().
 */
#include "text/line_ends.h"

namespace QEL::Tool {

std::size_t LineEndAt(std::string_view text, std::size_t at) {
    if (text[at] == '\n') {
        return 1;
    }
    if (text[at] != '\r') {
        return 0;
    }
    // After a final CR, substr starts at the text's end and is empty, so the result is 1.
    if (text.substr(at + 1, 1) == "\n") {
        return 2;
    }
    return text.substr(at + 1, 2) == "\r\n" ? 3 : 1;
}

} // namespace QEL::Tool
