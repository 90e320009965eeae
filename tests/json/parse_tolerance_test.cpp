// The telling parse: what it tells a sink of each tolerance (which, where, and the token as read), and that
// it builds, ends and fails exactly as the silent parse does; a sink that throws leaves no block behind.
#include "failing_json_hooks.h"
#include "parsed_tree_text.h"

#include <json.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace QEL::Json {
namespace {

using Testing::ParsedRootText;
using Testing::QuotedBytes;

// Runs the telling parse with a sink that writes down its calls, and compares that trace with
// tables. TraceSink turns a call into a short item, using the words given here for the tolerances,
// and Told returns the trace after parsing the same text silently and comparing tree, end, error
// position and fault. The silent parse's error state is saved first, because the telling parse
// replaces it. Two tests stand apart: one calls the white space skipper directly, the other lets
// the sink throw and counts the blocks left.
const char* Name(JsonTolerance tolerance) {
    switch (tolerance) {
    case JsonTolerance::ControlWhitespace:
        return "white";
    case JsonTolerance::LeadingZeros:
        return "zeros";
    case JsonTolerance::PointWithoutFraction:
        return "point.";
    case JsonTolerance::PointWithoutInteger:
        return ".point";
    case JsonTolerance::Hexadecimal:
        return "hex";
    case JsonTolerance::NumberWord:
        return "word";
    case JsonTolerance::MinusAlone:
        return "minus";
    case JsonTolerance::RawControlByte:
        return "raw";
    case JsonTolerance::UnknownEscape:
        return "escape";
    case JsonTolerance::MalformedEscape:
        return "malformed";
    case JsonTolerance::EscapedNul:
        return "nul";
    case JsonTolerance::LoneLowSurrogate:
        return "low";
    case JsonTolerance::LoneHighSurrogate:
        return "high";
    case JsonTolerance::UnpairedHighSurrogate:
        return "unpaired";
    case JsonTolerance::UnterminatedString:
        return "unterminated";
    }
    // Reached for a value that no case names. The switch has no default, so a compiler can warn
    // when a new enumerator lacks its word.
    return "?";
}

// Writes what it is told as "name@offset+length" and "=token", one after the other, separated by blanks;
// member names only when keys is set.
class TraceSink final : public JsonToleranceSink {
  public:
    // The text must be the very buffer handed to the parser, and must outlive the sink: offsets
    // are differences from this pointer.
    TraceSink(const char* text, bool keys) : m_text(text), m_keys(keys) {}

    std::string trace;

    // The range runs from at up to, but not including, end: in "[0x10]" the number gives hex@1+4.
    void Tolerated(JsonTolerance tolerance, const char* at, const char* end) override {
        Add(std::string(Name(tolerance)) + "@" + std::to_string(at - m_text) + "+" +
            std::to_string(end - at));
    }
    // Comes after the tolerances of its token and shows what the token was read as. A member name
    // arrives here as a string node as well, with the decoded name as its value.
    void TokenRead(const JsonNode& node) override {
        // Masked, so flag bits outside the type do not disturb the comparison.
        const bool string = (node.m_type & JsonType::TypeMask) == JsonType::String;
        Add("=" + (string ? QuotedBytes(node.m_valueString) : FormatDouble(node.m_valueDouble)));
    }
    // The position is that of the name's opening quote. Most tables leave keys off, so their
    // traces hold tolerances and tokens alone.
    void MemberNamed(const JsonNode& member, const char* at) override {
        if (m_keys) {
            Add("key" + QuotedBytes(member.m_key) + "@" + std::to_string(at - m_text));
        }
    }

  private:
    // Borrows ParsedRootText by way of a node on the stack, so numbers look the same in traces as
    // in trees, "-inf" and "-nan" included. The node does not come from the parser and must not go
    // to JsonDelete.
    static std::string FormatDouble(double value) {
        JsonNode number{};
        number.m_type = JsonType::Number;
        number.m_valueDouble = value;
        return ParsedRootText(&number);
    }
    void Add(const std::string& item) { trace += (trace.empty() ? "" : " ") + item; }

