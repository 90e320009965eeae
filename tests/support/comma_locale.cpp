#include "comma_locale.h"

#include <clocale>
#include <cstdio>
#include <cstring>

namespace QEL::Testing {

std::optional<std::string> FindCommaDecimalLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
        try {
            std::locale candidate(name);
            const auto& punct = std::use_facet<std::numpunct<char>>(candidate);
            if (punct.decimal_point() == ',' && !punct.grouping().empty()) {
                return std::string(name);
            }
        } catch (const std::runtime_error&) {
        }
    }
    return std::nullopt;
}

GlobalLocaleScope::GlobalLocaleScope(const std::string& name)
    : m_previous(std::locale()), m_previousC(std::setlocale(LC_ALL, nullptr)) {
    std::locale::global(std::locale(name.c_str()));
}

GlobalLocaleScope::~GlobalLocaleScope() {
    std::locale::global(m_previous);
    std::setlocale(LC_ALL, m_previousC.c_str());
}

} // namespace QEL::Testing
