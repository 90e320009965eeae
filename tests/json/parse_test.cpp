// Parser behaviour: the trees it builds, what it tolerates, where it reports each kind of fault, the number
// forms it takes, and the decoding of escapes, code points and surrogate pairs.
#include "parsed_tree_text.h"

#include <json.h>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace QEL::Json {
namespace {

using Testing::ParsedRootText;
using Testing::QuotedBytes;

// Feeds texts to the parser and compares the outcome with tables written by hand. Most tables go
// through ParseText, which runs JsonParseWithEnd and JsonParse on the same text and turns the
// result into a tree text and two byte offsets; the number and string tables read the node's
// fields instead. The error position belongs to the latest parse, so it has to be read before
// another parse starts. Whoever parses also deletes the tree, after the last use of its text. The
// closing tests replace tables with exhaustive loops over code points and with random texts.
struct ParsedText {
    std::string tree;       // ParsedRootText, or "<no tree>"
    std::ptrdiff_t end;     // where JsonParseWithEnd stopped, -1 when it gave null
    std::ptrdiff_t errorAt; // JsonGetErrorPtr after the parse, -1 when null
};

ParsedText ParseText(const char* text) {
    // If a parse left this untouched, the offset would come out as 0, which differs from the -1
    // that the failure table expects.
    const char* end = text; // must be overwritten
    JsonNode* root = JsonParseWithEnd(text, &end);
    // Taken before the second parse below, which sets the position anew.
    const char* error = JsonGetErrorPtr();
    // Pointers into the text become offsets, so tables can state them as numbers. Null becomes -1,
    // a value no position inside the text can have. The tree is rendered here because the root is
    // deleted next; a null root is rendered too, as "<no tree>".
    ParsedText result{ParsedRootText(root), end != nullptr ? end - text : -1,
                      error != nullptr ? error - text : -1};
    JsonDelete(root);

    // JsonParse must agree with JsonParseWithEnd.
    JsonNode* again = JsonParse(text);
    EXPECT_EQ(ParsedRootText(again), result.tree) << "JsonParse differs for " << QuotedBytes(text);
    // Both parses read the same buffer, so the raw pointers can be compared, null included.
    EXPECT_EQ(JsonGetErrorPtr(), error) << "JsonParse differs for " << QuotedBytes(text);
    JsonDelete(again);
    return result;
}

// The end is the offset just past the value, not the length of the text: "[1] x" ends at 3. The
// parser sees the text up to its first NUL.
struct TreeCase {
    const char* description;
    const char* text;
    const char* tree;
    std::ptrdiff_t end;
};

// Uses EXPECT throughout, so one wrong case does not hide the ones after it.
void ExpectTrees(const TreeCase* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const TreeCase& c = cases[i];
        const ParsedText parsed = ParseText(c.text);
        EXPECT_EQ(parsed.tree, c.tree) << c.description << ": " << QuotedBytes(c.text);
        EXPECT_EQ(parsed.end, c.end) << c.description << ": " << QuotedBytes(c.text);
        EXPECT_EQ(parsed.errorAt, -1)
            << c.description << ": a successful parse leaves the error position null";
    }
}

