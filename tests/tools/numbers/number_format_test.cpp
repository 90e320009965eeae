// How converted values are printed: at most 15 significant digits, so that the noise of the conversion's
// last binary digit does not show, in the shortest text that reads back as the rounded value.
#include "numbers/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

TEST(FormatConverted, RoundsToFifteenDigitsInShortestForm) {
    struct Case {
        double value;
        std::string text;
    };
    const std::vector<Case> cases = {
        {2809.9999999999995, "2810"}, // 2.81 g/cm^3 in kg/m^3
        {1.7999999999999998, "1.8"},  // 1/degF in 1/K
        {0.7000000000000001, "0.7"},  // 70 %
        {-7849.999999999999, "-7850"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"}, // 15 digits stay
        {1234567890123456.0, "1234567890123460"},
        {2.1e11, "2.1e+11"},
        {1.2e-5, "1.2e-05"},
        {1e300, "1e+300"},
        {0.0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        // Rounded up it would be beyond the doubles, so the value keeps its own shortest form.
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {-std::numeric_limits<double>::max(), "-1.7976931348623157e+308"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatConverted(c.value), c.text) << FormatShortest(c.value);
    }
}

// A finding's percentage and modulus read as printf's "%.4g" writes them in the C locale, which is the
// oracle.
TEST(FormatSignificant, WritesWhatPrintfWritesInTheCLocale) {
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    const std::vector<double> values = {12.345,     0.05,    7.5,
                                        123456.0,   1e-7,    80769230769.23077,
                                        99.99999,   1000.0,  -0.0,
                                        0.0,        1.5e300, 2.5,
                                        0.00012345, 5e-324,  std::numeric_limits<double>::max()};
    for (const double value : values) {
        for (const int digits : {1, 4, 12, 15}) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.*g", digits, value);
            EXPECT_EQ(FormatSignificant(value, digits), expected) << digits;
        }
    }
    EXPECT_EQ(RoundedToSignificant(2809.9999999999995, 15), 2810.0);
    EXPECT_EQ(RoundedToSignificant(std::numeric_limits<double>::max(), 15), std::nullopt);
    EXPECT_EQ(RoundedToSignificant(std::numeric_limits<double>::max(), 12), 1.79769313486e308);
}

} // namespace
} // namespace QEL::Tool
