// Each number, once a name of a sequence, stays taken, so a sequence never looks below its kept number. A
// name another stem took ("Steel-2" given as a name) is passed over once by the one sequence that could make
// it, so that the work stays linear in the names handed out.
#include "text/numbered_names.h"

#include "text/ascii_case.h"

namespace QEL::Tool {

std::string_view NumberedNames::Cut(std::string_view stem, std::size_t digits) const {
    const std::size_t suffix = digits == 0 ? 0 : digits + 1;
    return stem.substr(0, m_maxBytes - suffix - m_ending.size());
}

std::string NumberedNames::Next(std::string_view stem, bool numbered) {
    if (!numbered) {
        std::string name = std::string(Cut(stem, 0)) + m_ending;
        if (m_taken.insert(FoldAsciiCase(name)).second) {
            return name;
        }
    }
    std::uint64_t least = 1; // the least number of that many digits
    for (std::size_t digits = 1;; ++digits, least *= 10) {
        const std::uint64_t first = digits == 1 && !numbered ? 2 : least;
        const std::string_view cut = Cut(stem, digits);
        // The cut stem, folded, then what tells the sequences of one cut stem apart.
        std::uint64_t& next =
            m_next
                .try_emplace(FoldAsciiCase(cut) + '\0' + std::to_string(digits) + '/' + std::to_string(first),
                             first)
                .first->second;
        for (; next < least * 10; ++next) {
            std::string name = std::string(cut) + m_separator + std::to_string(next) + m_ending;
            if (m_taken.insert(FoldAsciiCase(name)).second) {
                ++next;
                return name;
            }
        }
    }
}

} // namespace QEL::Tool
