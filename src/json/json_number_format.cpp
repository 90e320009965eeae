// Number formatting for the printer: printf's "%.<p>g" text, produced without consulting any locale, so that
// the printed JSON is the same whatever the process's global locale is and no other thread is affected by
// printing.
//
// Doubles of moderate magnitude, the numbers documents hold, take an exact path in 128-bit integers: the
// value m * 2^e is scaled by a power of ten into an integer of p digits, rounded half to even as printf
// rounds, and the digits are laid out by hand. Every other value goes to std::to_chars. The compiler's own
// 128-bit integer does the arithmetic where it has one; elsewhere, or with QEL_JSON_PORTABLE_INT128, a pair
// of 64-bit halves does it, just as exactly.
#include "json.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace QEL::Json::detail {
namespace {

#if defined(__SIZEOF_INT128__) && !defined(QEL_JSON_PORTABLE_INT128)
__extension__ typedef unsigned __int128 Uint128;
#else
// Unsigned 128-bit arithmetic modulo 2^128, with the operators the exact path uses.
class Uint128 {
  public:
    constexpr Uint128(std::uint64_t value = 0) : m_high(0), m_low(value) {}
    constexpr explicit operator std::uint64_t() const { return m_low; }

    friend constexpr bool operator==(Uint128 a, Uint128 b) {
        return a.m_high == b.m_high && a.m_low == b.m_low;
    }
    friend constexpr bool operator<(Uint128 a, Uint128 b) {
        return a.m_high != b.m_high ? a.m_high < b.m_high : a.m_low < b.m_low;
    }
    friend constexpr bool operator>(Uint128 a, Uint128 b) { return b < a; }
    friend constexpr bool operator<=(Uint128 a, Uint128 b) { return !(b < a); }
    friend constexpr bool operator>=(Uint128 a, Uint128 b) { return !(a < b); }

    friend constexpr Uint128 operator&(Uint128 a, Uint128 b) {
        return {a.m_high & b.m_high, a.m_low & b.m_low};
    }
    friend constexpr Uint128 operator-(Uint128 a, Uint128 b) {
        return {a.m_high - b.m_high - (a.m_low < b.m_low ? 1 : 0), a.m_low - b.m_low};
    }
    friend constexpr Uint128 operator<<(Uint128 a, int shift) {
        if (shift == 0) {
            return a;
        }
        if (shift >= 64) {
            return {a.m_low << (shift - 64), 0};
        }
        return {(a.m_high << shift) | (a.m_low >> (64 - shift)), a.m_low << shift};
    }
    friend constexpr Uint128 operator>>(Uint128 a, int shift) {
        if (shift == 0) {
            return a;
        }
        if (shift >= 64) {
            return {0, a.m_high >> (shift - 64)};
        }
        return {a.m_high >> shift, (a.m_low >> shift) | (a.m_high << (64 - shift))};
    }
    friend constexpr Uint128 operator*(Uint128 a, Uint128 b) {
        Uint128 product = MultiplyHalves(a.m_low, b.m_low);
        product.m_high += a.m_high * b.m_low + a.m_low * b.m_high;
        return product;
    }
    // Bit by bit from the dividend's leading bit; the exact path divides only a few times per number.
    friend constexpr Uint128 operator/(Uint128 dividend, Uint128 divisor) {
        Uint128 quotient;
        Uint128 remainder;
        for (int bit = dividend.BitWidth() - 1; bit >= 0; --bit) {
            const bool carry = (remainder.m_high >> 63) != 0;
            remainder = remainder << 1;
            remainder.m_low |= static_cast<std::uint64_t>(((dividend >> bit).m_low) & 1);
            if (carry || remainder >= divisor) {
                remainder = remainder - divisor;
                quotient = quotient | (Uint128(1) << bit);
            }
        }
        return quotient;
    }

  private:
    constexpr Uint128(std::uint64_t high, std::uint64_t low) : m_high(high), m_low(low) {}

    friend constexpr Uint128 operator|(Uint128 a, Uint128 b) {
        return {a.m_high | b.m_high, a.m_low | b.m_low};
    }

    constexpr int BitWidth() const {
        int width = 0;
        for (Uint128 rest = *this; !(rest == Uint128(0)); rest = rest >> 1) {
            ++width;
        }
        return width;
    }

    // The full 128-bit product of two 64-bit numbers, from four products of 32-bit halves.
    static constexpr Uint128 MultiplyHalves(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t mask = 0xFFFFFFFFu;
        const std::uint64_t lowLow = (a & mask) * (b & mask);
        const std::uint64_t highLow = (a >> 32) * (b & mask);
        const std::uint64_t lowHigh = (a & mask) * (b >> 32);
        const std::uint64_t highHigh = (a >> 32) * (b >> 32);
        const std::uint64_t middle = (lowLow >> 32) + (highLow & mask) + (lowHigh & mask);
        return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
                (middle << 32) | (lowLow & mask)};
    }

    std::uint64_t m_high;
    std::uint64_t m_low;
};
#endif

