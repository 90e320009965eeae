// The extension data document: the exact texts the writer produces, round trips through the reader, the
// reader's tolerance of malformed documents, where the assertion switch is consulted, and conversions on
// several threads.
#include "material_internals.h"
#include "material_values.h"

#include <json.h>
#include <qel/assert_option.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace QEL::MaterialExtensionData {
namespace {

using Testing::EntriesOf;
using Testing::Entry;
using Testing::NameOf;
using Testing::Property;
using Testing::Text;
using Type = PhysicalMaterialExtensionData2::MaterialPropertyTypeEnum;

// The writer puts this identifier on the carrier it produces, even for a default object. The
// reader does not depend on it, so the tests are free to pair a document with another one.
constexpr char kTypeId[] = "66A95D96-E267-4B3C-940D-EFC0B536759F";
// The second literal needs the ~ delimiter because the unit W/(m K) puts a closing parenthesis
// directly before a quote, which would end a plain raw string in the middle of the text. The pairs
// stand in ascending type order, 0 before 3.
constexpr char kSteelText[] =
    R"({"m_name":"Steel","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":7850,)"
    R"~("physicalMaterialUnit":"kg/m^3"},3,{"physicalMaterialValue":45,"physicalMaterialUnit":"W/(m K)"}]})~";
// An object without a name or properties still writes both members, so empty data is never the
// writer's normal result.
constexpr char kDefaultText[] = R"({"m_name":"","m_physicalMaterialProperties2":[]})";

// Conductivity (type 3) is set before density (type 0), the reverse of their order in kSteelText.
// The exact text comparison therefore also shows that the order of the calls does not reach the
// document.
PhysicalMaterialExtensionData2 Steel() {
    PhysicalMaterialExtensionData2 steel;
    steel.SetMaterialName(u"Steel");
    steel.SetMaterialProperty(PhysicalMaterialExtensionData2::ThermalConductivity, Property(45, u"W/(m K)"));
    steel.SetMaterialProperty(PhysicalMaterialExtensionData2::Density, Property(7850, u"kg/m^3"));
    return steel;
}

// The length is passed along with the pointer, so a document with a NUL byte inside is handed over
// at its full size instead of being cut here. Whatever happens at the NUL is then up to the code
// under test.
ExtensionDataContent Carrier(const std::string& data, const char* typeId = kTypeId) {
    ExtensionDataContent content;
    content.SetTypeId(UTF8String(typeId));
    content.SetData(UTF8String(data.data(), data.size()));
    return content;
}

// The carrier is a temporary that is gone before the caller looks at the result, so the object
// must hold its own name and units and not refer to the document's buffer.
PhysicalMaterialExtensionData2 Read(const std::string& data) {
    return PhysicalMaterialExtensionData2(Carrier(data));
}

// The parameter is a copy, so a const object can be written too, even where the conversion needs a
// mutable one.
std::string Write(PhysicalMaterialExtensionData2 object) {
    return Text(object.AsExtensionDataContent().Data());
}

// Comparing doubles with == treats -0.0 and 0.0 as equal and a NaN as unequal to itself. Comparing
// the bit patterns shows a lost sign of zero or a last digit that changed.
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// ---- Writer ----

TEST(DocumentWriter, DefaultObjectWritesTheEmptyDocumentAndTheTypeIdentifier) {
    PhysicalMaterialExtensionData2 object;
    const ExtensionDataContent content = object.AsExtensionDataContent();
    // The type identifier is expected even though there is nothing to store: an object without
    // content is a valid document and not a failed conversion.
    EXPECT_EQ(Text(content.TypeId()), kTypeId);
    EXPECT_EQ(Text(content.Data()), kDefaultText);
}

TEST(DocumentWriter, SteelExampleWritesTheExampleText) {
    PhysicalMaterialExtensionData2 steel = Steel();
    const ExtensionDataContent content = steel.AsExtensionDataContent();
    EXPECT_EQ(Text(content.TypeId()), kTypeId);
    EXPECT_EQ(Text(content.Data()), kSteelText);
    // Writing changes nothing in the object.
    EXPECT_EQ(Text(steel.AsExtensionDataContent().Data()), kSteelText);
}

TEST(DocumentWriter, PairsFollowAscendingSignedTypeOrderAndEveryEntryIsWritten) {
    // The values 1 to 6 number the calls, so each pair in the expected text can be traced to its
    // call: type 5 was set first and comes fourth. Comparing the types as unsigned would move -4
    // and INT32_MIN behind INT32_MAX. An empty unit is written as an empty string and its member
    // is not dropped.
    PhysicalMaterialExtensionData2 object;
    object.SetMaterialName(u"m");
    object.SetMaterialProperty(static_cast<Type>(5), Property(1, u""));
    object.SetMaterialProperty(static_cast<Type>(INT32_MAX), Property(2, u"b"));
    object.SetMaterialProperty(static_cast<Type>(2), Property(3, u"c"));
    object.SetMaterialProperty(static_cast<Type>(9), Property(4, u""));
    object.SetMaterialProperty(static_cast<Type>(-4), Property(5, u""));
    object.SetMaterialProperty(static_cast<Type>(INT32_MIN), Property(6, u"f"));
    EXPECT_EQ(Write(object), R"({"m_name":"m","m_physicalMaterialProperties2":[)"
                             R"(-2147483648,{"physicalMaterialValue":6,"physicalMaterialUnit":"f"},)"
                             R"(-4,{"physicalMaterialValue":5,"physicalMaterialUnit":""},)"
                             R"(2,{"physicalMaterialValue":3,"physicalMaterialUnit":"c"},)"
                             R"(5,{"physicalMaterialValue":1,"physicalMaterialUnit":""},)"
                             R"(9,{"physicalMaterialValue":4,"physicalMaterialUnit":""},)"
                             R"(2147483647,{"physicalMaterialValue":2,"physicalMaterialUnit":"b"}]})");
}

TEST(DocumentWriter, TextsAreEscapedAndNonAsciiPassesAsUtf8) {
    PhysicalMaterialExtensionData2 object;
    // The quote and the backslash get a backslash, tab and newline their short forms, and the
    // other control characters a four-digit escape, while the solidus stays as it is. The last
    // character is a surrogate pair in UTF-16 and must come out as one four-byte UTF-8 sequence,
    // not as two three-byte ones.
    object.SetMaterialName(u"a\"b\\c/\x01\x1f\t\n\u00e9\U0001F600");
    object.SetMaterialProperty(PhysicalMaterialExtensionData2::Density, Property(0.5, u"\u00b5m\r"));
    EXPECT_EQ(Write(object), "{\"m_name\":\"a\\\"b\\\\c/\\u0001\\u001f\\t\\n\xc3\xa9\xf0\x9f\x98\x80\","
                             "\"m_physicalMaterialProperties2\":[0,{\"physicalMaterialValue\":0.5,"
                             "\"physicalMaterialUnit\":\"\xc2\xb5m\\r\"}]}");
}

TEST(DocumentWriter, NonFiniteValueIsWrittenAsNullAndReadsBackAsZero) {
    // JSON has no number for NaN or infinity, so the writer puts null in its place. This loses the
    // value for good, since the reader takes a value that is not a number as 0, but the type and
    // the unit survive.
    PhysicalMaterialExtensionData2 object;
    object.SetMaterialName(u"odd");
    object.SetMaterialProperty(static_cast<Type>(1),
                               Property(std::numeric_limits<double>::quiet_NaN(), u"u1"));
    object.SetMaterialProperty(static_cast<Type>(2),
                               Property(-std::numeric_limits<double>::infinity(), u"u2"));
    // A finite property after the two odd ones shows that a null neither shifts the following
    // pairs nor affects their values.
    object.SetMaterialProperty(static_cast<Type>(3), Property(2.5, u"u3"));
    const std::string text = Write(object);
    EXPECT_EQ(text, R"({"m_name":"odd","m_physicalMaterialProperties2":[)"
                    R"(1,{"physicalMaterialValue":null,"physicalMaterialUnit":"u1"},)"
                    R"(2,{"physicalMaterialValue":null,"physicalMaterialUnit":"u2"},)"
                    R"(3,{"physicalMaterialValue":2.5,"physicalMaterialUnit":"u3"}]})");
    const PhysicalMaterialExtensionData2 back = Read(text);
    EXPECT_EQ(NameOf(back), u"odd");
    EXPECT_EQ(EntriesOf(back), (std::vector<Entry>{{1, 0.0, u"u1"}, {2, 0.0, u"u2"}, {3, 2.5, u"u3"}}));
}

// ---- Round trips ----

TEST(DocumentRoundTrip, SteelExampleReadsBackWhole) {
    const PhysicalMaterialExtensionData2 steel = Read(kSteelText);
    EXPECT_EQ(NameOf(steel), u"Steel");
    EXPECT_EQ(EntriesOf(steel), (std::vector<Entry>{{0, 7850, u"kg/m^3"}, {3, 45, u"W/(m K)"}}));
}

TEST(DocumentRoundTrip, AnyTypeIdentifierIsRead) {
    // A foreign or missing identifier is no reason to reject the data: the reader goes by the
    // document alone. The carrier is built directly because Read would always supply kTypeId.
    for (const char* typeId : {"", "00000000-0000-0000-0000-000000000000", "something else"}) {
        const PhysicalMaterialExtensionData2 steel(Carrier(kSteelText, typeId));
        EXPECT_EQ(NameOf(steel), u"Steel") << typeId;
        EXPECT_EQ(EntriesOf(steel).size(), 2u) << typeId;
    }
}

TEST(DocumentRoundTrip, NamesUnitsTypesAndValuesSurviveWritingAndReading) {
    // The texts cover what an encoding step could damage: characters that need escapes, control
    // characters, two-, three- and four-byte UTF-8, and a length of 300 units. None contains a
    // NUL, since they also pass through Value() below.
    const std::vector<std::u16string> texts = {
        u"",
        u"Steel",
        u"\u00c9cole \u00e9t\u00e9 \u4e2d\u6587",
        u"\U0001F600 and \U00010348", // surrogate pairs
        u"quote \" backslash \\ solidus /",
        u"\x01\x02\x07\x08\x0b\x0c\x1b\x1f\x7f",
        u"tab\tline\nreturn\r",
        std::u16string(300, u'x'),
    };
    // The list holds both zeros, the largest finite magnitude, the smallest subnormal (5e-324),
    // and 2147483648, which is one more than a 32-bit int can hold. Such values expose printing
    // with too few digits or a detour through an integer.
    const std::vector<double> values = {
        0.0,   -0.0, 7850.0, -3.75, 0.1, 1e-20, 16.2, 2147483648.0, 1e17, 1e300, -1.7976931348623157e308,
        5e-324};
    const std::vector<int> types = {0, 1, 2, 3, 4, 5, 6, 7, -4, 9, INT32_MIN, INT32_MAX};

    // Units and values rotate with the round. In round t, the type at index i gets text (t + i) %
    // 8 and value (t + i) % 12, so type 0 has the empty unit and 0.0 in round 0, then "Steel" and
    // -0.0 in round 1. Over the eight rounds every type meets every text, and each round uses all
    // twelve values.
    for (std::size_t t = 0; t < texts.size(); ++t) {
        PhysicalMaterialExtensionData2 object;
        object.SetMaterialName(UTF16String(texts[t].data(), texts[t].size()));
        std::vector<Entry> expected;
        for (std::size_t i = 0; i < types.size(); ++i) {
            const std::u16string& unit = texts[(t + i) % texts.size()];
            const double value = values[(t + i) % values.size()];
            // The temporary UTF16String lives until the end of the full expression, so what
            // Value() returns stays usable while Property and the setter run.
            object.SetMaterialProperty(static_cast<Type>(types[i]),
                                       Property(value, UTF16String(unit.data(), unit.size()).Value()));
            expected.push_back({types[i], value, unit});
        }
        // The properties come back in ascending type order, whereas the types list ends with 9,
        // INT32_MIN and INT32_MAX. The types are distinct, so comparing them alone fixes the order
        // completely.
        std::sort(expected.begin(), expected.end(),
                  [](const Entry& a, const Entry& b) { return a.type < b.type; });

        const std::string text = Write(object);
        const PhysicalMaterialExtensionData2 back = Read(text);
        EXPECT_EQ(NameOf(back), texts[t]) << text;
        const std::vector<Entry> entries = EntriesOf(back);
        EXPECT_EQ(entries, expected) << text;
        // The entry comparison above does not stop the test when it fails, so the loop is bounded
        // by both sizes. The bits are compared separately because an ordinary comparison of
        // doubles would accept 0.0 where -0.0 was written.
        for (std::size_t i = 0; i < entries.size() && i < expected.size(); ++i) {
            EXPECT_EQ(Bits(entries[i].value), Bits(expected[i].value)) << "type " << entries[i].type;
        }
        // Writing what was read must give the same bytes again; otherwise a document would drift
        // each time it is loaded and saved.
        EXPECT_EQ(Write(back), text);
    }
}

TEST(DocumentRoundTrip, TypeMinusFourIsWrittenFirstAndLeftOutOfTheChangeKey) {
    // The key elements are converted to int: 1.9 is cut to 1, -4 stays, and the string becomes 0.
    // The pairs with values 1, 2 and 3 thus end up under types 1, -4 and 0.
    const PhysicalMaterialExtensionData2 object =
        Read(R"({"m_name":"m","m_physicalMaterialProperties2":[1.9,{"physicalMaterialValue":1},)"
             R"(-4,{"physicalMaterialValue":2},"s",{"physicalMaterialValue":3}]})");
    EXPECT_EQ(EntriesOf(object), (std::vector<Entry>{{-4, 2, u""}, {0, 3, u""}, {1, 1, u""}}));
    EXPECT_EQ(Write(object), R"({"m_name":"m","m_physicalMaterialProperties2":[)"
                             R"(-4,{"physicalMaterialValue":2,"physicalMaterialUnit":""},)"
                             R"(0,{"physicalMaterialValue":3,"physicalMaterialUnit":""},)"
                             R"(1,{"physicalMaterialValue":1,"physicalMaterialUnit":""}]})");

    // This object has the same name and the same properties for types 0 and 1, and differs only by
    // lacking type -4. Equal keys therefore mean that -4 contributes nothing to the change key,
    // although the document does carry it.
    PhysicalMaterialExtensionData2 withoutMinusFour;
    withoutMinusFour.SetMaterialName(u"m");
    withoutMinusFour.SetMaterialProperty(static_cast<Type>(0), Property(3, u""));
    withoutMinusFour.SetMaterialProperty(static_cast<Type>(1), Property(1, u""));
    UTF8String key;
    UTF8String expectedKey;
    object.ChangeKey(key, SnapshotVersionCurrent);
    withoutMinusFour.ChangeKey(expectedKey, SnapshotVersionCurrent);
    EXPECT_EQ(Text(key), Text(expectedKey));
}

// ---- Reader tolerance ----

struct ToleranceCase {
    const char* description;
    // A std::string is needed because one document contains a NUL byte. That case gives its length
    // explicitly: 14 bytes, the NUL and 14 more make 29, while construction from a plain literal
    // would stop at the NUL.
    std::string document;
    std::u16string name;
    // The entries are listed in ascending type order, as they are read back, and not in document
    // order.
    std::vector<Entry> entries;
};

// The checks do not abort, so one failing case still lets the later ones run, and each message
// carries the description and the document.
void ExpectRead(const ToleranceCase& c) {
    const PhysicalMaterialExtensionData2 object = Read(c.document);
    EXPECT_EQ(NameOf(object), c.name) << c.description << ": " << c.document;
    EXPECT_EQ(EntriesOf(object), c.entries) << c.description << ": " << c.document;
}

const std::vector<ToleranceCase>& ToleranceCases() {
    // Elements are taken two at a time as key and value, and an odd last one is dropped. Keys are
    // cut toward zero, true counts as 1, and other non-numbers as 0. A later pair replaces an
    // earlier one of the same type whole: for type 2, a value of 3 followed by a unit alone leaves
    // value 0 with that unit. The key 2147483648 lands on INT32_MIN, where its value 2 replaces
    // the 0 stored by the key -2147483648.
    static const std::vector<ToleranceCase> cases = {
        {"empty data", "", u"", {}},
        {"only white space", " \n\t ", u"", {}},
        {"not parsable", R"({"m_name":"x")", u"", {}},
        {"a stray word", "Steel", u"", {}},
        {"a value of an earlier writer that was not finite",
         R"({"m_name":"Steel","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":inf,)"
         R"("physicalMaterialUnit":"x"}]})",
         u"Steel",
         {{0, std::numeric_limits<double>::infinity(), u"x"}}},
        {"a value that only begins like a number word does not parse",
         R"({"m_name":"Steel","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":nul}]})",
         u"",
         {}},
        {"a hexadecimal value with two exponent signs ends before them, and the document does not parse",
         R"({"m_name":"x","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":0x1p+-2}]})",
         u"",
         {}},
        {"root is an array", R"([0,{"physicalMaterialValue":1}])", u"", {}},
        {"root is a number", "5", u"", {}},
        {"root is a string", R"("m_name")", u"", {}},
        {"root lacks both members", R"({"name":"x","properties":[0,{}]})", u"", {}},
        {"white space before, text after the document",
         " \r\n {\"m_name\":\"a\",\"m_physicalMaterialProperties2\":[]} trailing {garbage",
         u"a",
         {}},
        {"member names in upper case",
         R"({"M_NAME":"x","M_PHYSICALMATERIALPROPERTIES2":[2,{"PHYSICALMATERIALVALUE":1.5,)"
         R"("PHYSICALMATERIALUNIT":"u"}]})",
         u"x",
         {{2, 1.5, u"u"}}},
        {"members in other order",
         R"({"m_physicalMaterialProperties2":[4,{}],"m_name":"n"})",
         u"n",
         {{4, 0, u""}}},
        {"two names, the first wins", R"({"m_name":"first","M_Name":"second"})", u"first", {}},
        {"two property arrays, the first wins",
         R"({"m_physicalMaterialProperties2":[1,{}],"m_physicalMaterialProperties2":[2,{}]})",
         u"",
         {{1, 0, u""}}},
        {"name not a string", R"({"m_name":5})", u"", {}},
        {"name an object", R"({"m_name":{"m_name":"inner"}})", u"", {}},
        {"name null", R"({"m_name":null})", u"", {}},
        {"escapes in the name", R"({"m_name":"\u00e9\ud83d\ude00\"\\\/"})", u"\u00e9\U0001F600\"\\/", {}},
        {"five elements give two pairs",
         R"({"m_physicalMaterialProperties2":[0,{"physicalMaterialValue":1},1,{"physicalMaterialValue":2},2]})",
         u"",
         {{0, 1, u""}, {1, 2, u""}}},
        {"one element gives none", R"({"m_physicalMaterialProperties2":[0]})", u"", {}},
        {"empty array gives none", R"({"m_physicalMaterialProperties2":[]})", u"", {}},
        {"last pair of a type wins whole",
         R"({"m_physicalMaterialProperties2":[2,{"physicalMaterialValue":3},2,{"physicalMaterialUnit":"u"}]})",
         u"",
         {{2, 0, u"u"}}},
        {"key elements 1.9, -4 and a string",
         R"({"m_physicalMaterialProperties2":[1.9,{"physicalMaterialValue":1},-4,{"physicalMaterialValue":2},)"
         R"("7",{"physicalMaterialValue":3}]})",
         u"",
         {{-4, 2, u""}, {0, 3, u""}, {1, 1, u""}}},
        {"key elements true, false, null, an array and an object",
         R"({"m_physicalMaterialProperties2":[true,{"physicalMaterialValue":1},false,{"physicalMaterialValue":2},)"
         R"(null,{"physicalMaterialValue":3},[5],{"physicalMaterialValue":4},{"a":6},{"physicalMaterialValue":5}]})",
         u"",
         {{0, 5, u""}, {1, 1, u""}}},
        {"key elements -2.9, out of range and at the range's ends",
         R"({"m_physicalMaterialProperties2":[-2.9,{},3e9,{"physicalMaterialValue":1},-2147483648,{},)"
         R"(2147483647,{},2147483648,{"physicalMaterialValue":2}]})",
         u"",
         {{INT32_MIN, 2, u""}, {-2, 0, u""}, {INT32_MAX, 0, u""}}},
        {"value element a plain number", R"({"m_physicalMaterialProperties2":[3,7]})", u"", {{3, 0, u""}}},
        {"value element a string or an array",
         R"({"m_physicalMaterialProperties2":[3,"physicalMaterialValue",4,[{"physicalMaterialValue":5}]]})",
         u"",
         {{3, 0, u""}, {4, 0, u""}}},
        {"value not a number",
         R"({"m_physicalMaterialProperties2":[0,{"physicalMaterialValue":"5"},1,{"physicalMaterialValue":true},)"
         R"(2,{"physicalMaterialValue":null},3,{"physicalMaterialValue":[5]}]})",
         u"",
         {{0, 0, u""}, {1, 0, u""}, {2, 0, u""}, {3, 0, u""}}},
        {"unit not a string",
         R"({"m_physicalMaterialProperties2":[0,{"physicalMaterialUnit":5},1,{"physicalMaterialUnit":["u"]}]})",
         u"",
         {{0, 0, u""}, {1, 0, u""}}},
        {"repeated members in one object, the first wins",
         R"({"m_physicalMaterialProperties2":[0,{"physicalMaterialValue":1,"PhysicalMaterialValue":2,)"
         R"("physicalMaterialUnit":"a","physicalmaterialunit":"b"}]})",
         u"",
         {{0, 1, u"a"}}},
        {"members of the pair object in other order with others between",
         R"({"m_physicalMaterialProperties2":[6,{"x":1,"physicalMaterialUnit":"/K","y":{},)"
         R"("physicalMaterialValue":1.2e-5}]})",
         u"",
         {{6, 1.2e-5, u"/K"}}},
        {"properties member an object, read like an array",
         R"({"m_name":"o","m_physicalMaterialProperties2":{"k":5,"v":{"physicalMaterialValue":9},"odd":1}})",
         u"o",
         {{5, 9, u""}}},
        {"properties member a string", R"({"m_physicalMaterialProperties2":"0,{}"})", u"", {}},
        {"properties member a number", R"({"m_physicalMaterialProperties2":2})", u"", {}},
        {"properties member true", R"({"m_physicalMaterialProperties2":true})", u"", {}},
        {"properties member null", R"({"m_physicalMaterialProperties2":null})", u"", {}},
        {"invalid UTF-8 in a unit becomes a replacement character",
         "{\"m_physicalMaterialProperties2\":[0,{\"physicalMaterialUnit\":\"a\xff"
         "b\"}]}",
         u"",
         {{0, 0, u"a\ufffdb"}}},
        {"text after a NUL byte is not read",
         std::string("{\"m_name\":\"a\"}\0{\"m_name\":\"b\"}", 29),
         u"a",
         {}},
    };
    return cases;
}

