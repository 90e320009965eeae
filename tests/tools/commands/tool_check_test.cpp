// check: one finding for each thing the reader passes over or defaults, worded with where it is and what the
// reader makes of it; none for what the reader takes as it is (any letter case, white space, number forms).
#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QEL::Testing {
namespace {

// Documents are piped into the tool's check command, and everything it prints is compared with the
// findings a case expects. A CheckCase goes through ExpectFindings, which leaves units out and
// ties the exit status to whether findings are expected. WithPairs and At help to write cases: one
// wraps a list of pairs into a document, the other works out the byte offset that a finding names.
// The tests move from clean documents through broken or odd syntax to members, keys, values and
// trailing text. Only the last test judges units, on the example files, and it skips if the tool
// cannot read them.
struct CheckCase {
    std::string description;
    std::string document;
    std::string findings; // the expected output, one line per finding
};

// A pair list wrapped into a document with a clean name.
std::string WithPairs(const std::string& pairs) {
    // The text goes in as it is, so a case can pass malformed pairs. Findings count the elements
    // of this one flat array: pair n, counted from 0, has its key at [2n] and its value element at
    // [2n+1].
    return R"j({"m_name":"n","m_physicalMaterialProperties2":[)j" + pairs + "]}";
}

// A complete value element above zero, which gives no finding of its own; whatever a case with it
// reports comes from the keys or the text around it.
const std::string kValue = R"j({"physicalMaterialValue":1,"physicalMaterialUnit":"u"})j";
// Follows the reason when the text cannot be parsed: one syntax error costs the whole document,
// not just the part after it.
const std::string kConsequence = "; the reader yields an empty name and no properties\n";
// The writer has no JSON form for such a value but null, which reads back as 0.
const std::string kLost = "; the value is lost: the writer writes null, which reads back as 0\n";

// Findings belong on stdout and stderr must stay empty, even for text that is not JSON. The status
// is 0 when no finding is expected and 1 otherwise.
void ExpectFindings(const CheckCase& c) {
    SCOPED_TRACE(c.description);
    // What the reader does, apart from what the units say (tool_units_test).
    ExpectToolRun({"check", "--no-units"}, c.document, c.findings, "", c.findings.empty() ? 0 : 1);
}

// The counterpart of the tests below: forms that look unusual but are correct must stay silent, or
// the check would cry wolf.
TEST(QelMaterialCheck, CleanDocumentsHaveNoFindings) {
    const std::vector<CheckCase> cases = {
        {"the writer's document", WithPairs("0," + kValue + ",3," + kValue), ""},
        {"the empty material", R"j({"m_name":"","m_physicalMaterialProperties2":[]})j", ""},
        {"white space around and between tokens, members in any order",
         "\r\n\t {\"m_name\" : \"n\" , \"m_physicalMaterialProperties2\":[ 7 ,{\"physicalMaterialUnit\":\"\","
         "\"physicalMaterialValue\":2.5e-3}]}\n\n",
         ""},
        {"JSON's number forms: exponents, -0 as a key, a zero before the point",
         WithPairs("-0," + kValue + ",1E0," + kValue + ",2," +
                   R"j({"physicalMaterialValue":0.5e+1,"physicalMaterialUnit":"u"})j"),
         ""},
        {"valid UTF-8 beyond ASCII, escapes",
         "{\"m_name\":\"St\xC3\xA4hl \\u20ac \\ud83d\\ude00\",\"m_physicalMaterialProperties2\":[]}", ""},
    };
    for (const CheckCase& c : cases) {
        ExpectFindings(c);
    }
}

// Two outcomes are kept apart: text that does not parse gets a byte and a reason, while text that
// parses to something other than an object gets a finding for the root. The consequence is the
// same in both.
TEST(QelMaterialCheck, TextThatIsNotADocument) {
    // Offsets count from 0. Three bytes of white space put the end at byte 3. 256 opening brackets
    // fill bytes 0 to 255, so the next opening one, at byte 256, is one level too many. After 256
    // brackets "1 [" puts the stray bracket at 258; after 255 brackets the object opens at 255,
    // which is the deepest level allowed, and its stray brace is at 260. In "nullx" the word takes
    // bytes 0 to 3 and is judged as the root before the x at byte 4 is reported.
    const std::vector<CheckCase> cases = {
        {"empty text", "", "byte 0: not JSON (unexpected end of text)" + kConsequence},
        {"white space only", " \n\t", "byte 3: not JSON (unexpected end of text)" + kConsequence},
        {"a trailing comma", R"j({"m_name":"a",})j", "byte 14: not JSON (unexpected '}')" + kConsequence},
        {"a byte that starts no value", "\xA0{}", "byte 0: not JSON (unexpected byte 0xa0)" + kConsequence},
        {"cut short", R"j({"m_name":"a","m_physicalMaterialProperties2":[0,)j",
         "byte 49: not JSON (unexpected end of text)" + kConsequence},
        {"nesting beyond the parser's bound", std::string(300, '['),
         "byte 256: not JSON (nesting deeper than 256 levels)" + kConsequence},
        {"nesting beyond the bound inside an object", std::string(256, '[') + "{\"a\":1}",
         "byte 256: not JSON (nesting deeper than 256 levels)" + kConsequence},
        // At the bound itself a stray bracket is an ordinary syntax error, not a nesting overflow.
        {"a syntax error at the deepest level, an array", std::string(256, '[') + "1 [",
         "byte 258: not JSON (unexpected '[')" + kConsequence},
        {"a syntax error at the deepest level, an object", std::string(255, '[') + "{\"a\" {",
         "byte 260: not JSON (unexpected '{')" + kConsequence},
        {"an array root", R"j(["m_name","x"])j",
         "root: an array, not an object; the reader yields an empty name and no properties\n"},
        {"a number root", "42",
         "root: a number, not an object; the reader yields an empty name and no properties\n"},
        {"a word root followed by bytes", "nullx",
         "root: null, not an object; the reader yields an empty name and no properties\n"
         "byte 4: text after the document; passed over\n"},
    };
    for (const CheckCase& c : cases) {
        ExpectFindings(c);
    }
}

// "byte N: " for the first place where piece occurs in document.
std::string At(const std::string& document, const std::string& piece) {
    // The first occurrence counts, so a piece must not appear earlier in the document. In
    // withValue("0x10") of the next test, the number starts at byte 74.
    const std::size_t offset = document.find(piece);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns a string. A piece that is not found still fails the test.
    EXPECT_NE(offset, std::string::npos) << piece;
    return "byte " + std::to_string(offset) + ": ";
}

// What the parser takes that strict JSON refuses or reads otherwise: one finding each, at its byte, saying
// what the reader made of it.
TEST(QelMaterialCheck, WhatTheParserTolerates) {
    // A thermal expansion, which may be zero or negative, so that only the number's form is judged.
    const auto withValue = [](const std::string& value) {
        return WithPairs("6,{\"physicalMaterialValue\":" + value + ",\"physicalMaterialUnit\":\"u\"}");
    };
    // The caller supplies the quotes as well, so the name can hold raw bytes and broken escapes
    // exactly as they should reach the parser.
    const auto withName = [](const std::string& name) {
        return "{\"m_name\":" + name + ",\"m_physicalMaterialProperties2\":[]}";
    };
    std::vector<CheckCase> cases;
    // Builds a case with exactly one finding, placed at the byte where the piece starts. Cases
    // with several findings are written out in the second list.
    const auto add = [&](const std::string& description, const std::string& document,
                         const std::string& piece, const std::string& finding) {
        cases.push_back({description, document, At(document, piece) + finding + "\n"});
    };
    // 0x10 is 16. In the next case p3 means times 2 to the power of 3, so -0x1p3 is -8.
    add("hexadecimal", withValue("0x10"), "0x10", "hexadecimal number 0x10; read as 16");
    add("negative hexadecimal with a binary exponent", withValue("-0x1p3"), "-0x1p3",
        "hexadecimal number -0x1p3; read as -8");
    // Leading zeros do not make the number octal: 007850 is decimal 7850.
    add("leading zeros", withValue("007850"), "007850", "number 007850 with leading zeros; read as 7850");
    add("a trailing point", withValue("5."), "5.", "number 5. without a digit after its point; read as 5");
    add("a point after a minus", withValue("-.5"), "-.5",
        "number -.5 without a digit before its point; read as -0.5");
    add("an unknown escape", withName(R"j("A\q")j"), "\\q", R"j(unknown escape \q; read as "Aq")j");
    add("a control byte between tokens", "{\x01\"m_name\":\"n\",\"m_physicalMaterialProperties2\":[]}",
        "\x01", "control byte 0x01; read as white space");
    // The tab stays in the string as it is; the finding shows it as \t because the quoted text is
    // escaped for printing.
    add("a raw tab in a string", withName("\"a\tb\""), "\t",
        R"j(raw control byte 0x09 in a string; read as "a\tb")j");
    add("a raw control byte in a string", withName("\"a\x1f\""), "\x1f",
        R"j(raw control byte 0x1f in a string; read as "a\u001f")j");
    add("a high surrogate escape before another escape", withName(R"j("\ud800\u0041BC")j"), "\\ud800",
        R"j(high surrogate escape \ud800 without its low half gives nothing; the escape after it is lost too: )j"
        R"j(read as "BC")j");
    add("a high surrogate escape before a plain byte", withName(R"j("\uD800x")j"), "\\uD800",
        R"j(high surrogate escape \uD800 without its low half gives nothing; read as "x")j");
    add("a low surrogate escape alone", withName(R"j("x\uDC01")j"), "\\uDC01",
        R"j(low surrogate escape \uDC01 without its high half gives nothing; read as "x")j");
    // The escape takes the hexadecimal digits it finds, here 1 and 2, and stops at the G; the text
    // goes on from there as "G4x".
    add("a malformed code point escape", withName(R"j("\u12G4x")j"), "\\u12",
        R"j(escape \u12 without four hexadecimal digits gives nothing; read as "G4x")j");
    // The NUL is left out and the string goes on after it, so this does not cut the name short as
    // a raw NUL byte does.
    add("an escaped NUL", withName(R"j("a\u0000b")j"), "\\u0000",
        R"j(escape \u0000 gives nothing; read as "ab")j");
    // The finding points at the opening quote of the member name, which is why the piece starts
    // with a quote.
    add("a member name in another letter case", R"j({"M_NAME":"n","m_physicalMaterialProperties2":[]})j",
        "\"M_NAME", "member \"M_NAME\" is read as m_name, its letter case ignored");
    for (const CheckCase& c : cases) {
        ExpectFindings(c);
    }

    const std::string steel = WithPairs("0," + kValue);
    const std::string unitInCase = WithPairs(R"j(0,{"physicalMaterialValue":1,"PhysicalMaterialUnit":"u"})j");
    // Three literals joined into one, because a raw literal would keep \x02 as four characters and
    // not make it a control byte. The name then holds an unknown escape, an escaped NUL, a raw
    // control byte and a lone low surrogate.
    const std::string inOneString = withName(R"j("\q\u0000)j"
                                             "\x02"
                                             R"j(\udc00")j");
    const std::vector<CheckCase> more = {
        {"a trailing Ctrl-Z", steel + "\x1A",
         "byte " + std::to_string(steel.size()) + ": control byte 0x1a; read as white space\n"},
        {"a member of a value element in another letter case", unitInCase,
         At(unitInCase, "\"PhysicalMaterialUnit") +
             "member \"PhysicalMaterialUnit\" is read as physicalMaterialUnit, its letter case ignored\n"},
        {"several in one string, in the order of the text", inOneString,
         At(inOneString, "\\q") +
             R"j(unknown escape \q; read as "q\u0002")j"
             "\n" +
             At(inOneString, "\\u0000") +
             R"j(escape \u0000 gives nothing; read as "q\u0002")j"
             "\n" +
             At(inOneString, "\x02") +
             R"j(raw control byte 0x02 in a string; read as "q\u0002")j"
             "\n" +
             At(inOneString, "\\udc00") +
             R"j(low surrogate escape \udc00 without its high half gives nothing; read as "q\u0002")j"
             "\n"},
        {"leading zeros and a trailing point in one number", withValue("00."),
         At(withValue("00."), "00.") + "number 00. with leading zeros; read as 0\n" +
             At(withValue("00."), "00.") + "number 00. without a digit after its point; read as 0\n"},
        {"a string without its closing quote at the top level", "\"abc",
         "byte 0: string without its closing quote; read as \"abc\", to the end of the text\n"
         "root: a string, not an object; the reader yields an empty name and no properties\n"},
        {"a minus alone at the top level", "-",
         "byte 0: a '-' without a number; read as 0\n"
         "root: a number, not an object; the reader yields an empty name and no properties\n"
         "byte 0: text after the document; passed over\n"}, // the number took no byte
    };
    for (const CheckCase& c : more) {
        ExpectFindings(c);
    }
}

