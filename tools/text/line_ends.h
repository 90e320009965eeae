// Where lines end in text that other programs wrote: LF (Unix), CR LF (Windows), CR alone (old Mac editors),
// and CR CR LF, which Windows' text mode makes of a CR LF written through it.
#pragma once

#include <cstddef>
#include <string_view>

namespace QEL::Tool {

// The bytes of the line end that starts at text[at]: 3 for CR CR LF, 2 for CR LF, 1 for CR or LF alone, 0
// where no line ends.
std::size_t LineEndAt(std::string_view text, std::size_t at);

// Calls visit with each line of the text, without its line end, and its number from 1; a last line without
// a line end is a line too, an empty text none.
template <typename Visit> void ForEachLine(std::string_view text, Visit&& visit) {
    std::size_t number = 1;
    std::size_t start = 0;
    for (std::size_t at = text.find_first_of("\r\n"); at != std::string_view::npos;
         at = text.find_first_of("\r\n", start)) {
        visit(text.substr(start, at - start), number++);
        start = at + LineEndAt(text, at);
    }
    if (start < text.size()) {
        visit(text.substr(start), number);
    }
}

} // namespace QEL::Tool