TEST(DocumentReader, ToleratesMalformedAndUnusualDocuments) {
    for (const ToleranceCase& c : ToleranceCases()) {
        ExpectRead(c);
    }
}

TEST(DocumentReader, ReadsTheSameWhateverTheAssertionSwitchSays) {
    // The destructor turns the switch off however the test ends, also when an exception passes, so
    // tests that follow in this process do not inherit it. It sets off as a fixed state and does
    // not restore an earlier one.
    struct SwitchOn {
        SwitchOn() { AssertOption::SetAssertEnabled(true); }
        ~SwitchOn() { AssertOption::SetAssertEnabled(false); }
    } switchOn;
    // The reader consults the switch during its look-ups, also for documents with missing or
    // mistyped members. Running the same table again shows that the answer changes nothing in what
    // is read.
    for (const ToleranceCase& c : ToleranceCases()) {
        ExpectRead(c);
    }
}

TEST(DocumentReader, ValuesKeepEveryBit) {
    // Each number has its own trap: -0 looks like an integer and would lose its sign as one, 0.1
    // needs correct rounding, the third is the smallest subnormal written out in 17 digits, and
    // 1e400 exceeds the range of double and becomes infinity.
    const PhysicalMaterialExtensionData2 object = Read(
        R"({"m_physicalMaterialProperties2":[0,{"physicalMaterialValue":-0},1,{"physicalMaterialValue":0.1},)"
        R"(2,{"physicalMaterialValue":4.9406564584124654e-324},3,{"physicalMaterialValue":1e400}]})");
    const std::vector<Entry> entries = EntriesOf(object);
    // The size must be asserted, not just expected, because the lines below index the vector.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(Bits(entries[0].value), Bits(-0.0));
    EXPECT_EQ(Bits(entries[1].value), Bits(0.1));
    EXPECT_EQ(Bits(entries[2].value), Bits(5e-324));
    EXPECT_EQ(entries[3].value, std::numeric_limits<double>::infinity());
}