    const char* m_text;
    bool m_keys;
};

// The trace of a telling parse of text, after checking that it agrees with the silent parse.
std::string Told(const char* text, bool keys = false) {
    const char* silentEnd = nullptr;
    JsonNode* silent = JsonParseWithEnd(text, &silentEnd);
    // Position and fault are saved before the telling parse starts, as that parse sets both anew.
    const char* const silentError = JsonGetErrorPtr();
    const JsonParseFault silentFault = JsonGetErrorFault();

    TraceSink sink(text, keys);
    const char* end = nullptr;
    // Gets the same pointer as the silent parse, so ends and error positions can be compared
    // directly.
    JsonNode* told = JsonParseTelling(text, &end, sink);
    EXPECT_EQ(ParsedRootText(told), ParsedRootText(silent)) << QuotedBytes(text);
    EXPECT_EQ(end, silentEnd) << QuotedBytes(text);
    EXPECT_EQ(JsonGetErrorPtr(), silentError) << QuotedBytes(text);
    EXPECT_EQ(JsonGetErrorFault(), silentFault) << QuotedBytes(text);
    JsonDelete(told);
    JsonDelete(silent);
    return sink.trace;
}

// An empty trace means that the sink was told nothing.
struct TraceCase {
    const char* description;
    const char* text;
    const char* trace;
};

void ExpectTraces(const TraceCase* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(Told(cases[i].text), cases[i].trace)
            << cases[i].description << ": " << QuotedBytes(cases[i].text);
    }
}

// TokenRead is not called for tokens free of tolerances, so the numbers and strings here leave the
// trace empty. The text that fails does so too: its fault shows in the error position, not in the
// sink.
TEST(ParseTolerance, StrictJsonTellsNothing) {
    const TraceCase cases[] = {
        {"every kind of value, JSON's white space", " {\"a\" :\t[1, -0.5e+3, 0, -0, 1E2, true, null]}\r\n",
         ""},
        {"every escape of JSON, pairs and code points",
         R"j(["\"\\\/\b\f\n\r\t", "\u00e9\uD83D\uDE00\u0001"])j", ""},
        {"raw bytes that JSON takes in strings", "[\"\x7F\xC3\xA9 \"]", ""},
        {"a failure tells nothing of its own", "[1,]", ""},
    };
    ExpectTraces(cases, std::size(cases));
}

// A token with two tolerances is told twice over the same range but read once: "[00.]" gives
// zeros@1+3, point.@1+3 and a single =0. A minus alone at the top level is told with length 1,
// although the parse itself ends at offset 0 there.
TEST(ParseTolerance, NumberForms) {
    const TraceCase cases[] = {
        {"hexadecimal", "[0x10]", "hex@1+4 =16"},
        {"negative hexadecimal with an exponent", "[-0x1p3]", "hex@1+6 =-8"},
        {"hexadecimal with a point", "[0x1.8]", "hex@1+5 =1.5"},
        {"\"0x\" alone is a 0 and then an 'x'", "0x", ""},
        {"leading zeros", "[007850, -01]", "zeros@1+6 =7850 zeros@9+3 =-1"},
        {"a trailing point", "[5.]", "point.@1+2 =5"},
        {"a trailing point before an exponent", "[1.e2]", "point.@1+4 =100"},
        {"a point after a minus", "[-.5]", ".point@1+3 =-0.5"},
        {"leading zeros and a trailing point", "[00.]", "zeros@1+3 point.@1+3 =0"},
        {"words", "[inf, -Infinity, NaN, -nan(12)]",
         "word@1+3 =inf word@6+9 =-inf word@17+3 =nan word@22+8 =-nan"},
        {"a minus alone at the top level", "-", "minus@0+1 =0"},
        {"a minus before text at the top level", " -x", "minus@1+1 =0"},
        {"a minus alone in an array fails, telling nothing", "[-]", ""},
    };
    ExpectTraces(cases, std::size(cases));
}

