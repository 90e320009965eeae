/*
 * Narrows a view to the span from its first to its last character outside a given set, copying
 * nothing.
 */
#include "text/trimming.h"

namespace QEL::Tool {
namespace {

std::string_view Trimmed(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    // Empty or all blank; past this the search from the end finds a character too.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

std::string_view TrimBlanks(std::string_view text) { return Trimmed(text, " \t"); }

std::string_view TrimSpaces(std::string_view text) { return Trimmed(text, " "); }

} // namespace QEL::Tool
