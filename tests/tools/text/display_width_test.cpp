// The columns a text takes on a terminal: East Asian wide and fullwidth characters and emoji take two,
// combining marks none, everything else one, whatever the locale.
#include "text/display_width.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

TEST(DisplayWidth, CountsColumnsNotCodePoints) {
    struct WidthCase {
        std::string text;
        std::size_t width;
    };
    const std::vector<WidthCase> cases = {
        {"", 0},
        {"W/(m K)", 7},
        {"\xC2\xB5m/(m K)", 8}, // micro sign, two bytes
        {"\xC3\xA9", 1},        // é precomposed
        {"e\xCC\x81", 1},       // é as e and a combining acute accent
        {"\xE9\x8B\xBC", 2},    // 鋼
        {"Stahl \xE9\x8B\xBC", 8},
        {"\xED\x95\x9C", 2},                     // 한, a Hangul syllable
        {"\xEF\xBC\xA1", 2},                     // Ａ, fullwidth
        {"\xEF\xBD\xB6", 1},                     // ｶ, halfwidth katakana
        {"\xF0\x9F\x98\x80", 2},                 // 😀
        {"\xF0\xA0\x80\x80", 2},                 // U+20000, the first of plane 2
        {"\xE2\x88\x92", 1},                     // − minus sign: three bytes, one column
        {"\xE1\x84\x80\xE1\x85\xA0", 3},         // U+1100 (a wide Hangul initial), U+1160 (not wide)
        {"\xF0\x9F\x99\x8F\xF0\x9F\x99\x90", 3}, // U+1F64F (wide), U+1F650 (not)
        {"\xE2\x80\x8B", 0},                     // zero width space
        // What is not UTF-8 shows as one replacement character for each broken sequence.
        {"\xFF", 1},
        {"\xE9\x8Bx", 2}, // a cut 鋼, then x
        {"\x80\x80", 2},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DisplayWidth(c.text), c.width);
    }
}

} // namespace
} // namespace QEL::Tool
