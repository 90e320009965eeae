// The small rules on text that every layer shares: where a text may be cut, which blanks go, what a name
// keeps of broken UTF-8, and letter case.
#include "text/ascii_case.h"
#include "text/escaping.h"
#include "text/name_characters.h"
#include "text/trimming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

TEST(TextHelpers, CutsAndQuotesOnlyAtSequenceBoundaries) {
    struct CutCase {
        std::string text;
        std::size_t maxBytes;
        std::string quoted;
    };
    const std::vector<CutCase> cases = {
        {"", 4, "\"\""},
        {"abcd", 4, "\"abcd\""},
        {"abcde", 4, "\"abcd\"..."},
        {"ab\xC2\xB5m", 3, "\"ab\"..."},         // not inside the micro sign
        {"ab\xC2\xB5m", 4, "\"ab\xC2\xB5\"..."}, // after it
        {"\xE9\x8B\xBC\xE9\x8B\xBC", 5, "\"\xE9\x8B\xBC\"..."},
        {"a\nb", 2, "\"a\\n\"..."}, // escaped after the cut
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QuotedStart(c.text, c.maxBytes), c.quoted);
    }
}

TEST(TextHelpers, BlanksAndSpacesAreTrimmedApart) {
    EXPECT_EQ(TrimBlanks(" \tkg/m^3 \t"), "kg/m^3");
    EXPECT_EQ(TrimSpaces(" \tkg/m^3 \t"), "\tkg/m^3 \t");
    EXPECT_EQ(TrimSpaces("  7850  "), "7850");
    EXPECT_EQ(TrimBlanks(" \t "), "");
}

TEST(TextHelpers, ANameKeepsOneCharacterPerSequenceOrBrokenByte) {
    const auto keepLetters = [](char c) { return IsAsciiLetter(c); };
    EXPECT_EQ(ReplaceCharacters("St\xC3\xBC"
                                "ck",
                                keepLetters),
              "St_ck");
    EXPECT_EQ(ReplaceCharacters("a\xE2\x82"
                                "b",
                                keepLetters),
              "a__b"); // a lead without all its continuations
    EXPECT_EQ(ReplaceCharacters("a\x80\xFF"
                                "b",
                                keepLetters),
              "a__b");
    EXPECT_EQ(ReplaceCharacters("a1-b", keepLetters), "a__b");
}

TEST(TextHelpers, AsciiLettersAloneFoldTheirCase) {
    EXPECT_EQ(FoldAsciiCase("Density \xC3\x84"), "density \xC3\x84");
    EXPECT_TRUE(EqualsIgnoringAsciiCase("YOUNGS-Modulus", "youngs-modulus"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("density", "densit"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("@", "`")); // one apart from 'A' and 'a' but not letters
}

} // namespace
} // namespace QEL::Tool
