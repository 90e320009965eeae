#include "comma_locale.h"

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>

namespace QEL::Testing {
namespace {

// POSIX names first, then those of the Windows C runtime.
constexpr const char* kCommaLocaleNames[] = {
    "de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8", "de-DE", "German_Germany.1252"};

// Whether the C++ library has a named locale of this name. Some (MinGW's) know no other than "C", while the C
// runtime below them does.
bool CppLibraryKnows(const char* name) {
    try {
        std::locale candidate(name);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

bool CppLocaleHasCommaAndGrouping(const char* name) {
    const std::locale locale(name);
    const auto& punct = std::use_facet<std::numpunct<char>>(locale);
    return punct.decimal_point() == ',' && !punct.grouping().empty();
}

bool CLocaleHasCommaAndGrouping(const char* name) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    bool found = false;
    if (std::setlocale(LC_ALL, name) != nullptr) {
        const std::lconv* conventions = std::localeconv();
        found = std::strcmp(conventions->decimal_point, ",") == 0 && conventions->grouping[0] > 0 &&
                conventions->grouping[0] != CHAR_MAX;
    }
    std::setlocale(LC_ALL, previous.c_str());
    return found;
}

} // namespace

std::optional<std::string> FindCommaDecimalLocale() {
    for (const char* name : kCommaLocaleNames) {
        if (CppLibraryKnows(name) ? CppLocaleHasCommaAndGrouping(name) : CLocaleHasCommaAndGrouping(name)) {
            return std::string(name);
        }
    }
    return std::nullopt;
}

GlobalLocaleScope::GlobalLocaleScope(const std::string& name)
    : m_previous(std::locale()), m_previousC(std::setlocale(LC_ALL, nullptr)) {
    if (CppLibraryKnows(name.c_str())) {
        std::locale::global(std::locale(name.c_str()));
    } else {
        std::setlocale(LC_ALL, name.c_str());
    }
}

GlobalLocaleScope::~GlobalLocaleScope() {
    std::locale::global(m_previous);
    std::setlocale(LC_ALL, m_previousC.c_str());
}

} // namespace QEL::Testing
