/*
 * Joins words into one string, choosing the separator before each by its position.
 */
#include "text/word_list.h"

#include <cstddef>

namespace QEL::Tool {

std::string WordList(const std::vector<std::string>& words, std::string_view last) {
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The first test wins, so a single word gets no separator.
        list += i == 0 ? "" : i + 1 == words.size() ? std::string(last) : ", ";
        list += words[i];
    }
    return list;
}

} // namespace QEL::Tool
