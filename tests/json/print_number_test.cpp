// Printer output for numbers: the worked values, nodes whose two views disagree, non-finite values, and the
// proof over edge values and random bit patterns that every finite double prints as %.17g and reads back to
// its bits.
#include "number_samples.h"
#include "printed_text.h"

#include <json.h>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace QEL::Json {
namespace {

using Testing::Print;

// A number node as JsonCreateNumber makes it, without an allocation.
JsonNode NumberNode(double value) {
    JsonNode node{};
    node.m_type = JsonType::Number;
    node.m_valueDouble = value;
    node.m_valueInt = JsonIntView(value);
    return node;
}

std::string PrintValue(double value) {
    const JsonNode node = NumberNode(value);
    return Print(&node);
}

std::string PercentG17(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

TEST(PrintNumberTest, WorkedValues) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {-5, "-5"},
        {7850, "7850"},
        {999999, "999999"},
        {1000000, "1000000"},
        {1234567, "1234567"},
        {2147483647, "2147483647"},
        {-2147483648.0, "-2147483648"},
        {2147483648.0, "2147483648"},
        {-2147483649.0, "-2147483649"},
        {2.1e11, "210000000000"},
        {1e16, "10000000000000000"},
        {1e17, "1e+17"},
        {1e20, "1e+20"},
        {0.5, "0.5"},
        {-3.75, "-3.75"},
        {0.1, "0.10000000000000001"},
        {0.3, "0.29999999999999999"},
        {16.2, "16.199999999999999"},
        {1.2e-5, "1.2e-05"},
        {1e-7, "9.9999999999999995e-08"},
        {999999.5, "999999.5"},
        {2147483647.5, "2147483647.5"},
        // Values that once passed a tolerant whole-number test now keep all their digits.
        {-0.0, "-0"},
        {1e-20, "9.9999999999999995e-21"},
        {1.0000000000000002, "1.0000000000000002"},
        {0.99999999999999989, "0.99999999999999989"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {-4.9406564584124654e-324, "-4.9406564584124654e-324"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintValue(c.value), c.expected) << PercentG17(c.value);
    }
}

TEST(PrintNumberTest, ViewsSetApart) {
    const struct {
        std::int32_t valueInt;
        double valueDouble;
        const char* expected;
    } cases[] = {
        {2, 2.5, "2.5"},
        {7, 7.0, "7"},
        {0, 3.0, "3"}, // the whole-number form needs the views to agree; the other form gives the same text
        {5, 1234567.0, "1234567"},
        {1, 1.0000000000000002, "1.0000000000000002"},
        {0, -0.0, "-0"},
        {INT32_MIN, 3e10, "30000000000"},
    };
    for (const auto& c : cases) {
        JsonNode node{};
        node.m_type = JsonType::Number;
        node.m_valueInt = c.valueInt;
        node.m_valueDouble = c.valueDouble;
        EXPECT_EQ(Print(&node), c.expected) << c.valueInt << " / " << PercentG17(c.valueDouble);
    }
}

TEST(PrintNumberTest, NonFiniteIsNull) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double value : {inf, -inf, nan, -nan}) {
        EXPECT_EQ(PrintValue(value), "null") << value;
    }
    JsonNode* list = JsonCreateArray();
    JsonAddItemToArray(list, JsonCreateNumber(inf));
    JsonAddItemToArray(list, JsonCreateNumber(1));
    JsonAddItemToArray(list, JsonCreateNumber(nan));
    EXPECT_EQ(Print(list), "[null,1,null]");
    JsonDelete(list);
}

// Checks that value prints as %.17g (for a whole number in the 32-bit range that is its plain digits) and
// that the text reads back, the whole of it, to the very same bits.
void ExpectExactText(double value) {
    const std::string text = PrintValue(value);
    ASSERT_EQ(text, PercentG17(value)) << "bits " << std::hex << std::bit_cast<std::uint64_t>(value);
    double back = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
}

TEST(PrintNumberTest, EdgeValuesPrintExactlyAndReadBack) {
    for (const double value : Testing::EdgeDoubles()) {
        ASSERT_NO_FATAL_FAILURE(ExpectExactText(value));
    }
}

TEST(PrintNumberTest, RandomValuesPrintExactlyAndReadBack) {
    Testing::RandomDoubles random(0x5eed);
    for (int i = 0; i < 200000; ++i) {
        ASSERT_NO_FATAL_FAILURE(ExpectExactText(random.Next()));
    }
}

} // namespace
} // namespace QEL::Json
