// Exported numbers: 15 significant digits, then the shortest form of that with a plain exponent; within a
// field's width, the most significant digits that fit.
#include "numbers/rounded_numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace QEL::Tool {
namespace {

TEST(RoundedNumbers, FifteenDigitsThenShortestWithAPlainExponent) {
    const std::vector<std::pair<double, std::string>> cases = {
        {6.111111111111111e-06, "6.11111111111111e-6"},
        {2809.9999999999995, "2810"},
        {0.30000000000000004, "0.3"},
        {1.7999999999999998, "1.8"},
        {2.1e11, "2.1e11"},
        {1e300, "1e300"},
        {-7.85e-9, "-7.85e-9"},
        {-0.0, "-0"},
        {0.0, "0"},
        {123456789012345678.0, "123456789012346000"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e308"}, // rounding up would overflow
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatRounded(value), text) << value;
    }
}

TEST(RoundedNumbers, WithinAWidthTheMostSignificantDigitsThatFit) {
    EXPECT_EQ(FormatRoundedWithin(-1.2345678901234567e-100, 20), "-1.234567890123e-100");
    EXPECT_EQ(FormatRoundedWithin(-0.99999999999999994e-100, 20), "-1e-100"); // rounding carries
    EXPECT_EQ(FormatRoundedWithin(6.111111111111111e-06, 20), "6.11111111111111e-6");
    EXPECT_EQ(FormatRoundedWithin(std::numeric_limits<double>::lowest(), 8), "-1.7e308");
    // Whatever the value, the text fits and reads back near it.
    for (int exponent = -320; exponent <= 308; exponent += 7) {
        const double value = -1.2345678901234567 * std::pow(10.0, exponent);
        const std::string text = FormatRoundedWithin(value, 20);
        EXPECT_LE(text.size(), 20u) << text;
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_NEAR(back / value, 1.0, exponent < -300 ? 1e-3 : 1e-12) << text;
    }
}

} // namespace
} // namespace QEL::Tool