TEST(ParseTolerance, Strings) {
    const TraceCase cases[] = {
        {"an unknown escape", R"j("A\q")j", "escape@2+2 =\"Aq\""},
        {"unknown escapes of any byte", "\"\\U\\'\\\x01\"", "escape@1+2 escape@3+2 escape@5+2 =\"U'\\x01\""},
        {"raw control bytes, a tab among them", "\"a\tb\x01\x1f\"",
         "raw@2+1 raw@4+1 raw@5+1 =\"a\\x09b\\x01\\x1F\""},
        {"raw control bytes between escapes", "\"\\n\x02\\n\"", "raw@3+1 =\"\\x0A\\x02\\x0A\""},
        {"a high surrogate and the escape it consumes", R"j("\ud800\u0041BC")j", "unpaired@1+12 =\"BC\""},
        {"a high surrogate and a malformed escape after it", R"j("\ud800\u12x")j", "unpaired@1+10 =\"x\""},
        {"a high surrogate twice", R"j("\uD800\uD800")j", "unpaired@1+12 =\"\""},
        {"a high surrogate before a plain byte", R"j("\uD800x")j", "high@1+6 =\"x\""},
        {"a high surrogate at the end of the string", R"j("\uDBFF")j", "high@1+6 =\"\""},
        {"a low surrogate alone", R"j("x\uDC01")j", "low@2+6 =\"x\""},
        {"a malformed code point escape", R"j("\u12G4x")j", "malformed@1+4 =\"G4x\""},
        {"a code point escape cut short by the quote", R"j("\u1")j", "malformed@1+3 =\"\""},
        {"an escaped NUL", R"j("a\u0000b")j", "nul@2+6 =\"ab\""},
        {"an unterminated string", "\"abc", "unterminated@0+4 =\"abc\""},
        {"a backslash at the end of the text", "\"ab\\", "unterminated@0+3 =\"ab\""},
        {"in the order of the text",
         R"j("\q\u0000)j"
         "\x02"
         R"j(\udc00")j",
         "escape@1+2 nul@3+6 raw@9+1 low@10+6 =\"q\\x02\""},
        {"one report per string", R"j(["\q", "ok", "\/\w"])j", "escape@2+2 =\"q\" escape@16+2 =\"/w\""},
        {"an unterminated string in an array fails after it", "[\"a\\q",
         "escape@3+2 unterminated@1+4 =\"aq\""},
    };
    ExpectTraces(cases, std::size(cases));
}

// White space belongs to no token, so its reports have no "=" item after them. Names do: an
// unknown escape in one is told just as in a string value.
TEST(ParseTolerance, WhiteSpaceAndMemberNames) {
    const TraceCase cases[] = {
        {"control bytes wherever white space goes",
         "\x01{\x02\"a\"\x0b:\x1f[\x0c"
         "1\x10]}",
         "white@0+1 white@2+1 white@6+1 white@8+1 white@10+1 white@12+1"},
        {"a member name is decoded like a string", R"j({"k\q":1})j", "escape@3+2 =\"kq\""},
    };
    ExpectTraces(cases, std::size(cases));
    EXPECT_EQ(Told(R"j({"A":1, "b" :{"\u0063":2}})j", true), "key\"A\"@1 key\"b\"@8 key\"c\"@14");
    // Fixes the order for a name: its tolerances, the name as read, then the member that bears it.
    EXPECT_EQ(Told("{\"k\\q\":1}", true), "escape@3+2 =\"kq\" key\"kq\"@1");
}

TEST(ParseTolerance, WhiteSpaceAfterTheDocument) {
    const char* const text = "{} \x1a\t\x01x";
    TraceSink sink(text, false);
    // Starts just past the "{}", where a parse would have ended, and stops at the 'x'. The blank
    // and the tab are skipped without a report; bytes 0x1A and 0x01 are told at offsets 3 and 5.
    EXPECT_EQ(JsonSkipWhitespaceAt(text + 2, sink), text + 6);
    EXPECT_EQ(sink.trace, "white@3+1 white@5+1");
}

// A sink may throw, as one that allocates does when memory runs out: the partial tree is freed.
TEST(ParseTolerance, ASinkThatThrowsLeavesNoBlockBehind) {
    class ThrowingSink final : public JsonToleranceSink {
      public:
        void Tolerated(JsonTolerance, const char*, const char*) override { throw std::runtime_error("full"); }
        void TokenRead(const JsonNode&) override {}
        void MemberNamed(const JsonNode&, const char*) override {}
    };
    // The texts make the sink throw at different depths: in a string two containers down, at a
    // number after a finished element, in the white space between elements, and at the top level
    // with no container open.
    for (const char* text : {"{\"a\":[1,{\"b\":\"x\\q\"}]}", "[\"ok\", 007]", "[{\"k\":1},\x01 2]", "-"}) {
        SCOPED_TRACE(QuotedBytes(text));
        // Created before the parse and anew for each text, so the count covers the blocks of that
        // one parse.
        const Testing::CountingJsonHooks hooks;
        ThrowingSink sink;
        // The end is optional here as well, hence the null.
        EXPECT_THROW(JsonParseTelling(text, nullptr, sink), std::runtime_error);
        EXPECT_EQ(hooks.LiveBlocks(), 0);
    }
}

} // namespace
} // namespace QEL::Json