// Findings here name the member, not a byte, except where the parser itself ignores a name's
// letter case.
TEST(QelMaterialCheck, MembersOfTheRoot) {
    // The first matching member wins whatever its spelling: in {"M_NAME":"a","m_name":"b"} the
    // exact spelling comes second and is passed over. A repeat gets only the line that it repeats,
    // with none about its letter case. Byte 36 is where "M_NAME" starts after the 36 bytes of the
    // brace, the properties member and the comma. A member of the wrong kind is not converted: the
    // number 5 gives an empty name and not "5". A properties object is still read, with its values
    // taken in order as keys and value elements.
    const std::vector<CheckCase> cases = {
        {"both missing", "{}",
         "m_name: missing; the name is empty\nm_physicalMaterialProperties2: missing; no properties\n"},
        {"wrong kinds", R"j({"m_name":null,"m_physicalMaterialProperties2":"x"})j",
         "m_name: null, not a string; the name is empty\n"
         "m_physicalMaterialProperties2: a string, not an array; no properties\n"},
        {"a name that is a number, properties that are a number",
         R"j({"m_name":5,"m_physicalMaterialProperties2":true})j",
         "m_name: a number, not a string; the name is empty\n"
         "m_physicalMaterialProperties2: true, not an array; no properties\n"},
        {"repeated members in any case: the first is used, both spellings named; unknown members",
         R"j({"m_name":"a","extra":1,"M_NAME":"b","m_physicalMaterialProperties2":[],"M_physicalMaterialProperties2":{}})j",
         "root: member \"extra\" is not read\n"
         "root: member \"M_NAME\" repeats \"m_name\"; passed over, the first is used\n"
         "root: member \"M_physicalMaterialProperties2\" repeats \"m_physicalMaterialProperties2\"; passed "
         "over, the first is used\n"},
        {"a repeat of a member read in another case names the spelling that was read",
         R"j({"m_physicalMaterialProperties2":[],"M_NAME":"a","m_name":"b"})j",
         "byte 36: member \"M_NAME\" is read as m_name, its letter case ignored\n"
         "root: member \"m_name\" repeats \"M_NAME\"; passed over, the first is used\n"},
        {"a properties object is read as an array, names ignored",
         R"j({"m_name":"a","m_physicalMaterialProperties2":{"k":0,"v":{"physicalMaterialValue":1,"physicalMaterialUnit":"u"}}})j",
         "m_physicalMaterialProperties2: an object; its member values are read as the elements, their names "
         "ignored\n"},
        {"a name that is not UTF-8", "{\"m_name\":\"a\xFF\",\"m_physicalMaterialProperties2\":[]}",
         "m_name: not valid UTF-8; the bytes that are not become U+FFFD\n"},
    };
    for (const CheckCase& c : cases) {
        ExpectFindings(c);
    }
}

