// Texts read as words of ASCII letters and what stands between them, as units are written ("J/(kg K)"): for
// rewriting a unit word for word.
#pragma once

#include "text/ascii_case.h"

#include <string>
#include <string_view>

namespace QEL::Tool {

// The text with each word (a run of ASCII letters) as respell(word) gives it, and every other byte as it is.
template <typename Respell> std::string RespellAsciiWords(std::string_view text, Respell&& respell) {
    std::string result;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsAsciiLetter(text[i])) {
            result += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsAsciiLetter(text[end])) {
            ++end;
        }
        result += respell(text.substr(i, end - i));
        i = end;
    }
    return result;
}

} // namespace QEL::Tool