TEST(Parse, BuildsTreesOfEveryType) {
    const TreeCase cases[] = {
        {"null", "null", "null", 4},
        {"false", "false", "false", 5},
        {"true carries 1", "true", "true", 4},
        {"string", "\"abc\"", "\"abc\"", 5},
        {"empty string", "\"\"", "\"\"", 2},
        {"number", "12.5", "12.5", 4},
        {"empty array", "[]", "[]", 2},
        {"empty array with space", "[ ]", "[]", 3},
        {"empty object", "{}", "{}", 2},
        {"empty object with space", "{ }", "{}", 3},
        {"array of every type", "[null,false,true,1,\"s\",[],{}]", "[null,false,true,1,\"s\",[],{}]", 29},
        {"object of every type",
         "{\"n\":null,\"f\":false,\"t\":true,\"x\":-1,\"s\":\"v\",\"a\":[1],\"o\":{\"k\":2}}",
         "{\"n\":null,\"f\":false,\"t\":true,\"x\":-1,\"s\":\"v\",\"a\":[1],\"o\":{\"k\":2}}", 64},
        {"member names are decoded like values", "{\"k\\u0041\\n\":1}", "{\"kA\\x0A\":1}", 15},
        {"empty member name", "{\"\":0}", "{\"\":0}", 6},
        {"repeated names stay, in order", "{\"a\":1,\"A\":2,\"a\":3}", "{\"a\":1,\"A\":2,\"a\":3}", 19},
        {"nesting", "{\"a\":[1,{\"b\":[[]]}],\"c\":\"d\"}", "{\"a\":[1,{\"b\":[[]]}],\"c\":\"d\"}", 28},
        {"whitespace around every token", " {\t\"a\" :\n[ 1 ,\r2 ] , \"b\" : { } } ",
         "{\"a\":[1,2],\"b\":{}}", 32},
    };
    ExpectTrees(cases, std::size(cases));
}

// At the top level the parse stops after the value and leaves the rest unread, which is why
// "nullx" succeeds with end 4. The same word inside an array is a fault at the 'x', as the failure
// table shows. A lone minus gives 0 but consumes nothing, so its end is 0.
TEST(Parse, ToleratesWhatStrictJsonRefuses) {
    // Some literals are split after a \x escape because such an escape takes every hexadecimal
    // digit that follows: "\x1f" and "1" written together would be one escape instead of byte 0x1F
    // and a '1'.
    const TreeCase cases[] = {
        {"bytes after the top-level value", "[1] x", "[1]", 3},
        {"a second closing bracket", "[1]]", "[1]", 3},
        {"a second value", "1 2", "1", 1},
        {"null followed by a letter at the top level", "nullx", "null", 4},
        {"false followed by a letter", "falsey", "false", 5},
        {"true followed by a digit", "true1", "true", 4},
        {"every byte from 1 to 32 is whitespace",
         "\x01[\x02\x1f"
         "1\x0b,\x0c\x20"
         "2\x10]",
         "[1,2]", 12},
        {"a lone minus at the top level is 0", "-", "0", 0},
        {"a minus before a letter at the top level", "-x", "0", 0},
        {"leading zeros", "007", "7", 3},
        {"hexadecimal", "0x1A", "26", 4},
        {"two exponent signs end a hexadecimal number before its exponent", "0x1p+-2", "1", 3},
        {"a point without digits after it", "[1.]", "[1]", 4},
        {"infinity word after a minus", "[-Infinity]", "[-inf]", 11},
        {"NaN word after a minus", "[-nan]", "[-nan]", 6},
        {"infinity word without a minus", "[inf,Infinity]", "[inf,inf]", 14},
        {"NaN word without a minus", "{\"v\":nan}", "{\"v\":nan}", 9},
        {"a number word followed by a letter at the top level", "nanx", "nan", 3},
        {"raw control bytes and high bytes in strings", "\"\x01\x1f\x7f\xc3\xa9\xff\"",
         "\"\\x01\\x1F\\x7F\\xC3\\xA9\\xFF\"", 8},
        {"backslash before any byte gives the byte", "\"\\q\\U\\'\\a\"", "\"qU'a\"", 10},
        {"unterminated string at the top level", "\"abc", "\"abc\"", 4},
        {"backslash at the very end of the text", "\"ab\\", "\"ab\"", 4},
        {"text ends at an embedded NUL", "\"ab\0cd\"", "\"ab\"", 3},
        {"repeated member names", "{\"a\":1,\"a\":2}", "{\"a\":1,\"a\":2}", 13},
    };
    ExpectTrees(cases, std::size(cases));
}

// The offset may equal the length of the text, which means the fault lies at the terminating NUL:
// "[" fails at 1, where a value should begin.
struct FailureCase {
    const char* description;
    const char* text;
    std::ptrdiff_t errorAt;
};

