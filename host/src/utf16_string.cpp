// UTF16String: an owned UTF-16 text, NUL-terminated by its std::u16string storage.
#include <qel/utf16_string.h>

#include <qel/utf8_string.h>

#include "unicode_conversion.h"

#include <string_view>

namespace QEL {

// Keeps a UTF-16 text in a std::u16string, which supplies copying, comparison and the terminating
// NUL; only construction from a UTF8String transforms data, through Utf8ToUtf16.
UTF16String::UTF16String() = default;

UTF16String::UTF16String(const char16_t* text) : m_text(text != nullptr ? text : u"") {}

// A null text yields the empty string whatever length says. Otherwise length alone decides the
// end, so a NUL unit inside the text is kept and counted by Length().
UTF16String::UTF16String(const char16_t* text, std::size_t length)
    : m_text(text != nullptr ? std::u16string(text, length) : std::u16string()) {}

// Passing Length() carries over bytes after an embedded NUL.
UTF16String::UTF16String(const UTF8String& text)
    : m_text(Unicode::Utf8ToUtf16(std::string_view(text.Value(), text.Length()))) {}

UTF16String::UTF16String(const UTF16String& other) = default;
UTF16String::UTF16String(UTF16String&& other) noexcept = default;
UTF16String& UTF16String::operator=(const UTF16String& other) = default;
UTF16String& UTF16String::operator=(UTF16String&& other) noexcept = default;
UTF16String::~UTF16String() = default;

const char16_t* UTF16String::Value() const noexcept { return m_text.c_str(); }

std::size_t UTF16String::Length() const noexcept { return m_text.size(); }

bool UTF16String::IsEmpty() const noexcept { return m_text.empty(); }

bool UTF16String::operator==(const UTF16String& other) const noexcept { return m_text == other.m_text; }

} // namespace QEL
