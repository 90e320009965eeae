// UTF-8 <-> UTF-16 conversion. The decoder follows the well-formed byte sequences of the Unicode standard
// (table 3-7): a lead byte fixes the allowed range of the byte after it, which rules out overlong forms,
// encoded surrogates and code points above U+10FFFF at the first byte where they show, and a sequence that
// stops short yields one U+FFFD for the bytes it had, the offending byte being read afresh. Runs of ASCII,
// the bulk of names and units, are converted a machine word at a time.
#include "unicode_conversion.h"

#include <cstdint>
#include <cstring>

namespace QEL::Unicode {
namespace {

struct LeadInfo {
    int continuationCount;   // bytes expected after the lead; -1 for a byte that cannot start a sequence
    unsigned char secondLow; // range allowed for the byte right after the lead
    unsigned char secondHigh;
};

LeadInfo ClassifyLead(unsigned char lead) {
    if (lead < 0x80) {
        return {0, 0, 0};
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {1, 0x80, 0xBF};
    }
    if (lead == 0xE0) {
        return {2, 0xA0, 0xBF}; // below A0 would be overlong
    }
    if (lead == 0xED) {
        return {2, 0x80, 0x9F}; // A0..BF would encode a surrogate
    }
    if (lead >= 0xE1 && lead <= 0xEF) {
        return {2, 0x80, 0xBF};
    }
    if (lead == 0xF0) {
        return {3, 0x90, 0xBF}; // below 90 would be overlong
    }
    if (lead >= 0xF1 && lead <= 0xF3) {
        return {3, 0x80, 0xBF};
    }
    if (lead == 0xF4) {
        return {3, 0x80, 0x8F}; // above 8F would pass U+10FFFF
    }
    return {-1, 0, 0}; // continuation bytes, C0, C1, F5..FF
}

void AppendCodePoint(std::u16string& out, std::uint32_t codePoint) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
    } else {
        const std::uint32_t offset = codePoint - 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
}

void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// The length of the run of ASCII bytes (below 0x80) that starts at from, checked eight bytes at a time.
std::size_t AsciiRunEnd(const char* text, std::size_t from, std::size_t size) {
    std::size_t i = from;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + i, sizeof word);
        if ((word & 0x8080808080808080ull) != 0) {
            break;
        }
    }
    while (i < size && static_cast<unsigned char>(text[i]) < 0x80) {
        ++i;
    }
    return i;
}

// The same for UTF-16 units below 0x80, four at a time.
std::size_t AsciiRunEnd(const char16_t* text, std::size_t from, std::size_t size) {
    std::size_t i = from;
    for (; i + 4 <= size; i += 4) {
        std::uint64_t word;
        std::memcpy(&word, text + i, sizeof word);
        if ((word & 0xFF80FF80FF80FF80ull) != 0) {
            break;
        }
    }
    while (i < size && text[i] < 0x80) {
        ++i;
    }
    return i;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const std::size_t asciiEnd = AsciiRunEnd(text.data(), i, size);
        if (asciiEnd > i) {
            const std::size_t start = out.size();
            out.resize(start + (asciiEnd - i));
            char16_t* const to = out.data() + start;
            for (std::size_t k = 0; k < asciiEnd - i; ++k) {
                to[k] = static_cast<unsigned char>(text[i + k]);
            }
            i = asciiEnd;
            if (i == size) {
                break;
            }
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        const LeadInfo info = ClassifyLead(lead);
        if (info.continuationCount < 0) {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        std::uint32_t codePoint = lead & (0x3Fu >> info.continuationCount);
        std::size_t next = i + 1;
        bool complete = true;
        for (int n = 0; n < info.continuationCount; ++n, ++next) {
            if (next >= size) {
                complete = false;
                break;
            }
            const auto byte = static_cast<unsigned char>(text[next]);
            const unsigned char low = n == 0 ? info.secondLow : 0x80;
            const unsigned char high = n == 0 ? info.secondHigh : 0xBF;
            if (byte < low || byte > high) {
                complete = false;
                break;
            }
            codePoint = (codePoint << 6) | (byte & 0x3Fu);
        }
        if (complete) {
            AppendCodePoint(out, codePoint);
        } else {
            // The maximal subpart read so far stands for one replacement; the byte that broke it starts
            // afresh.
            out.push_back(kReplacementCharacter);
        }
        i = next;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text, bool* replaced) {
    std::string out;
    out.reserve(text.size());
    bool anyReplaced = false;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const std::size_t asciiEnd = AsciiRunEnd(text.data(), i, size);
        if (asciiEnd > i) {
            const std::size_t start = out.size();
            out.resize(start + (asciiEnd - i));
            char* const to = out.data() + start;
            for (std::size_t k = 0; k < asciiEnd - i; ++k) {
                to[k] = static_cast<char>(text[i + k]);
            }
            i = asciiEnd;
            if (i == size) {
                break;
            }
        }
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < size && IsLowSurrogate(text[i + 1])) {
            const std::uint32_t codePoint =
                0x10000 + ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            AppendUtf8(out, codePoint);
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacementCharacter);
            anyReplaced = true;
        } else {
            AppendUtf8(out, unit);
        }
    }
    if (replaced != nullptr) {
        *replaced = anyReplaced;
    }
    return out;
}

} // namespace QEL::Unicode