// White space is skipped before the fault is placed, so "[1 2]" fails at 3, on the '2', not at the
// blank. A number ends where its form ends and the next byte is the fault: in "[1.5.3]" the value
// 1.5 covers offsets 1 to 3 and the second point fails at 4. A lone minus, which is 0 at the top
// level, fails inside an array at the minus itself.
TEST(Parse, ReportsEachFaultAtItsByte) {
    const FailureCase cases[] = {
        // A value that begins with a byte that starts none.
        {"empty text", "", 0},
        {"whitespace only", " \t\r\n", 4},
        {"letter", "x", 0},
        {"single quote", "'a'", 0},
        {"plus sign", "+1", 0},
        {"point", ".5", 0},
        {"plus sign in an array", "[+1]", 1},
        {"incomplete word", "tru", 0},
        {"n alone", "n", 0},
        {"incomplete null", "nul", 0},
        {"null in capitals is no number word", "NULL", 0},
        {"a word that only begins like inf", "inx", 0},
        {"i alone", "i", 0},
        {"incomplete null in an array", "[nul]", 1},
        {"capitalised null in an object", "{\"a\":Null}", 5},
        {"incomplete word in an array", "[fals]", 1},
        {"no-break space before a value",
         "\xa0"
         "1",
         0},
        {"no-break space inside an array",
         "[\xa0"
         "1]",
         1},
        {"byte 127 is no whitespace",
         "\x7f"
         "1",
         0},
        {"end of text where a value should begin", "[", 1},
        {"end of text after a colon", "{\"a\":", 5},
        {"trailing comma in an array", "[1,]", 3},
        {"double comma", "[1,,2]", 3},
        {"trailing comma in an inner array", "{\"a\":[1,}", 8},
        // After an array element.
        {"missing comma", "[1 2]", 3},
        {"word followed by a letter inside an array", "[nullx]", 5},
        {"infinity word followed by a letter inside an array", "[infx]", 4},
        {"NaN word followed by an unclosed sequence inside an array", "[nan(1]", 4},
        {"NaN word followed by a letter after its sequence", "[nan(1)x]", 7},
        {"lone minus inside an array", "[-]", 1},
        {"minus before a letter inside an array", "[-x]", 1},
        {"second point in a number", "[1.5.3]", 4},
        {"two exponent signs in a hexadecimal number", "[0x1p+-2]", 4},
        {"two exponent signs after a capital P", "{\"a\":0xAP+-1}", 8},
        {"two exponent signs before a huge exponent", "[0xEp+-99999999999999999999]", 4},
        {"colon in an array", "[1:2]", 2},
        {"end of text after an element", "[1", 2},
        {"unterminated string in an array", "[\"abc", 5},
        {"strings without comma", "[\"a\" \"b\"]", 5},
        // Member names.
        {"unquoted member name", "{a:1}", 1},
        {"number as member name", "{1:2}", 1},
        {"trailing comma in an object", "{\"a\":1,}", 7},
        {"end of text where a name should begin", "{", 1},
        // After a member name.
        {"missing colon", "{\"a\" 1}", 5},
        {"end of text after a name", "{\"a\"", 4},
        // After a member.
        {"missing comma between members", "{\"a\":1 \"b\":2}", 7},
        {"second colon", "{\"a\":1:}", 6},
        {"end of text after a member", "{\"a\":1", 6},
        {"inner fault wins over outer context", "[{\"a\":[1,2 3]}]", 11},
    };
    for (const FailureCase& c : cases) {
        const ParsedText parsed = ParseText(c.text);
        EXPECT_EQ(parsed.tree, "<no tree>") << c.description << ": " << QuotedBytes(c.text);
        // -1 stands for a null end: a failed parse overwrites the caller's pointer instead of
        // leaving it as it was.
        EXPECT_EQ(parsed.end, -1) << c.description;
        EXPECT_EQ(parsed.errorAt, c.errorAt) << c.description << ": " << QuotedBytes(c.text);
    }
}