// One pair can have several findings. They come in a fixed order: how the key was read, whether
// the type is outside 0 to 7, then whether it repeats an earlier type.
TEST(QelMaterialCheck, PairsAndTheirKeys) {
    const std::string at = "m_physicalMaterialProperties2";
    // The string "3" reads as type 0, not 3, so three pairs in that case end up as type 0 and each
    // replaces the one before. Fractions are cut towards zero: 1.9 gives 1 and -4.5 gives -4.
    // 3000000000 is above 2147483647 and reads as -2147483648, and so does -1e400, which has
    // overflowed to -inf; that makes the pair at [6] a repeat of the one at [4]. With the keys 1,
    // 2, 1, 1.5 the last repeat names [4], the pair still in force, and not [0].
    const std::vector<CheckCase> cases = {
        {"a trailing odd element", WithPairs("0," + kValue + ",3"),
         at + "[2]: a trailing odd element; passed over\n"},
        {"one element alone", WithPairs("0"), at + "[0]: a trailing odd element; passed over\n"},
        {"keys that are not numbers: true reads as 1, the others as 0",
         WithPairs("true," + kValue + ",\"3\"," + kValue + ",null," + kValue + ",[5]," + kValue),
         at + "[0]: key is true, not a number; read as type 1\n" + at +
             "[2]: key is a string, not a number; read as type 0\n" + at +
             "[4]: key is null, not a number; read as type 0\n" + at +
             "[4]: type 0 again (as at [2]); this pair replaces that one whole\n" + at +
             "[6]: key is an array, not a number; read as type 0\n" + at +
             "[6]: type 0 again (as at [4]); this pair replaces that one whole\n"},
        {"keys that are not whole 32-bit numbers",
         WithPairs("1.9," + kValue + ",-4.5," + kValue + ",3000000000," + kValue + ",-1e400," + kValue),
         at + "[0]: key 1.9 is not a whole number; read as type 1\n" + at +
             "[2]: key -4.5 is not a whole number; read as type -4\n" + at +
             "[2]: type -4 is outside 0 to 7; kept, but not part of the change key\n" + at +
             "[4]: key 3e+09 is outside the 32-bit range; read as type -2147483648\n" + at +
             "[4]: type -2147483648 is outside 0 to 7; kept, but not part of the change key\n" + at +
             "[6]: key -inf is not finite; read as type -2147483648\n" + at +
             "[6]: type -2147483648 is outside 0 to 7; kept, but not part of the change key\n" + at +
             "[6]: type -2147483648 again (as at [4]); this pair replaces that one whole\n"},
        {"types outside 0 to 7, the 32-bit extremes included",
         WithPairs("8," + kValue + ",-1," + kValue + ",2147483647," + kValue + ",-2147483648," + kValue),
         at + "[0]: type 8 is outside 0 to 7; kept, but not part of the change key\n" + at +
             "[2]: type -1 is outside 0 to 7; kept, but not part of the change key\n" + at +
             "[4]: type 2147483647 is outside 0 to 7; kept, but not part of the change key\n" + at +
             "[6]: type -2147483648 is outside 0 to 7; kept, but not part of the change key\n"},
        {"a type three times: each repeat names the one it replaces",
         WithPairs("1," + kValue + ",2," + kValue + ",1," + kValue + ",1.5," + kValue),
         at + "[4]: type 1 again (as at [0]); this pair replaces that one whole\n" + at +
             "[6]: key 1.5 is not a whole number; read as type 1\n" + at +
             "[6]: type 1 again (as at [4]); this pair replaces that one whole\n"},
    };
    for (const CheckCase& c : cases) {
        ExpectFindings(c);
    }
}

