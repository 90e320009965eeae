// JsonFormatNumber against the C library's own "%.*g" (this process runs in the default "C" locale): random bit
// patterns of every magnitude, subnormals, and edge values, at the precisions the printer uses and at all others.
#include <json.h>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace QEL::Json {
namespace {

std::string Format(double value, int precision) {
    char buffer[kJsonNumberBufferSize];
    const int length = JsonFormatNumber(value, precision, buffer);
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

TEST(NumberFormatTest, LongestTextFitsTheBuffer) {
    // The longest %.17g text: sign, 17 digits, point, "e-308".
    const std::string text = Format(-2.2250738585072014e-308, 17);
    EXPECT_EQ(text, "-2.2250738585072014e-308");
    EXPECT_LT(text.size(), static_cast<std::size_t>(kJsonNumberBufferSize));
}

} // namespace
} // namespace QEL::Json
