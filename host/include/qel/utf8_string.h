// UTF8String: the host's owned, NUL-terminated UTF-8 text.
#pragma once

#include <qel/qel_api_export.h>

#include <cstddef>
#include <string>

namespace QEL {

class UTF16String;

class QEL_API_EXPORT UTF8String {
  public:
    UTF8String();
    // A null pointer gives the empty text: readers hand over texts that may be missing.
    UTF8String(const char* text);
    UTF8String(const char* text, std::size_t length);
    // Invalid UTF-16 (a lone surrogate) becomes U+FFFD.
    explicit UTF8String(const UTF16String& text);
    UTF8String(const UTF8String& other);
    UTF8String(UTF8String&& other) noexcept;
    UTF8String& operator=(const UTF8String& other);
    UTF8String& operator=(UTF8String&& other) noexcept;
    virtual ~UTF8String();

    // Never null; valid while the string lives and is not changed.
    const char* Value() const noexcept;
    std::size_t Length() const noexcept; // in bytes, without the NUL
    bool IsEmpty() const noexcept;
    void Append(const char* text, std::size_t length);

    bool operator==(const UTF8String& other) const noexcept;
    bool operator!=(const UTF8String& other) const noexcept { return !(*this == other); }

  private:
    std::string m_text;
};

} // namespace QEL
