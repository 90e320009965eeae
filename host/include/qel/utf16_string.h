// UTF16String: the host's owned UTF-16 text, in which names and units travel.
#pragma once

#include <qel/qel_api_export.h>

#include <cstddef>
#include <string>

namespace QEL {

class UTF8String;

class QEL_API_EXPORT UTF16String {
  public:
    UTF16String();
    // A null pointer gives the empty text.
    UTF16String(const char16_t* text);
    UTF16String(const char16_t* text, std::size_t length);
    // Invalid UTF-8 (stray continuation bytes, overlong forms, truncated sequences, encoded surrogates)
    // becomes U+FFFD.
    explicit UTF16String(const UTF8String& text);
    UTF16String(const UTF16String& other);
    UTF16String(UTF16String&& other) noexcept;
    UTF16String& operator=(const UTF16String& other);
    UTF16String& operator=(UTF16String&& other) noexcept;
    virtual ~UTF16String();

    // Never null, NUL-terminated; valid while the string lives and is not changed.
    const char16_t* Value() const noexcept;
    std::size_t Length() const noexcept; // in UTF-16 code units
    bool IsEmpty() const noexcept;

    bool operator==(const UTF16String& other) const noexcept;
    bool operator!=(const UTF16String& other) const noexcept { return !(*this == other); }

  private:
    std::u16string m_text;
};

} // namespace QEL
