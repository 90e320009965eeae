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

TEST(TextHelpers, EachEscapingEscapesItsOwn) {
    struct EscapeCase {
        std::string text;
        std::string quoted;   // QuoteText
        std::string escaped;  // EscapedText
        std::string controls; // EscapedControls
    };
    const std::string rlo = "\xE2\x80\xAE"; // U+202E, right-to-left override
    const std::vector<EscapeCase> cases = {
        {"a\"b\\c", "\"a\\\"b\\\\c\"", "a\"b\\\\c", "a\"b\\c"},
        {"t\tn\n\x01\x7F\xC2\x9B", "\"t\\tn\\n\\u0001\\u007f\\u009b\"", "t\\tn\\n\\u0001\\u007f\\u009b",
         "t\tn\\n\\u0001\\u007f\\u009b"},
        {"txt." + rlo + "exe", "\"txt.\\u202eexe\"", "txt.\\u202eexe", "txt." + rlo + "exe"},
        {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9",
         "\"\\u202a\\u202b\\u202c\\u202d\\u2066\\u2067\\u2068\\u2069\"",
         "\\u202a\\u202b\\u202c\\u202d\\u2066\\u2067\\u2068\\u2069",
         "\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9"},
        // Their neighbours are no controls: U+2029, U+202F, U+2065, U+206A; and a cut sequence stays as it
        // is.
        {"\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xE2\x80",
         "\"\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xE2\x80\"",
         "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xE2\x80",
         "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xE2\x80"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QuoteText(c.text), c.quoted);
        EXPECT_EQ(EscapedText(c.text), c.escaped);
        EXPECT_EQ(EscapedControls(c.text), c.controls);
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
