// JsonFormatNumber against the C library's own "%.*g" (this process runs in the default "C" locale): random
// bit patterns of every magnitude, subnormals, and edge values, at the precisions the printer uses and at all
// others, and the edges of the formatter's exact integer path.
#include <json.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace QEL::Json {
namespace {

std::string Format(double value, int precision) {
    char buffer[detail::kJsonNumberBufferSize];
    const int length = detail::JsonFormatNumber(value, precision, buffer);
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::string Printf(double value, int precision) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    return buffer;
}

void ExpectAsPrintf(double value, int precision) {
    ASSERT_EQ(Format(value, precision), Printf(value, precision))
        << "precision " << precision << ", bits " << std::hex << std::bit_cast<std::uint64_t>(value);
}

TEST(NumberFormatTest, EdgeValuesAtEveryPrecision) {
    using limits = std::numeric_limits<double>;
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -5.0,
                             0.5,
                             0.1,
                             16.2,
                             1.2e-5,
                             1e-7,
                             9.9999949999999999e-5, // rounds up across the positional / exponent boundary
                             999999.5,
                             9999995.0,
                             123456789012345678.0,
                             2147483648.0,
                             1e16,
                             1e17,
                             1e-20,
                             limits::min(),
                             limits::max(),
                             limits::lowest(),
                             limits::denorm_min(),
                             std::nextafter(limits::min(), 0.0),
                             limits::epsilon(),
                             limits::infinity(),
                             -limits::infinity()};
    for (const double value : values) {
        for (int precision = 1; precision <= 17; ++precision) {
            ExpectAsPrintf(value, precision);
        }
    }
}

TEST(NumberFormatTest, RandomBitPatternsAtPrecisions6And17) {
    std::mt19937_64 random(77);
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t bits = random();
        if (i % 8 == 0) {
            bits &= 0x800FFFFFFFFFFFFFull; // a subnormal (or zero) of either sign
        }
        const double value = std::bit_cast<double>(bits);
        if (std::isnan(value)) {
            continue; // the sign and payload of a NaN are not part of the contract
        }
        ExpectAsPrintf(value, 6);
        ExpectAsPrintf(value, 17);
    }
}

// The formatter takes an exact integer path for doubles whose leading bit has a weight from 2^-36 up to
// 2^127, and std::to_chars for the rest. These cases press on the edges of that path: its two bounds, the
// decimal exponents where the notation switches, halfway cases that must round to even, and values that round
// up to the next power of ten.

constexpr int kLowestExactBit = -36;
constexpr int kHighestExactBit = 127;

void ExpectAsPrintfAtEveryPrecision(double value) {
    for (int precision = 1; precision <= 17; ++precision) {
        ExpectAsPrintf(value, precision);
        ExpectAsPrintf(-value, precision);
    }
}

// The value and the count doubles on each side of it.
void ExpectNeighboursAsPrintf(double value, int count) {
    double below = value;
    double above = value;
    ExpectAsPrintfAtEveryPrecision(value);
    for (int i = 0; i < count; ++i) {
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, std::numeric_limits<double>::infinity());
        ExpectAsPrintfAtEveryPrecision(below);
        ExpectAsPrintfAtEveryPrecision(above);
    }
}

TEST(NumberFormatExactPathTest, BoundsOfThePathAndNotationSwitches) {
    const double edges[] = {
        std::ldexp(1.0, kLowestExactBit),      // lowest value of the path; the double below it is outside
        std::ldexp(1.0, kHighestExactBit + 1), // 2^128, first value outside; the double below it is inside
        std::ldexp(1.0, kHighestExactBit),
        1e-11, // from here on 17 digits need the largest power of five
        1e-10,
        1e-5, // the positional form starts at an exponent of -4
        1e-4,
        1e6, // the exponent form starts at an exponent of 6 for 6 digits
        1e7,
        1e15, // the widest positional texts for 17 digits, then the exponent form
        1e16,
        1e17,
        1e22, // the largest power of ten that is a double exactly, and the first that is not
        1e23,
        1e38,
        3.4e38,
        std::ldexp(1.0, 52), // whole doubles from here on, then odd integers no longer exist
        std::ldexp(1.0, 53),
        0.1,
        0.5,
        1.0,
    };
    for (const double edge : edges) {
        ExpectNeighboursAsPrintf(edge, 64);
    }
}

TEST(NumberFormatExactPathTest, PowersOfTwoAndTenWithTheirNeighbours) {
    for (int exponent = kLowestExactBit - 8; exponent <= kHighestExactBit + 8; ++exponent) {
        ExpectNeighboursAsPrintf(std::ldexp(1.0, exponent), 3);
    }
    for (int exponent = -15; exponent <= 40; ++exponent) {
        char text[16];
        std::snprintf(text, sizeof text, "1e%d", exponent);
        ExpectNeighboursAsPrintf(std::strtod(text, nullptr), 3);
    }
}

