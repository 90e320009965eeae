/*
 * Builds the line while names arrive: Add joins the first 20 and merely counts later ones, so 23
 * names end in " and 3 more".
 */
#include "text/cut_list.h"

namespace QEL::Tool {

void CutList::Add(std::string_view name) {
    if (m_count < kMostListedNames) {
        if (m_count != 0) {
            m_listed += ", ";
        }
        m_listed += name;
    }
    ++m_count;
}

std::string CutList::Text() const {
    return m_count <= kMostListedNames
               ? m_listed
               : m_listed + " and " + std::to_string(m_count - kMostListedNames) + " more";
}

} // namespace QEL::Tool