// Earlier writers printed a value that is not finite as "%.17g" does. Such a document keeps its name and
// every property; the value reads as strtod reads the word.
TEST(DocumentReader, NonFiniteWordsOfEarlierWritersKeepTheDocument) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* word;
        double value;
    } cases[] = {
        {"inf", inf}, {"-inf", -inf}, {"Infinity", inf}, {"nan", nan}, {"-nan", -nan}, {"NaN", nan},
    };
    for (const auto& c : cases) {
        // The word stands in the first pair, with a unit and a whole second pair after it. Both
        // are checked, so a parser that consumed too much or too little of the word would be
        // noticed.
        const std::string document = std::string(R"({"m_name":"Steel","m_physicalMaterialProperties2":[0,)") +
                                     R"({"physicalMaterialValue":)" + c.word +
                                     R"(,"physicalMaterialUnit":"x"},3,{"physicalMaterialValue":45}]})";
        const PhysicalMaterialExtensionData2 object = Read(document);
        EXPECT_EQ(NameOf(object), u"Steel") << document;
        const std::vector<Entry> entries = EntriesOf(object);
        ASSERT_EQ(entries.size(), 2u) << document;
        EXPECT_EQ(entries[0].type, 0) << document;
        EXPECT_EQ(entries[0].unit, u"x") << document;
        // A NaN is never equal to anything, itself included, so being NaN and the sign are
        // compared separately. The sign check is what tells -nan from nan, and plain equality is
        // left to the infinities.
        EXPECT_EQ(std::isnan(entries[0].value), std::isnan(c.value)) << document;
        EXPECT_EQ(std::signbit(entries[0].value), std::signbit(c.value)) << document;
        if (!std::isnan(c.value)) {
            EXPECT_EQ(entries[0].value, c.value) << document;
        }
        EXPECT_EQ(entries[1], (Entry{3, 45, u""})) << document;
    }
}