// The order of the steps matters: a failure sets the position, a success clears it, and a second
// failure sets it again so that the parse of a null text has something to clear.
TEST(Parse, ErrorPositionLifecycle) {
    const char* bad = "[1,]";
    EXPECT_EQ(JsonParse(bad), nullptr);
    // Offset 3 is the closing bracket, where the value after the comma should have begun.
    EXPECT_EQ(JsonGetErrorPtr(), bad + 3);

    JsonNode* good = JsonParse("[1]");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(JsonGetErrorPtr(), nullptr) << "every parse starts by clearing the position";
    JsonDelete(good);

    // Without this second failure the last check on the position would pass even if a null text
    // cleared nothing.
    EXPECT_EQ(JsonParse(bad), nullptr);
    // Starts non-null, so the null found afterwards proves that the call wrote to it.
    const char* end = bad;
    EXPECT_EQ(JsonParseWithEnd(nullptr, &end), nullptr);
    EXPECT_EQ(end, nullptr);
    EXPECT_EQ(JsonGetErrorPtr(), nullptr)
        << "a null text fails without a position, after clearing the old one";

    JsonNode* withoutEnd = JsonParseWithEnd("{}", nullptr); // the end is optional
    ASSERT_NE(withoutEnd, nullptr);
    JsonDelete(withoutEnd);
}

// Number nodes: value (bit for bit, NaN by sign), integer view and where the number ends.
struct NumberCase {
    const char* text;
    // The sign of zero counts: "-0" must give -0.0, while "--1", which converts nothing, gives
    // 0.0.
    double value;
    // The value cut towards zero, so 2.9 gives 2 and -2.7 gives -2. Values outside the 32-bit
    // range, on either side, give INT32_MIN: 2147483648 does so although it is positive, and so
    // does +infinity.
    std::int32_t valueInt;
    // An offset of 0 means that nothing was consumed. An incomplete ending is left unread: "1e+"
    // ends at 1, before the 'e', and "0x" ends at 1 as a 0 followed by an 'x'.
    std::ptrdiff_t end;
};

