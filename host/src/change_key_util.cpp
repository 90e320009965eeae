// ChangeKeyUtil: every item goes to the end of the key as a tag letter and, for texts, the byte length, then
// the content and a closing ';'. The length makes texts self-delimiting and the tag tells the kinds apart, so
// a key decodes back into exactly one sequence of items:
//   u<bytes>:<UTF-8>;     a UTF-16 text (converted losslessly)
//   w<units>:<hex>;       a UTF-16 text holding a lone surrogate, written unit by unit so that it stays
//   distinct s<bytes>:<bytes>;     a UTF-8 text d<shortest>;          a double in its shortest round-trip
//   form; nNNNNNNNNNNNNNNNN; a NaN by its bits p;                    the placeholder of an absent piece of
//   data
#include <qel/change_key_util.h>

#include "unicode_conversion.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace QEL {
namespace {

void AppendText(UTF8String& key, char tag, std::string_view text) {
    std::string item(1, tag);
    item += std::to_string(text.size());
    item += ':';
    item.append(text.data(), text.size());
    item += ';';
    key.Append(item.data(), item.size());
}

void AppendHex(std::string& out, std::uint64_t value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += kDigits[(value >> shift) & 0xF];
    }
}

} // namespace

const UTF8String ChangeKeyUtil::s_placeholder("<absent>");

void ChangeKeyUtil::Append(UTF8String& key, const UTF16String& text) {
    const std::u16string_view units(text.Value(), text.Length());
    bool replaced = false;
    const std::string utf8 = Unicode::Utf16ToUtf8(units, &replaced);
    if (!replaced) {
        AppendText(key, 'u', utf8);
        return;
    }
    std::string item = "w" + std::to_string(units.size()) + ':';
    for (const char16_t unit : units) {
        AppendHex(item, unit, 4);
    }
    item += ';';
    key.Append(item.data(), item.size());
}

void ChangeKeyUtil::Append(UTF8String& key, double value) {
    std::string item;
    if (std::isnan(value)) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        item = "n";
        AppendHex(item, bits, 16);
    } else {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        item = "d";
        item.append(buffer, result.ptr);
    }
    item += ';';
    key.Append(item.data(), item.size());
}

void ChangeKeyUtil::Append(UTF8String& key, const UTF8String& text) {
    if (&text == &s_placeholder) {
        key.Append("p;", 2);
        return;
    }
    AppendText(key, 's', std::string_view(text.Value(), text.Length()));
}

} // namespace QEL