// ---- The assertion switch ----

struct ConsultationCase {
    const char* description;
    std::string document;
    // This is the number of times the reader asks for the switch during one construction,
    // regardless of the answer.
    std::uint64_t consultations;
};

TEST(DocumentAssertSwitch, ReaderConsultsAtEachLookUpAndCount) {
    // A document that parses costs two consultations for the two members, found or not and even if
    // the root is an array. A properties member of whatever kind adds one for the count, and each
    // complete pair adds two, even if its value element is just a number. The Steel example has
    // two pairs: 2 + 1 + 2 * 2 = 7. A document that does not parse costs none.
    const std::vector<ConsultationCase> cases = {
        {"empty data", "", 0},
        {"not parsable", "{", 0},
        {"no members", "{}", 2},
        {"root an array", "[0,{}]", 2},
        {"name only", R"({"m_name":"x"})", 2},
        {"properties a string", R"({"m_physicalMaterialProperties2":"x"})", 3},
        {"no pairs", R"({"m_physicalMaterialProperties2":[]})", 3},
        {"one element", R"({"m_physicalMaterialProperties2":[0]})", 3},
        {"one pair without members", R"({"m_physicalMaterialProperties2":[0,5]})", 5},
        {"Steel example", kSteelText, 7},
        {"five elements", R"({"m_physicalMaterialProperties2":[0,{},1,{},2]})", 7},
        {"properties an object of two members", R"({"m_physicalMaterialProperties2":{"a":0,"b":{}}})", 5},
    };
    for (const ConsultationCase& c : cases) {
        const ExtensionDataContent content = Carrier(c.document);
        // The counter keeps running, so only the difference counts. It is read after the carrier
        // has been built, which limits the measured span to the reader.
        const std::uint64_t before = AssertOption::ConsultationCount();
        const PhysicalMaterialExtensionData2 object(content);
        EXPECT_EQ(AssertOption::ConsultationCount() - before, c.consultations) << c.description;
    }
}