// Findings come in stages: first what the parser noticed, by byte, then faults of members, by
// index, and last the judgement of the values that resulted.
TEST(QelMaterialCheck, ValueElements) {
    const std::string at = "m_physicalMaterialProperties2";
    // 1e400 and -1e999 are valid JSON numbers that overflow to infinity, so they get only the line
    // about the lost value. -inf and -nan are words that JSON does not know, so they get a line at
    // their byte as well.
    const std::string notFinite = WithPairs(
        R"j(0,{"physicalMaterialValue":1e400,"physicalMaterialUnit":""},1,{"physicalMaterialValue":-1e999,"physicalMaterialUnit":""},)j"
        R"j(2,{"physicalMaterialValue":-inf,"physicalMaterialUnit":""},3,{"physicalMaterialValue":-nan,"physicalMaterialUnit":""})j");
    // These have no sign and differ in letter case; the findings print what was read, so NaN
    // becomes nan and Infinity becomes inf.
    const std::string bareWords = WithPairs(
        R"j(0,{"physicalMaterialValue":inf,"physicalMaterialUnit":""},1,{"physicalMaterialValue":NaN,"physicalMaterialUnit":""},)j"
        R"j(2,{"physicalMaterialValue":Infinity,"physicalMaterialUnit":""})j");
    // A default is judged like a value that was written: {} gives the value 0, and a density of 0
    // then gets its own line. Text is never turned into a number, so "7850" in quotes is 0 too.
    // Values that are not finite get no such line, not even -inf. For the repeated member the 1 is
    // used and the 2 passed over. In the last case "\x9B" and "2J" are separate literals, because
    // a hexadecimal escape would swallow the 2; the three invalid bytes become three U+FFFD.
    const std::vector<CheckCase> cases = {
        {"value elements that are not objects", WithPairs("0,7850,1,[1,2],2,\"x\""),
         at + "[1]: value element is a number, not an object; type 0 gets the value 0 and an empty unit\n" +
             at +
             "[3]: value element is an array, not an object; type 1 gets the value 0 and an empty unit\n" +
             at +
             "[5]: value element is a string, not an object; type 2 gets the value 0 and an empty unit\n" +
             // The values they get are then judged as values, which needs no units.
             at + "[1]: density: 0 is not above zero; no material has that\n" + at +
             "[3]: youngs-modulus: 0 is not above zero; no material has that\n" + at +
             "[5]: specific-heat: 0 is not above zero; no material has that\n"},
        {"missing members", WithPairs("0,{}"),
         at + "[1]: physicalMaterialValue missing; the value is 0\n" + at +
             "[1]: physicalMaterialUnit missing; the unit is empty\n" + at +
             "[1]: density: 0 is not above zero; no material has that\n"},
        {"members of the wrong kind",
         WithPairs(
             R"j(0,{"physicalMaterialValue":"7850","physicalMaterialUnit":5},1,{"physicalMaterialValue":true,"physicalMaterialUnit":null})j"),
         at + "[1].physicalMaterialValue: a string, not a number; the value is 0\n" + at +
             "[1].physicalMaterialUnit: a number, not a string; the unit is empty\n" + at +
             "[3].physicalMaterialValue: true, not a number; the value is 0\n" + at +
             "[3].physicalMaterialUnit: null, not a string; the unit is empty\n" + at +
             "[1]: density: 0 is not above zero; no material has that\n" + at +
             "[3]: youngs-modulus: 0 is not above zero; no material has that\n"},
        {"values that are not finite, however they are spelled", notFinite,
         At(notFinite, "-inf") + "number word -inf; read as -inf\n" + At(notFinite, "-nan") +
             "number word -nan; read as -nan\n" + at + "[1].physicalMaterialValue: not finite (inf)" + kLost +
             at + "[3].physicalMaterialValue: not finite (-inf)" + kLost + at +
             "[5].physicalMaterialValue: not finite (-inf)" + kLost + at +
             "[7].physicalMaterialValue: not finite (-nan)" + kLost},
        {"the bare words of earlier writers", bareWords,
         At(bareWords, "inf") + "number word inf; read as inf\n" + At(bareWords, "NaN") +
             "number word NaN; read as nan\n" + At(bareWords, "Infinity") +
             "number word Infinity; read as inf\n" + at + "[1].physicalMaterialValue: not finite (inf)" +
             kLost + at + "[3].physicalMaterialValue: not finite (nan)" + kLost + at +
             "[5].physicalMaterialValue: not finite (inf)" + kLost},
        {"repeated and unknown members of a value element",
         WithPairs(
             R"j(0,{"physicalMaterialValue":1,"note":"x","PHYSICALMATERIALVALUE":2,"physicalMaterialUnit":"u","physicalmaterialunit":"v"})j"),
         at + "[1]: member \"note\" is not read\n" + at +
             "[1]: member \"PHYSICALMATERIALVALUE\" repeats \"physicalMaterialValue\"; passed over, the "
             "first is used\n" +
             at +
             "[1]: member \"physicalmaterialunit\" repeats \"physicalMaterialUnit\"; passed over, the first "
             "is used\n"},
        {"a unit that is not UTF-8 (an overlong form)",
         WithPairs("0,{\"physicalMaterialValue\":1,\"physicalMaterialUnit\":\"\xC0\xAF\"}"),
         at + "[1].physicalMaterialUnit: not valid UTF-8; the bytes that are not become U+FFFD\n"},
        {"a member name with a control byte is quoted with an escape",
         WithPairs("0,{\"physicalMaterialValue\":1,\"physicalMaterialUnit\":\"u\",\"a\\nb\":0}"),
         at + "[1]: member \"a\\nb\" is not read\n"},
        {"a member name that is not UTF-8 reaches the terminal as U+FFFD, not as a raw C1 byte",
         WithPairs("0,{\"physicalMaterialValue\":1,\"physicalMaterialUnit\":\"u\",\"\x9B"
                   "2J\xC0\xAF\":0}"),
         at + "[1]: member \"\xEF\xBF\xBD"
              "2J\xEF\xBF\xBD\xEF\xBF\xBD\" is not read\n"},
    };
    for (const CheckCase& c : cases) {
        ExpectFindings(c);
    }
}

