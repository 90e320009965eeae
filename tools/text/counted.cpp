/*
 * Puts the count before the form it calls for: only 1 takes the singular, so zero reads "0
 * materials".
 */
#include "text/counted.h"

namespace QEL::Tool {

std::string Counted(std::size_t count, std::string_view word) {
    return Counted(count, word, std::string(word) + "s");
}

std::string Counted(std::size_t count, std::string_view singular, std::string_view plural) {
    return std::to_string(count) + " " + std::string(count == 1 ? singular : plural);
}

} // namespace QEL::Tool