// Binary exponents (of the leading bit) that the exact path takes. Below the lower bound 5^(p-1-X) no longer
// fits 64 bits for p = 17; at the upper bound the value no longer fits 128 bits.
constexpr int kMinBinaryExponent = -36;
constexpr int kMaxBinaryExponent = 127;
constexpr int kMaxPrecision = 17;

template <class T, int Count> struct PowerTable { T value[Count]; };

template <class T, int Count> constexpr PowerTable<T, Count> MakePowers(T base) {
    PowerTable<T, Count> table{};
    table.value[0] = 1;
    for (int i = 1; i < Count; ++i) {
        table.value[i] = table.value[i - 1] * base;
    }
    return table;
}

// 5^27 is the largest power of five below 2^64; 10^38 the largest power of ten below 2^128.
constexpr int kPowersOf5Count = 28;
constexpr auto kPowersOf5 = MakePowers<std::uint64_t, kPowersOf5Count>(5);
constexpr auto kPowersOf10 = MakePowers<Uint128, 39>(10);

// floor(log10(2^b)), exact over the range the fast path takes (checked below).
constexpr int DecimalExponentOfPowerOf2(int b) { return (b * 78913) >> 18; }

constexpr bool DecimalExponentEstimateIsExact() {
    for (int b = kMinBinaryExponent; b <= kMaxBinaryExponent; ++b) {
        const int x = DecimalExponentOfPowerOf2(b);
        bool exact;
        if (b >= 0) {
            // 10^x <= 2^b < 10^(x+1), the upper test divided by ten so that it stays within 128 bits.
            const Uint128 power = static_cast<Uint128>(1) << b;
            exact = x >= 0 && kPowersOf10.value[x] <= power && power / 10 < kPowersOf10.value[x];
        } else {
            // The same with both sides inverted: 10^-(x+1) < 2^-b <= 10^-x.
            const Uint128 power = static_cast<Uint128>(1) << -b;
            exact = x < 0 && power <= kPowersOf10.value[-x] && kPowersOf10.value[-x - 1] < power;
        }
        if (!exact) {
            return false;
        }
    }
    return true;
}
static_assert(DecimalExponentEstimateIsExact());

// round(mantissa * 2^exponent / 10^divisorExponent), halves to even, for a result known to stay below 2^64:
// values of 10^(p-1) and more. Taking 2^divisorExponent off the binary exponent keeps the divisor within
// 64 bits where it can.
[[gnu::noinline]] std::uint64_t DivideAndRound(std::uint64_t mantissa, int exponent, int divisorExponent) {
    Uint128 numerator;
    Uint128 divisor;
    if (exponent >= divisorExponent && divisorExponent < kPowersOf5Count) {
        numerator = static_cast<Uint128>(mantissa) << (exponent - divisorExponent);
        divisor = kPowersOf5.value[divisorExponent];
    } else if (exponent >= 0) {
        numerator = static_cast<Uint128>(mantissa) << exponent;
        divisor = kPowersOf10.value[divisorExponent];
    } else {
        numerator = mantissa;
        divisor = kPowersOf10.value[divisorExponent] << -exponent;
    }
    const Uint128 quotient = numerator / divisor;
    const Uint128 twiceRemainder = (numerator - quotient * divisor) * 2;
    const bool up = twiceRemainder > divisor || (twiceRemainder == divisor && (quotient & 1) != 0);
    return static_cast<std::uint64_t>(quotient) + (up ? 1 : 0);
}

// round(mantissa * 2^exponent * 10^scale), halves to even, for a result known to stay below 2^64.
inline std::uint64_t ScaleAndRound(std::uint64_t mantissa, int exponent, int scale) {
    if (scale < 0) {
        return DivideAndRound(mantissa, exponent, -scale);
    }
    // 10^scale = 5^scale * 2^scale, the second factor joining the binary exponent.
    const Uint128 scaled = static_cast<Uint128>(mantissa) * kPowersOf5.value[scale];
    const int shift = exponent + scale;
    if (shift >= 0) {
        return static_cast<std::uint64_t>(scaled << shift);
    }
    const Uint128 quotient = scaled >> -shift;
    const Uint128 remainder = scaled - (quotient << -shift);
    const Uint128 half = static_cast<Uint128>(1) << (-shift - 1);
    const bool up = remainder > half || (remainder == half && (quotient & 1) != 0);
    return static_cast<std::uint64_t>(quotient) + (up ? 1 : 0);
}