// The significant digits of value's exact decimal expansion, as many as it has (up to 60).
std::string ExactDigits(double value) {
    char text[128];
    std::snprintf(text, sizeof text, "%.60e", value);
    std::string digits;
    for (const char* c = text; *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') {
            digits += *c;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    return digits;
}

TEST(NumberFormatExactPathTest, HalfwayCasesRoundToEven) {
    // A double whose exact expansion has precision + 1 significant digits ending in 5 lies exactly halfway
    // between two texts of that precision. Such doubles are k * 2^-j with k odd and k * 5^j of precision + 1
    // digits (fractions), or d * 2^q with d ending in 5 and d * 5^q = d * 10^q / 2^q of precision + 1 digits.
    constexpr double kLargestExactInteger = 9007199254740991.0; // 2^53 - 1
    constexpr int kCasesPerPrecision = 2000;
    std::mt19937_64 random(2024);
    for (int precision = 1; precision <= 17; ++precision) {
        const double low = std::pow(10.0, precision);                      // precision + 1 digits from here
        const double high = low * 10;                                      // up to here
        const int maxJ = static_cast<int>(std::log(high) / std::log(5.0)); // 5^j below high
        int halfway = 0;
        for (int round = 0; round < 100 * kCasesPerPrecision && halfway < kCasesPerPrecision; ++round) {
            double value;
            if (round % 2 == 0) {
                const int j = 1 + static_cast<int>(random() % static_cast<unsigned>(maxJ));
                const double fivePower = std::pow(5.0, j);
                const double kLow = std::ceil(low / fivePower);
                const double kHigh = std::min(std::floor((high - 1) / fivePower), kLargestExactInteger);
                if (kLow > kHigh) {
                    continue;
                }
                auto k = static_cast<std::uint64_t>(kLow) +
                         random() % (static_cast<std::uint64_t>(kHigh - kLow) + 1);
                k |= 1;
                value = std::ldexp(static_cast<double>(k), -j);
            } else {
                const int q = static_cast<int>(random() % 30);
                const double fivePower = std::pow(5.0, q);
                const double dHigh = std::min(high - 1, kLargestExactInteger / fivePower);
                if (dHigh < low) {
                    continue;
                }
                auto d = static_cast<std::uint64_t>(low) +
                         random() % (static_cast<std::uint64_t>(dHigh - low) + 1);
                d = d - d % 10 + 5;
                value = std::ldexp(static_cast<double>(d) * fivePower, q);
            }
            // The bounds above are approximate at their ends; only true halfway cases count.
            const std::string digits = ExactDigits(value);
            if (digits.size() != static_cast<std::size_t>(precision) + 1 || digits.back() != '5') {
                continue;
            }
            ++halfway;
            ExpectAsPrintf(value, precision);
            ExpectAsPrintf(-value, precision);
        }
        EXPECT_EQ(halfway, kCasesPerPrecision) << "too few halfway cases made at precision " << precision;
    }
}

TEST(NumberFormatExactPathTest, RandomValuesAcrossThePath) {
    std::mt19937_64 random(4711);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 400000; ++i) {
        double value;
        if (i % 4 == 3) {
            // Short decimals, the kind documents hold: few digits, so trailing zeros are stripped.
            value = std::round(unit(random) * 1e7) / std::pow(10.0, static_cast<int>(random() % 12));
        } else {
            // Any mantissa with a leading bit inside the path, a few of them just outside.
            const int span = kHighestExactBit - kLowestExactBit + 5;
            const int exponent = kLowestExactBit - 2 + static_cast<int>(random() % span);
            const std::uint64_t bits =
                (random() & 0x800FFFFFFFFFFFFFull) | (static_cast<std::uint64_t>(exponent + 1023) << 52);
            value = std::bit_cast<double>(bits);
        }
        ExpectAsPrintf(value, 17);
        ExpectAsPrintf(value, 6);
        ExpectAsPrintf(value, 1 + static_cast<int>(random() % 17));
    }
}

TEST(NumberFormatTest, LongestTextFitsTheBuffer) {
    // The longest %.17g text: sign, 17 digits, point, "e-308".
    const std::string text = Format(-2.2250738585072014e-308, 17);
    EXPECT_EQ(text, "-2.2250738585072014e-308");
    EXPECT_LT(text.size(), static_cast<std::size_t>(detail::kJsonNumberBufferSize));
}

} // namespace
} // namespace QEL::Json