// Besides plain forms the table holds the edges of double: overflow to infinity, underflow to a
// zero that keeps its sign, the smallest and largest subnormal values and the largest finite one.
// An exponent without a usable number is dropped whole, so "0xAp+-1" is 10 and ends at 3. An
// unfinished word falls back to the shorter one: "-infinit" is -inf and ends at 4.
TEST(Parse, NumberForms) {
    const double inf = INFINITY;
    const NumberCase cases[] = {
        {"0", 0.0, 0, 1},
        {"-0", -0.0, 0, 2},
        {"007", 7.0, 7, 3},
        {"00012", 12.0, 12, 5},
        {"12.5", 12.5, 12, 4},
        {"-2.7", -2.7, -2, 4},
        {"2.9", 2.9, 2, 3},
        {"-.5", -0.5, 0, 3},
        {"1.", 1.0, 1, 2},
        {"1.e2", 100.0, 100, 4},
        {"1e", 1.0, 1, 1},
        {"1e+", 1.0, 1, 1},
        {"1E-2", 0.01, 0, 4},
        {"1.5e3x", 1500.0, 1500, 5},
        {"1,5", 1.0, 1, 1},
        {"2147483647", 2147483647.0, INT32_MAX, 10},
        {"2147483648", 2147483648.0, INT32_MIN, 10},
        {"-2147483648", -2147483648.0, INT32_MIN, 11},
        {"-2147483648.9", -2147483648.9, INT32_MIN, 13},
        {"-2147483649", -2147483649.0, INT32_MIN, 11},
        {"3000000000", 3000000000.0, INT32_MIN, 10},
        {"1e400", inf, INT32_MIN, 5},
        {"-1e400", -inf, INT32_MIN, 6},
        {"1e-400", 0.0, 0, 6},
        {"-1e-400", -0.0, 0, 7},
        {"4.9e-324", 4.9406564584124654e-324, 0, 8},
        {"2.2250738585072011e-308", 2.2250738585072009e-308, 0, 23},
        {"1.7976931348623157e308", 1.7976931348623157e308, INT32_MIN, 22},
        {"0x1A", 26.0, 26, 4},
        {"0X1a", 26.0, 26, 4},
        {"-0x10", -16.0, -16, 5},
        {"0x1p4", 16.0, 16, 5},
        {"0x1.8p1", 3.0, 3, 7},
        {"0x.8", 0.5, 0, 4},
        {"0x1p", 1.0, 1, 3},
        {"0x1p+-2", 1.0, 1, 3},
        {"0xAp+-1", 10.0, 10, 3},
        {"0xEp+-99999999999999999999", 14.0, 14, 3},
        {"0x", 0.0, 0, 1},
        {"-0x", -0.0, 0, 2},
        {"0xg", 0.0, 0, 1},
        {"0x1p-1080", 0.0, 0, 9},
        {"0x1p2000", inf, INT32_MIN, 8},
        {"-inf", -inf, INT32_MIN, 4},
        {"-INF", -inf, INT32_MIN, 4},
        {"-infinity", -inf, INT32_MIN, 9},
        {"-InFiNiTy", -inf, INT32_MIN, 9},
        {"-infinit", -inf, INT32_MIN, 4},
        {"-", 0.0, 0, 0},
        {"--1", 0.0, 0, 0},
        {"-.", 0.0, 0, 0},
        {"-i", 0.0, 0, 0},
    };
    for (const NumberCase& c : cases) {
        JsonNode* root = JsonParse(c.text);
        // ASSERT, because the node is dereferenced below.
        ASSERT_NE(root, nullptr) << c.text;
        EXPECT_EQ(root->m_type, JsonType::Number) << c.text;
        // Compares bits because == holds between 0.0 and -0.0, and would let "-1e-400" lose its
        // sign unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(root->m_valueDouble), std::bit_cast<std::uint64_t>(c.value))
            << c.text << " gave " << root->m_valueDouble;
        EXPECT_EQ(root->m_valueInt, c.valueInt) << c.text;
        JsonDelete(root);
        const char* end = nullptr;
        // A second parse just for the end. The pointer refers to the text, not to the tree, so it
        // stays valid after the delete.
        JsonDelete(JsonParseWithEnd(c.text, &end));
        EXPECT_EQ(end - c.text, c.end) << c.text;
    }
}

// NaN is unequal to itself, so the value is checked by isnan and by its sign bit. "-nan(" passes
// too: the sequence is never closed, yet the word before it is a number. As NaN has no integer
// value, the integer view is INT32_MIN, as for values out of range.
TEST(Parse, NanWordsGiveNan) {
    for (const char* text : {"-nan", "-NaN", "-nan(123)", "-nan(abc_1)", "-nan("}) {
        JsonNode* root = JsonParse(text);
        ASSERT_NE(root, nullptr) << text;
        EXPECT_EQ(root->m_type, JsonType::Number) << text;
        EXPECT_TRUE(std::isnan(root->m_valueDouble)) << text;
        EXPECT_TRUE(std::signbit(root->m_valueDouble)) << text;
        EXPECT_EQ(root->m_valueInt, INT32_MIN) << text;
        JsonDelete(root);
    }
}