TEST(DocumentAssertSwitch, WriterDoesNotConsultWhenAllGoesWell) {
    // The loop variable is a copy because the elements of a braced list are const. The empty and
    // the filled object both count, since consultations per property would show only in the
    // second.
    for (PhysicalMaterialExtensionData2 object : {PhysicalMaterialExtensionData2(), Steel()}) {
        const std::uint64_t before = AssertOption::ConsultationCount();
        static_cast<void>(object.AsExtensionDataContent());
        EXPECT_EQ(AssertOption::ConsultationCount() - before, 0u);
    }
}

// ---- Threads ----

PhysicalMaterialExtensionData2 Material(int seed) {
    PhysicalMaterialExtensionData2 object;
    // The name contains a non-ASCII character and is built from UTF-8, so each conversion also
    // goes through the character conversion in both directions. The seed in it makes every name
    // different.
    object.SetMaterialName(UTF16String(UTF8String(("material \xc3\xa9 " + std::to_string(seed)).c_str())));
    // Types run from -1 to 8, and those where seed + type is divisible by 3 are left out. Seed 0
    // skips 0, 3 and 6 and keeps seven; seed 1 skips -1, 2, 5 and 8 and keeps six. Neighbouring
    // seeds thus differ in which properties exist as well as in their values.
    for (int type = -1; type <= 8; ++type) {
        if ((seed + type) % 3 != 0) {
            object.SetMaterialProperty(static_cast<Type>(type),
                                       Property(seed * 0.1 + type, type % 2 == 0 ? u"kg/m^3" : u""));
        }
    }
    return object;
}

