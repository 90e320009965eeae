// UTF8String: an owned byte text, NUL-terminated by its std::string storage.
#include <qel/utf8_string.h>

#include <qel/utf16_string.h>

#include "text_probe.h"
#include "unicode_conversion.h"

#include <cstring>
#include <string_view>

namespace QEL {
namespace {

// Keeps UTF-8 text in a std::string and reports some constructions and every destruction to one
// process-wide probe. The null initializer is constant, so static texts built before main can
// already test the pointer.
StandIn::TextProbe g_probe = nullptr;

} // namespace

void StandIn::SetTextProbe(TextProbe probe) { g_probe = probe; }

UTF8String::UTF8String() = default;

// Only this constructor reports Built; default, sized, converted, copied and moved strings appear
// at the probe only when destroyed.
UTF8String::UTF8String(const char* text) : m_text(text != nullptr ? text : "") {
    if (g_probe != nullptr) {
        g_probe(StandIn::TextEvent::Built, m_text.c_str());
    }
}

UTF8String::UTF8String(const char* text, std::size_t length)
    : m_text(text != nullptr ? std::string(text, length) : std::string()) {}

// Whether a lone surrogate was replaced is not reported here; ChangeKeyUtil calls Utf16ToUtf8
// itself to learn that.
UTF8String::UTF8String(const UTF16String& text)
    : m_text(Unicode::Utf16ToUtf8(std::u16string_view(text.Value(), text.Length()))) {}

UTF8String::UTF8String(const UTF8String& other) = default;
UTF8String::UTF8String(UTF8String&& other) noexcept = default;
UTF8String& UTF8String::operator=(const UTF8String& other) = default;
UTF8String& UTF8String::operator=(UTF8String&& other) noexcept = default;
// The probe runs before m_text is destroyed, so its pointer is valid only during the call.
UTF8String::~UTF8String() {
    if (g_probe != nullptr) {
        g_probe(StandIn::TextEvent::Destroyed, m_text.c_str());
    }
}

const char* UTF8String::Value() const noexcept { return m_text.c_str(); }

std::size_t UTF8String::Length() const noexcept { return m_text.size(); }

bool UTF8String::IsEmpty() const noexcept { return m_text.empty(); }

// Null text leaves the string unchanged, whatever the length.
void UTF8String::Append(const char* text, std::size_t length) {
    if (text != nullptr) {
        m_text.append(text, length);
    }
}

bool UTF8String::operator==(const UTF8String& other) const noexcept { return m_text == other.m_text; }

} // namespace QEL
