// Printing and parsing together: every finite double printed by the library parses back to the same bits,
// alone and as an element among others, and a printed tree of numbers parses to an equal tree.
#include "number_samples.h"

#include <json.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace QEL::Json {
namespace {

// Prints value as a number node, parses the text back and checks the bits and the integer view.
void ExpectRoundTrip(double value) {
    // The node lives on the stack and is value-initialised, so the fields not set below are zero
    // or null. It is only printed; JsonDelete is kept for the parsed tree.
    JsonNode node{};
    node.m_type = JsonType::Number;
    node.m_valueDouble = value;
    node.m_valueInt = JsonIntView(value);
    char* text = JsonPrintUnformatted(&node);
    ASSERT_NE(text, nullptr);
    JsonNode* back = JsonParse(text);
    ASSERT_NE(back, nullptr) << text;
    EXPECT_EQ(back->m_type, JsonType::Number) << text;
    // Comparing bits rather than values tells -0.0 from 0.0, which == would treat as equal.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back->m_valueDouble), std::bit_cast<std::uint64_t>(value)) << text;
    EXPECT_EQ(back->m_valueInt, node.m_valueInt) << text;
    JsonDelete(back);
    JsonFree(text);
}

TEST(NumberRoundTripTest, EdgeValues) {
    for (const double value : Testing::EdgeDoubles()) {
        // An ASSERT inside the helper returns only from the helper, so this wrapper is what ends
        // the test on a fatal failure. The HasFailure check does the same for the EXPECT lines,
        // stopping at the first bad value.
        ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(value));
        if (HasFailure()) {
            return;
        }
    }
}

TEST(NumberRoundTripTest, RandomValues) {
    constexpr int kCount = 400000;
    // The fixed seed gives the same draws on each run, so a failing value can be reproduced.
    Testing::RandomDoubles random(20240612);
    for (int i = 0; i < kCount; ++i) {
        ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(random.Next()));
        if (HasFailure()) {
            return;
        }
    }
}

TEST(NumberRoundTripTest, NonFiniteReadsBackAsNull) {
    JsonNode* list = JsonCreateArray();
    JsonAddItemToArray(list, JsonCreateNumber(std::numeric_limits<double>::infinity()));
    // The negated NaN checks that a sign does not reach the text: both elements must print as
    // plain null.
    JsonAddItemToArray(list, JsonCreateNumber(-std::numeric_limits<double>::quiet_NaN()));
    char* text = JsonPrintUnformatted(list);
    ASSERT_STREQ(text, "[null,null]");
    JsonNode* back = JsonParse(text);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(JsonGetArraySize(back), 2);
    EXPECT_EQ(JsonGetArrayItem(back, 0)->m_type, JsonType::Null);
    EXPECT_EQ(JsonGetArrayItem(back, 1)->m_type, JsonType::Null);
    JsonDelete(back);
    JsonFree(text);
    JsonDelete(list);
}

TEST(NumberRoundTripTest, ArrayOfNumbersParsesToTheSameValues) {
    Testing::RandomDoubles random(99);
    JsonNode* list = JsonCreateArray();
    // Null for the first append, when the list is still empty; after that, each call's result is
    // handed to the next.
    JsonNode* tail = nullptr;
    // 2791 edge values in both signs make 5582; with the 2000 random ones the array holds 7582
    // numbers.
    std::vector<double> values = Testing::EdgeDoubles();
    for (int i = 0; i < 2000; ++i) {
        values.push_back(random.Next());
    }
    for (const double value : values) {
        tail = JsonAddItemToArrayAfter(list, tail, JsonCreateNumber(value));
    }
    char* text = JsonPrintUnformatted(list);
    ASSERT_NE(text, nullptr);
    JsonNode* back = JsonParse(text);
    ASSERT_NE(back, nullptr);
    // Equal sizes must be established first, because the loop below indexes values by the position
    // of the parsed element.
    ASSERT_EQ(JsonGetArraySize(back), static_cast<std::int32_t>(values.size()));
    std::size_t i = 0;
    for (const JsonNode* element = back->m_child; element != nullptr; element = element->m_next, ++i) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(element->m_valueDouble),
                  std::bit_cast<std::uint64_t>(values[i]))
            << "element " << i;
    }
    // Printing the parsed tree must give the same text, which also covers the separators and
    // brackets around the numbers.
    char* again = JsonPrintUnformatted(back);
    EXPECT_STREQ(again, text);
    JsonFree(again);
    JsonFree(text);
    JsonDelete(back);
    JsonDelete(list);
}

} // namespace
} // namespace QEL::Json
