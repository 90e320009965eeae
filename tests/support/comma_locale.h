// A global locale that writes numbers with a decimal comma and groups digits, to prove that conversions do
// not depend on the process's locale.
#pragma once

#include <locale>
#include <optional>
#include <string>

namespace QEL::Testing {

// The name of an installed comma-decimal, digit-grouping locale (de_DE.UTF-8, de-DE and a few others are
// tried), or nothing when the machine has none; tests then skip. `localedef -i de_DE -f UTF-8 de_DE.UTF-8`
// makes one. Where the C++ library knows no named locale, one of the C runtime is taken.
std::optional<std::string> FindCommaDecimalLocale();

// Makes the named locale global for its lifetime (the C++ global locale and, through it, the C locale; only
// the C locale where the C++ library does not know the name), and restores the previous ones at the end.
class GlobalLocaleScope {
  public:
    explicit GlobalLocaleScope(const std::string& name);
    ~GlobalLocaleScope();
    GlobalLocaleScope(const GlobalLocaleScope&) = delete;
    GlobalLocaleScope& operator=(const GlobalLocaleScope&) = delete;

  private:
    std::locale m_previous;
    std::string m_previousC;
};

} // namespace QEL::Testing