struct Outcome {
    std::string text;
    std::string rewritten;
    // The key is taken from the object that was read back, so it also depends on the reader's
    // result.
    std::string key;
    // The defaulted comparison covers all three texts, so one comparison per seed is enough and a
    // member added later is included by itself.
    bool operator==(const Outcome&) const = default;
};

// Everything here is local to the call. If a result differs when calls run at the same time, the
// cause must be state shared inside the conversions.
Outcome Convert(int seed) {
    PhysicalMaterialExtensionData2 object = Material(seed);
    Outcome outcome;
    outcome.text = Write(object);
    PhysicalMaterialExtensionData2 back = Read(outcome.text);
    outcome.rewritten = Write(back);
    UTF8String key;
    back.ChangeKey(key, SnapshotVersionCurrent);
    outcome.key = Text(key);
    return outcome;
}

TEST(DocumentThreads, DistinctObjectsConvertAlikeOnSeveralThreadsAtOnce) {
    constexpr int kThreads = 8;
    constexpr int kSeedsPerThread = 40;
    std::vector<Outcome> expected;
    // The expected outcomes for all 320 seeds are computed on this thread before any other starts,
    // so they come from conversions that nothing ran beside.
    for (int seed = 0; seed < kThreads * kSeedsPerThread; ++seed) {
        expected.push_back(Convert(seed));
    }
    // The outer vector gets its full size up front and never grows while the threads run. Each
    // thread appends only to its own inner vector, so no lock is needed.
    std::vector<std::vector<Outcome>> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value because the loop goes on changing t while the thread
        // runs. The results are captured by reference, which holds because they outlive the joins
        // below.
        threads.emplace_back([t, &results] {
            for (int i = 0; i < kSeedsPerThread; ++i) {
                // Each thread has its own block of 40 seeds: thread 2 at i = 5 converts seed 85.
                // No two threads work on the same seed.
                results[t].push_back(Convert(t * kSeedsPerThread + i));
            }
        });
    }
    // All threads must be joined before the results are read. The join makes their writes visible
    // here, and it keeps all the test's checks on the main thread.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kSeedsPerThread; ++i) {
            const int seed = t * kSeedsPerThread + i;
            EXPECT_EQ(results[t][i], expected[seed]) << "seed " << seed;
            // This is independent of the baseline: even if the threads agree with it, the second
            // writing must still reproduce the first text.
            EXPECT_EQ(results[t][i].text, results[t][i].rewritten) << "seed " << seed;
        }
    }
}

} // namespace
} // namespace QEL::MaterialExtensionData