// A value that begins with 'i', 'I', 'n' or 'N' and is not null is read as strtod reads it: the infinity and
// NaN words of earlier writers, in any letter case, with a NaN's sequence. Value bits and end as strtod gives
// them; where strtod converts nothing the parse fails at the first byte.
TEST(Parse, NumberWordsReadAsStrtodReadsThem) {
    // Holds words that strtod converts. Words it refuses, such as "inx" or a lone "i", stand in
    // the failure table with their fault at offset 0.
    const struct {
        const char* description;
        const char* text;
    } cases[] = {
        {"inf", "inf"},
        {"Inf", "Inf"},
        {"INF", "INF"},
        {"infinity", "infinity"},
        {"INFINITY", "INFINITY"},
        {"InFiNiTy", "InFiNiTy"},
        {"an incomplete infinity is inf", "infinit"},
        {"nan", "nan"},
        {"NaN", "NaN"},
        {"NAN", "NAN"},
        {"nan with an empty sequence", "nan()"},
        {"nan with a decimal payload", "nan(123)"},
        {"nan with a hexadecimal payload", "NaN(0x1F)"},
        {"nan with a sequence that is no number", "nan(abc_1)"},
        {"nan with an unclosed sequence is nan", "nan(1"},
        {"nan followed by text", "nan,"},
    };
    for (const auto& c : cases) {
        char* strtodEnd = nullptr;
        // The C library supplies the expected value and end, so the table needs neither. For
        // "infinit" strtod takes the longest valid prefix, "inf", and stops at offset 3.
        const double expected = std::strtod(c.text, &strtodEnd);
        const char* end = nullptr;
        JsonNode* root = JsonParseWithEnd(c.text, &end);
        ASSERT_NE(root, nullptr) << c.description;
        EXPECT_EQ(root->m_type, JsonType::Number) << c.description;
        if (std::isnan(expected)) {
            // Payload bits are the number reader's tests' business, against a C library that keeps to the
            // standard: MinGW's sets them its own way.
            EXPECT_TRUE(std::isnan(root->m_valueDouble)) << c.description;
            EXPECT_EQ(std::signbit(root->m_valueDouble), std::signbit(expected)) << c.description;
        } else {
            // The values that reach this branch are infinities, for which the bits settle both
            // sign and value.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(root->m_valueDouble),
                      std::bit_cast<std::uint64_t>(expected))
                << c.description << " gave " << root->m_valueDouble << ", strtod " << expected;
        }
        // Neither infinity nor NaN fits the integer view; +infinity gives INT32_MIN too, not
        // INT32_MAX.
        EXPECT_EQ(root->m_valueInt, INT32_MIN) << c.description;
        // Both ends point into c.text, so they can be compared without turning them into offsets.
        EXPECT_EQ(end, strtodEnd) << c.description;
        JsonDelete(root);
    }
}

// String values, as bytes.
struct StringCase {
    const char* description;
    const char* text; // a string token
    // Compared through c_str(), so a NUL inside the expected bytes would cut the comparison short;
    // no case holds one.
    std::string bytes;
};

void ExpectStrings(const StringCase* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const StringCase& c = cases[i];
        JsonNode* root = JsonParse(c.text);
        ASSERT_NE(root, nullptr) << c.description;
        // ASSERT, because m_valueString is read next and the comparison has a meaning just for a
        // string node.
        ASSERT_EQ(root->m_type, JsonType::String) << c.description;
        // Quoting both sides shows control and high bytes legibly when a case fails.
        EXPECT_EQ(QuotedBytes(root->m_valueString), QuotedBytes(c.bytes.c_str()))
            << c.description << ": " << c.text;
        JsonDelete(root);
    }
}

