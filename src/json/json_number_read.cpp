// Number reading: the value and stopping point that strtod gives in the C locale, computed without any
// locale. The syntax is decided here: the end of a number is found first, by strtod's rules, and only the
// bytes up to it go to std::from_chars, which converts them (correctly rounded, locale-free). from_chars
// alone is not trusted with the syntax: its hexadecimal form takes "p+-2" as an exponent. The infinity and
// NaN words and the out-of-range results, which from_chars does not report the way strtod does, are handled
// here too.
#include "json.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace QEL::Json::detail {
namespace {

// Byte classes: digits of each base, and the bytes of a NaN's n-char-sequence. The text is only
// NUL-terminated, and the NUL belongs to no class, so every run these classes bound stops at the end.
enum : unsigned char { kDecimalDigit = 1, kHexDigit = 2, kNanSequence = 4 };

constexpr auto kClass = [] {
    struct Table {
        unsigned char bits[256];
    } table{};
    for (int byte = 0; byte < 256; ++byte) {
        const bool decimal = byte >= '0' && byte <= '9';
        const bool hexLetter = (byte >= 'a' && byte <= 'f') || (byte >= 'A' && byte <= 'F');
        const bool letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
        unsigned char bits = 0;
        if (decimal) {
            bits |= kDecimalDigit;
        }
        if (decimal || hexLetter) {
            bits |= kHexDigit;
        }
        if (decimal || letter || byte == '_') {
            bits |= kNanSequence;
        }
        table.bits[byte] = bits;
    }
    return table;
}();

inline bool Is(unsigned char byteClass, const char* p) {
    return (kClass.bits[static_cast<unsigned char>(*p)] & byteClass) != 0;
}

inline const char* SpanEnd(const char* p, unsigned char byteClass) {
    while (Is(byteClass, p)) {
        ++p;
    }
    return p;
}

// Whether p starts with word (lower case), ignoring ASCII case; stops at the first mismatch, so never passes
// a NUL.
bool StartsWithWord(const char* p, const char* word) {
    for (; *word != '\0'; ++p, ++word) {
        if (AsciiLower(*p) != *word) {
            return false;
        }
    }
    return true;
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return AsciiLower(c) - 'a' + 10;
}

// from_chars reports a magnitude beyond the double range as result_out_of_range without a value, where strtod
// gives an infinity (too large) or a zero (too small; subnormals are returned normally by both). Every such
// text is either above 1e308 or below 1e-323, so the position of its leading significant digit tells the two
// apart. text is the number without sign, up to where from_chars stopped; base is 10 ('e' exponent, in
// decimal digits) or 16 ('p' exponent, in bits).
bool IsOverflow(const char* text, const char* end, int base) {
    const char exponentMark = base == 10 ? 'e' : 'p';
    const char* p = text;
    while (p < end && *p == '0') {
        ++p;
    }
    std::int64_t lead = -1; // position of the leading significant digit, in digits: 0 for the units
    while (p < end && AsciiLower(*p) != exponentMark && *p != '.') {
        ++lead;
        ++p;
    }
    if (lead < 0 && p < end && *p == '.') {
        ++p;
        while (p < end && *p == '0') {
            --lead;
            ++p;
        }
    }
    while (p < end && AsciiLower(*p) != exponentMark) {
        ++p;
    }
    std::int64_t exponent = 0;
    if (p < end) {
        ++p;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+') {
            ++p;
        }
        for (; p < end; ++p) {
            if (exponent < 1'000'000'000) { // saturate: only the sign of the total matters
                exponent = exponent * 10 + (*p - '0');
            }
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    const std::int64_t scale = base == 10 ? 1 : 4; // a hexadecimal digit is four bits
    return lead * scale + exponent >= 0;
}

// Sets the bit of a form in *forms; Noting is false where no caller asks, and then it is no code at all.
template <bool Noting> inline void Note(JsonNumberForms* forms, JsonTolerance form) {
    if constexpr (Noting) {
        *forms |= JsonNumberForms{1} << static_cast<unsigned>(form);
    }
}

// Where strtod ends the unsigned number at p of the given base: digits with at most one point among them and
// at least one digit, then an exponent ('e' in decimal, 'p' in hexadecimal, of either case) only when it is
// whole: the mark, at most one sign, and at least one decimal digit. p itself when there is no digit.
template <int Base, bool Noting> inline const char* NumberEnd(const char* p, JsonNumberForms* forms) {
    constexpr unsigned char digit = Base == 10 ? kDecimalDigit : kHexDigit;
    const char* end = SpanEnd(p, digit);
    bool anyDigit = end != p;
    if (*end == '.') {
        const char* const fraction = end + 1;
        const bool integer = anyDigit;
        end = SpanEnd(fraction, digit);
        anyDigit = anyDigit || end != fraction;
        if (Base == 10 && anyDigit) { // a hexadecimal number is beyond JSON whatever its point
            if (!integer) {
                Note<Noting>(forms, JsonTolerance::PointWithoutInteger);
            } else if (end == fraction) {
                Note<Noting>(forms, JsonTolerance::PointWithoutFraction);
            }
        }
    }
    if (!anyDigit) {
        return p;
    }
    if (AsciiLower(*end) == (Base == 10 ? 'e' : 'p')) {
        const char* exponent = end + 1;
        if (*exponent == '+' || *exponent == '-') {
            ++exponent;
        }
        const char* const exponentEnd = SpanEnd(exponent, kDecimalDigit);
        if (exponentEnd != exponent) {
            end = exponentEnd;
        }
    }
    return end;
}

// Converts the unsigned number at p of the given base; returns its end, p itself when there is no number.
template <int Base, bool Noting>
inline const char* ReadMagnitude(const char* p, double* value, JsonNumberForms* forms) {
    const char* const end = NumberEnd<Base, Noting>(p, forms);
    if (end == p) {
        return p;
    }
    constexpr auto format = Base == 10 ? std::chars_format::general : std::chars_format::hex;
    const std::from_chars_result result = std::from_chars(p, end, *value, format);
    if (result.ec == std::errc::result_out_of_range) {
        *value = IsOverflow(p, end, Base) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return end;
}

// The n-char-sequence of "nan(...)" selects the NaN's payload as the GNU C library reads it: the whole
// sequence must be a number in the notation of strtoull with base 0 (hexadecimal after "0x", octal after a
// leading 0, otherwise decimal; saturating at the largest value), whose low 51 bits become the payload below
// the quiet bit. Any other sequence leaves the default quiet NaN.
std::uint64_t NanPayload(const char* p, const char* end, bool* valid) {
    int base = 10;
    if (*p == '0' && end - p >= 2 && AsciiLower(p[1]) == 'x' && end - p >= 3 && Is(kHexDigit, p + 2)) {
        base = 16;
        p += 2;
    } else if (*p == '0') {
        base = 8;
    }
    std::uint64_t number = 0;
    bool saturated = false;
    for (; p < end; ++p) {
        const bool digit = base == 16 ? Is(kHexDigit, p) : (*p >= '0' && *p < '0' + base);
        if (!digit) {
            *valid = false;
            return 0;
        }
        const auto d = static_cast<std::uint64_t>(DigitValue(*p));
        if (number > (std::numeric_limits<std::uint64_t>::max() - d) / static_cast<std::uint64_t>(base)) {
            saturated = true;
        } else {
            number = number * static_cast<std::uint64_t>(base) + d;
        }
    }
    *valid = true;
    return saturated ? std::numeric_limits<std::uint64_t>::max() : number;
}

// p is at an 'i' or an 'n' (of either case). Returns the end of the word, or null when it is neither word.
const char* ReadSpecialWord(const char* p, double* value) {
    if (StartsWithWord(p, "inf")) {
        *value = std::numeric_limits<double>::infinity();
        return p + (StartsWithWord(p + 3, "inity") ? 8 : 3);
    }
    if (!StartsWithWord(p, "nan")) {
        return nullptr;
    }
    constexpr std::uint64_t kQuietNan = 0x7FF8'0000'0000'0000;
    constexpr std::uint64_t kPayloadMask = 0x0007'FFFF'FFFF'FFFF;
    std::uint64_t bits = kQuietNan;
    p += 3;
    if (*p == '(') {
        const char* sequenceEnd = SpanEnd(p + 1, kNanSequence);
        if (*sequenceEnd == ')') { // otherwise only "nan" is taken
            bool valid = false;
            const std::uint64_t payload = NanPayload(p + 1, sequenceEnd, &valid);
            if (valid) {
                bits |= payload & kPayloadMask;
            }
            p = sequenceEnd + 1;
        }
    }
    *value = std::bit_cast<double>(bits);
    return p;
}

template <bool Noting> const char* ReadNumber(const char* text, double* value, JsonNumberForms* forms) {
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) {
        ++p;
    }
    double magnitude = 0.0;
    const char* end = nullptr;
    if (*p == '0' && (p[1] == 'x' || p[1] == 'X')) {
        // "0x" with no hexadecimal digit after it is the number 0 followed by an 'x'.
        end = ReadMagnitude<16, Noting>(p + 2, &magnitude, forms);
        if (end == p + 2) {
            end = p + 1;
        } else {
            Note<Noting>(forms, JsonTolerance::Hexadecimal);
        }
    } else if (Is(kDecimalDigit, p) || *p == '.') {
        end = ReadMagnitude<10, Noting>(p, &magnitude, forms);
        if (end == p) { // a '.' without digit
            end = nullptr;
        } else if (*p == '0' && Is(kDecimalDigit, p + 1)) {
            Note<Noting>(forms, JsonTolerance::LeadingZeros);
        }
    } else if (AsciiLower(*p) == 'i' || AsciiLower(*p) == 'n') {
        end = ReadSpecialWord(p, &magnitude);
        if (end != nullptr) {
            Note<Noting>(forms, JsonTolerance::NumberWord);
        }
    }
    if (end == nullptr) {
        *value = 0.0;
        return text;
    }
    *value = negative ? -magnitude : magnitude;
    return end;
}

} // namespace

const char* JsonReadNumberNoting(const char* text, double* value, JsonNumberForms* forms) {
    *forms = 0;
    return ReadNumber<true>(text, value, forms);
}

} // namespace QEL::Json::detail

namespace QEL::Json {

const char* JsonReadNumber(const char* text, double* value) {
    return detail::ReadNumber<false>(text, value, nullptr);
}

} // namespace QEL::Json