constexpr auto kDigitPairs = [] {
    struct Table {
        char pairs[200];
    } table{};
    for (int i = 0; i < 100; ++i) {
        table.pairs[2 * i] = static_cast<char>('0' + i / 10);
        table.pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return table;
}();

inline void WriteDigitPair(std::uint32_t pair, char* out) {
    std::memcpy(out, kDigitPairs.pairs + 2 * pair, 2);
}

// The eight digits of value (below 10^8), leading zeros included.
inline void WriteEightDigits(std::uint32_t value, char* out) {
    const std::uint32_t high = value / 10000;
    const std::uint32_t low = value % 10000;
    WriteDigitPair(high / 100, out);
    WriteDigitPair(high % 100, out + 2);
    WriteDigitPair(low / 100, out + 4);
    WriteDigitPair(low % 100, out + 6);
}

// The exact "%.<precision>g" text of value, or -1 when value lies outside the range of the fast path. The
// text is laid out in scratch with copies of fixed widths, and scratch then goes to out whole.
int FormatExact(double value, int precision, char* out) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const int binaryExponent = biased - 1023;
    // Also rules out zero, subnormals, infinities and NaNs.
    if (binaryExponent < kMinBinaryExponent || binaryExponent > kMaxBinaryExponent) {
        return -1;
    }
    const std::uint64_t mantissa = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    const int exponent = binaryExponent - 52;

    // With 10^x <= value < 10^(x+1), scaling by 10^(p-1-x) gives p digits, or the p+1 digits of 10^p when the
    // value lies just below the next power of ten; then the decimal exponent is one more.
    int decimalExponent = DecimalExponentOfPowerOf2(binaryExponent);
    std::uint64_t digits = ScaleAndRound(mantissa, exponent, precision - 1 - decimalExponent);
    if (digits >= static_cast<std::uint64_t>(kPowersOf10.value[precision])) {
        ++decimalExponent;
        digits = ScaleAndRound(mantissa, exponent, precision - 1 - decimalExponent);
    }

    // Widened to 17 digits, so that one writer serves every precision; the zeros added are stripped with the
    // others, leaving at least one digit. The bytes after the 17 digits are there for the wide copies below.
    digits *= static_cast<std::uint64_t>(kPowersOf10.value[kMaxPrecision - precision]);
    char text[48] = {};
    const std::uint64_t high = digits / 100000000; // nine digits
    const auto low = static_cast<std::uint32_t>(digits - high * 100000000);
    text[0] = static_cast<char>('0' + high / 100000000);
    WriteEightDigits(static_cast<std::uint32_t>(high % 100000000), text + 1);
    WriteEightDigits(low, text + 9);
    int count = precision;
    while (count > 1 && text[count - 1] == '0') {
        --count;
    }

    char scratch[kJsonNumberBufferSize + 32];
    int length = 0;
    if ((bits >> 63) != 0) {
        scratch[length++] = '-';
    }
    if (decimalExponent >= -4 && decimalExponent < precision) {
        if (decimalExponent >= 0) {
            // The integer digits (stripped zeros among them are still in text), then the fraction if any.
            const int integerDigits = decimalExponent + 1;
            std::memcpy(scratch + length, text, 24);
            if (count <= integerDigits) {
                length += integerDigits;
            } else {
                scratch[length + integerDigits] = '.';
                std::memcpy(scratch + length + integerDigits + 1, text + integerDigits, 16);
                length += count + 1;
            }
        } else {
            const int zeros = -decimalExponent - 1;
            std::memcpy(scratch + length, "0.000", 5);
            std::memcpy(scratch + length + 2 + zeros, text, 24);
            length += 2 + zeros + count;
        }
    } else {
        scratch[length] = text[0];
        scratch[length + 1] = '.';
        std::memcpy(scratch + length + 2, text + 1, 16);
        length += count > 1 ? count + 1 : 1;
        scratch[length] = 'e';
        int magnitude = decimalExponent;
        scratch[length + 1] = magnitude < 0 ? '-' : '+';
        magnitude = magnitude < 0 ? -magnitude : magnitude;
        // Within the fast path's range the exponent has two digits.
        WriteDigitPair(static_cast<std::uint32_t>(magnitude), scratch + length + 2);
        length += 4;
    }
    std::memcpy(out, scratch, kJsonNumberBufferSize);
    return length;
}

} // namespace

int JsonFormatNumber(double value, int precision, char* buffer) {
    if (precision >= 1 && precision <= kMaxPrecision) {
        const int length = FormatExact(value, precision, buffer);
        if (length >= 0) {
            return length;
        }
    }
    // std::to_chars in the general format with a precision is defined to give exactly what printf's %.*g
    // gives in the C locale: '.' as decimal point, no grouping, lower-case 'e', at least two exponent digits.
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + kJsonNumberBufferSize, value, std::chars_format::general, precision);
    if (result.ec != std::errc()) {
        return 0; // only a precision far beyond 17 can need more room than the buffer has
    }
    return static_cast<int>(result.ptr - buffer);
}

int JsonFormatInteger(std::int32_t value, bool negative, char* out) {
    std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    char digits[10];
    char* const end = digits + sizeof digits;
    char* first = end;
    while (magnitude >= 100) {
        first -= 2;
        WriteDigitPair(magnitude % 100, first);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        first -= 2;
        WriteDigitPair(magnitude, first);
    } else {
        *--first = static_cast<char>('0' + magnitude);
    }
    int length = 0;
    if (negative) {
        out[length++] = '-';
    }
    std::memcpy(out + length, first, static_cast<std::size_t>(end - first));
    return length + static_cast<int>(end - first);
}

} // namespace QEL::Json::detail