TEST(Parse, StringEscapes) {
    const StringCase cases[] = {
        {"short escapes", R"("\b\f\n\r\t")", "\b\f\n\r\t"},
        {"quote, backslash and solidus", R"("\"\\\/")", "\"\\/"},
        {"escaped quote does not end the string", R"("a\"b")", "a\"b"},
        {"backslash before q", R"("\q")", "q"},
        {"backslash before a high byte", "\"\\\xc3\xa9\"", "\xc3\xa9"},
        {"two-byte code point", R"("\u00e9")", "\xc3\xa9"},
        {"three-byte code point", R"("\u20AC")", "\xe2\x82\xac"},
        {"last one-byte code point", R"("\u007F")", "\x7f"},
        {"first two-byte code point", R"("\u0080")", "\xc2\x80"},
        {"last two-byte code point", R"("\u07FF")", "\xdf\xbf"},
        {"first three-byte code point", R"("\u0800")", "\xe0\xa0\x80"},
        {"last three-byte code point", R"("\uFFFF")", "\xef\xbf\xbf"},
        {"mixed-case digits", R"("\uaBcD")", "\xea\xaf\x8d"},
        {"escaped NUL writes nothing", R"("a\u0000b")", "ab"},
        {"pair", R"("\uD83D\uDE00")", "\xf0\x9f\x98\x80"},
        {"first pair", R"("\uD800\uDC00")", "\xf0\x90\x80\x80"},
        {"last pair", R"("\uDBFF\uDFFF")", "\xf4\x8f\xbf\xbf"},
        {"lower-case pair", R"("\ud834\udd1e")", "\xf0\x9d\x84\x9e"},
        {"lone low surrogate", R"("a\uDC00b")", "ab"},
        {"high surrogate then a plain byte", R"("\uD83Dx")", "x"},
        {"high surrogate then a short escape", R"("\uD83D\n")", "\n"},
        {"high surrogate then another code point", R"("\uD83D\u0041b")", "b"},
        {"high surrogate at the end", R"("a\uD83D")", "a"},
        {"two highs then a low", R"("\uD83D\uD83D\uDE00")", ""},
        {"reversed pair", R"("\uDE00\uD83D")", ""},
        // A \u escape with fewer than four hexadecimal digits writes nothing; decoding resumes at the byte
        // that is no digit.
        {"two digits then the closing quote", R"("a\u12")", "a"},
        {"no digit", R"("\u")", ""},
        {"digits then a letter", R"("\u12x4")", "x4"},
        {"white space among the digits", R"("\u 123")", " 123"},
        {"sign among the digits", R"("\u+123")", "+123"},
        {"escape among the digits", R"("\u1\n")", "\n"},
        {"escaped quote among the digits", R"("\u1\"")", "\""},
        {"high surrogate with a short low", R"("\uD83D\uDE0")", ""},
        {"high surrogate with a low cut by a letter", R"("\uD83D\uDEx")", "x"},
        {"short escape at the end of the text", "\"\\u12", ""},
        {"short low at the end of the text", "\"\\uD83D\\uDE", ""},
        {"only four digits are read", R"("\u00411")", "A1"},
    };
    ExpectStrings(cases, std::size(cases));
}

// UTF-8 of a code point, from the bit layout of RFC 3629 written out per length.
std::string Utf8(std::uint32_t code) {
    std::string bytes;
    // Takes code points up to 0x10FFFF and does not check for surrogates; the callers pass neither
    // surrogates nor larger values.
    if (code <= 0x7F) {
        bytes = {static_cast<char>(code)};
    } else if (code <= 0x7FF) {
        // For 0xE9, which is 233, 233 / 64 = 3 and 233 % 64 = 41, giving the bytes C3 A9.
        bytes = {static_cast<char>(0xC0 + code / 64), static_cast<char>(0x80 + code % 64)};
    } else if (code <= 0xFFFF) {
        // For 0x20AC, which is 8364, the three parts are 2, 2 and 44, giving E2 82 AC.
        bytes = {static_cast<char>(0xE0 + code / 4096), static_cast<char>(0x80 + code / 64 % 64),
                 static_cast<char>(0x80 + code % 64)};
    } else {
        // For 0x1F600, which is 128512, the four parts are 0, 31, 24 and 0, giving F0 9F 98 80.
        bytes = {static_cast<char>(0xF0 + code / 262144), static_cast<char>(0x80 + code / 4096 % 64),
                 static_cast<char>(0x80 + code / 64 % 64), static_cast<char>(0x80 + code % 64)};
    }
    return bytes;
}

// Decodes by parsing the escapes as a top-level string. An unescaped quote in the argument would
// end that string early.
std::string DecodedEscapes(const std::string& escapes) {
    const std::string text = '"' + escapes + '"';
    JsonNode* root = JsonParse(text.c_str());
    std::string bytes = root != nullptr && root->m_valueString != nullptr ? root->m_valueString : "<failed>";
    JsonDelete(root);
    return bytes;
}