// Two ends are told apart: the end of the document, after which further text is passed over, and a
// NUL byte, at which the reader stops looking at all.
TEST(QelMaterialCheck, TextAfterTheDocumentAndNulBytes) {
    const std::string steel = WithPairs("0," + kValue);
    // The document's size is the offset of the first byte behind it, where each added text begins.
    const std::string at = "byte " + std::to_string(steel.size());
    // In " \n x" three bytes of white space precede the x, hence size + 3. Strings with a NUL are
    // built with an explicit length, since a string made from a plain literal would end at the
    // NUL: "\0garbage" is 8 bytes, the NUL and the 7 not read. In the last case the length is 16;
    // the open string starts at byte 10, the NUL is at byte 12 and 3 bytes follow it.
    const std::vector<CheckCase> cases = {
        {"white space after the document is fine", steel + " \r\n\t", ""},
        {"other text after it", steel + " \n x",
         "byte " + std::to_string(steel.size() + 3) + ": text after the document; passed over\n"},
        // Input is binary everywhere: no line-end translation shifts an offset, Ctrl-Z ends nothing.
        {"offsets count every carriage return", steel + "\r\n\r\nx",
         "byte " + std::to_string(steel.size() + 4) + ": text after the document; passed over\n"},
        {"a Ctrl-Z byte ends nothing", steel + "\x1Ax",
         at + ": control byte 0x1a; read as white space\nbyte " + std::to_string(steel.size() + 1) +
             ": text after the document; passed over\n"},
        {"a NUL byte after the document", steel + std::string("\0garbage", 8),
         at + ": a NUL byte; the text ends there, the 7 bytes after it are not read\n"},
        {"a NUL byte at the very end", steel + std::string("\0", 1),
         at + ": a NUL byte; the text ends there\n"},
        {"text, then a NUL byte", steel + std::string("x\0y", 3),
         at + ": text after the document; passed over\nbyte " + std::to_string(steel.size() + 1) +
             ": a NUL byte; the text ends there, the 1 byte after it is not read\n"},
        {"a NUL byte inside the document cuts it short", std::string("{\"m_name\":\"a\0b\"}", 16),
         "byte 10: string without its closing quote; read as \"a\", to the end of the text\n"
         "byte 12: not JSON (unexpected end of text at a NUL byte)" +
             kConsequence + "byte 12: a NUL byte; the text ends there, the 3 bytes after it are not read\n"},
    };
    for (const CheckCase& c : cases) {
        ExpectFindings(c);
    }
}