std::string Escape(std::uint32_t unit) {
    // Six characters and the terminating NUL need seven bytes.
    char text[8];
    std::snprintf(text, sizeof text, "\\u%04X", unit);
    return text;
}

TEST(Parse, EveryBasicPlaneCodePoint) {
    for (std::uint32_t code = 1; code <= 0xFFFF; ++code) {
        // Surrogates are no code points and have no UTF-8 form of their own; the next test covers
        // them in pairs.
        if (code >= 0xD800 && code <= 0xDFFF) {
            continue;
        }
        // ASSERT ends the test at the first mismatch, where EXPECT could print tens of thousands.
        ASSERT_EQ(DecodedEscapes(Escape(code)), Utf8(code)) << std::hex << code;
    }
}

TEST(Parse, EveryHighSurrogatePairs) {
    for (std::uint32_t high = 0xD800; high <= 0xDBFF; ++high) {
        // The first low surrogate, one from the middle and the last.
        for (std::uint32_t low : {0xDC00u, 0xDE37u, 0xDFFFu}) {
            // Ten bits come from each half. The last pair, DBFF and DFFF, gives 0x10000 + 0x3FF *
            // 0x400 + 0x3FF = 0x10FFFF, the highest code point.
            const std::uint32_t code = 0x10000 + (high - 0xD800) * 0x400 + (low - 0xDC00);
            ASSERT_EQ(DecodedEscapes(Escape(high) + Escape(low)), Utf8(code))
                << std::hex << high << ' ' << low;
        }
        // Without a low surrogate after it the high one vanishes, and the byte that follows must
        // survive.
        ASSERT_EQ(DecodedEscapes(Escape(high) + "z"), "z") << std::hex << high;
    }
}

// Random texts over the bytes that matter to strings and escapes: whatever the parser makes of them, it must
// not read or write out of bounds (checked by the sanitizer builds) and its positions stay inside the text.
TEST(Parse, RandomEscapeSoupStaysInBounds) {
    // Backslashes, both cases of 'u' and digits that begin surrogates make escapes, whole and
    // broken, come up often; quotes and brackets end strings early.
    const char alphabet[] = "\"\\uUdDcC089aF x[]{},:-1e";
    // A fixed seed repeats the same texts on each run. The standard defines this generator's
    // output exactly, which it does not do for the distributions, hence the plain remainders
    // below.
    std::mt19937 random(20240601);
    for (int round = 0; round < 20000; ++round) {
        // An unterminated string is accepted at the top level but is a fault inside an array, so
        // both openings are tried.
        std::string text = random() % 2 == 0 ? "\"" : "[\"";
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) {
            // The - 1 leaves out the literal's terminating NUL, which would end the text early for
            // the parser.
            text += alphabet[random() % (sizeof alphabet - 1)];
        }
        const char* end = nullptr;
        JsonNode* root = JsonParseWithEnd(text.c_str(), &end);
        const char* error = JsonGetErrorPtr();
        // The terminating NUL counts as a valid position, since a fault or an end may lie there.
        const char* last = text.c_str() + text.size();
        if (root == nullptr) {
            ASSERT_NE(error, nullptr) << QuotedBytes(text.c_str());
            ASSERT_TRUE(error >= text.c_str() && error <= last) << QuotedBytes(text.c_str());
        } else {
            // The end must lie past the start: the texts open with a quote or a bracket, so a
            // success consumes at least one byte.
            ASSERT_TRUE(end > text.c_str() && end <= last) << QuotedBytes(text.c_str());
            if (root->m_type == JsonType::String) {
                ASSERT_LE(std::strlen(root->m_valueString), text.size()) << QuotedBytes(text.c_str());
            }
        }
        JsonDelete(root);
    }
}

} // namespace
} // namespace QEL::Json