// The example documents that show the reader's tolerance each have the findings they were made for, and those
// in units that do not fit have a line for each.
TEST(QelMaterialCheck, ExampleDocuments) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    // No description is needed, as the file name identifies the case in a failure.
    struct ExampleCase {
        std::string file;
        std::string findings;
    };
    const std::string at = "m_physicalMaterialProperties2";
    // Here units are judged too. "W/mK" takes mK as millikelvin, so it reads as 1000 W/K, which is
    // the 1000 m2.kg.s-3.K-1 in the finding. In repeated-types.json the last pair replaces the
    // first, so only its value 0 is judged. In out-of-range-types.json the density is 0 as well,
    // but its unit does not fit and that is the line it gets. The superscripts and the middle dot
    // are written as UTF-8 bytes, so the expected text does not depend on how the source is
    // encoded.
    const std::vector<ExampleCase> cases = {
        {"steel.json", ""},
        {"pretty-printed.json", ""},
        {"upper-case-members.json",
         "byte 1: member \"M_NAME\" is read as m_name, its letter case ignored\n"
         "byte 19: member \"M_PHYSICALMATERIALPROPERTIES2\" is read as m_physicalMaterialProperties2, its "
         "letter case ignored\n"
         "byte 55: member \"PHYSICALMATERIALVALUE\" is read as physicalMaterialValue, its letter case "
         "ignored\n"
         "byte 84: member \"PhysicalMaterialUnit\" is read as physicalMaterialUnit, its letter case "
         "ignored\n"},
        {"trailing-text.json", "byte 118: text after the document; passed over\n"},
        {"odd-element.json", at + "[4]: a trailing odd element; passed over\n"},
        {"repeated-types.json",
         at + "[1]: physicalMaterialUnit missing; the unit is empty\n" + at +
             "[4]: type 2 again (as at [0]); this pair replaces that one whole\n" + at +
             "[5]: physicalMaterialValue missing; the value is 0\n" + at +
             "[5]: specific-heat: 0 J/(kg K) is not above zero; no material has that\n"},
        {"out-of-range-types.json",
         at + "[0]: type 9 is outside 0 to 7; kept, but not part of the change key\n" + at +
             "[2]: type -4 is outside 0 to 7; kept, but not part of the change key\n" + at +
             "[4]: key 1.9 is not a whole number; read as type 1\n" + at +
             "[6]: key is a string, not a number; read as type 0\n" + at +
             "[7].physicalMaterialValue: a string, not a number; the value is 0\n" + at +
             "[7]: density: unit \"N/m^2\" reads as "
             "m\xE2\x81\xBB\xC2\xB9\xC2\xB7kg\xC2\xB7s\xE2\x81\xBB\xC2\xB2 (m-1.kg.s-2), not of "
             "the dimension of kg/m^3\n"},
        {"not-an-object.json",
         "root: an array, not an object; the reader yields an empty name and no properties\n"},
        {"datasheet-units.json", ""},
        {"wrong-units.json",
         at + "[3]: youngs-modulus: unit \"Gpa\" does not parse; did you mean \"GPa\"?\n" + at +
             "[5]: specific-heat: unit \"J/kg-K\" reads as "
             "m\xC2\xB2\xC2\xB7s\xE2\x81\xBB\xC2\xB2\xC2\xB7K (m2.s-2.K), not of the dimension of J/(kg K); "
             "did "
             "you mean \"J/(kg K)\"?\n" +
             at +
             "[7]: thermal-conductivity: unit \"W/mK\" reads as 1000 "
             "m\xC2\xB2\xC2\xB7kg\xC2\xB7s\xE2\x81\xBB\xC2\xB3\xC2\xB7K\xE2\x81\xBB\xC2\xB9 (1000 "
             "m2.kg.s-3.K-1), not of "
             "the dimension of W/(m K); did you mean \"W/(m K)\"?\n"},
    };
    for (const ExampleCase& c : cases) {
        SCOPED_TRACE(c.file);
        // Runs without --no-units and reads the file by its path, yet the findings look the same
        // as for standard input, with no file name in front.
        const ToolResult result = RunTool({"check", ExamplePath(c.file)});
        EXPECT_EQ(result.out, c.findings);
        // The same rule as in ExpectFindings: an example without findings must give 0, one with
        // findings must give 1.
        EXPECT_EQ(result.status, c.findings.empty() ? 0 : 1);
    }
}

} // namespace
} // namespace QEL::Testing
