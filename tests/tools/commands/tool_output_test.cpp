// What show, write and normalize print, on the example documents, on standard input and on texts made here;
// and the properties that tie them together (file and stdin alike, normalize idempotent, show unchanged by
// it).
#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QEL::Testing {
namespace {

// This is both an input for show and, with a newline added, the expected output of write and
// normalize, so its member order and number spelling must match the writer's exactly. The array is
// flat: a type number, then the object that belongs to it. The raw string needs the delimiter j
// because the unit W/(m K) is followed by a quote, which would end a plain raw string.
const std::string kSteel =
    R"j({"m_name":"Steel","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":7850,"physicalMaterialUnit":"kg/m^3"},3,{"physicalMaterialValue":45,"physicalMaterialUnit":"W/(m K)"}]})j";

// In the change key a text is 'u', its length, a colon and the text; a value is 'd' and the
// number; 'p' stands for a type that is absent. The slots for types 0 to 7 do not follow the type
// numbers: density comes first, but thermal-conductivity, type 3, is the fifth slot, after three
// 'p' entries. The columns of the table are as wide as their longest entry, so another quantity or
// value can shift the expected spaces.
const std::string kSteelTable = R"j(name: "Steel"
type  quantity              value  unit
0     density               7850   "kg/m^3"
3     thermal-conductivity  45     "W/(m K)"
change key: "u5:Steel;d7850;u6:kg/m^3;p;p;p;d45;u7:W/(m K);p;p;p;"
)j";

// The rows run from plain documents to damaged ones, and each expects status 0 and an empty
// standard error: show reports what the reader made of the text and does not judge it. Text that
// does not parse therefore prints as the empty material. A change to the table layout or the key
// format has to be carried through nearly all rows.
TEST(QelMaterialShow, PrintsWhatTheReaderStores) {
    // Lengths in the key count UTF-8 bytes before escaping: A, space, quote, B, quote, newline,
    // two bytes for U+00E9 and U+0001 make u9. A stored zero is "d0" and stays distinct from an
    // absent "p", and -0 keeps its sign. 1e400 overflows to inf in the table, but becomes null
    // with --json, since JSON has no infinity. The row with a NUL byte passes the length 19
    // because a string built from a plain literal would stop at its first character, the NUL.
    const std::vector<ToolCase> cases = {
        {"the example document", {"show", ExamplePath("steel.json")}, "", kSteelTable, "", 0},
        {"standard input without an operand", {"show"}, kSteel, kSteelTable, "", 0},
        {"standard input as -", {"show", "-"}, kSteel, kSteelTable, "", 0},
        {"upper-case member names are found",
         {"show", ExamplePath("upper-case-members.json")},
         "",
         "name: \"Copper\"\n"
         "type  quantity  value  unit\n"
         "0     density   8960   \"kg/m^3\"\n"
         "change key: \"u6:Copper;d8960;u6:kg/m^3;p;p;p;p;p;p;p;\"\n",
         "",
         0},
        {"white space between tokens, an empty unit, an exponent",
         {"show", ExamplePath("pretty-printed.json")},
         "",
         "name: \"Aluminium 6061\"\n"
         "type  quantity        value     unit\n"
         "0     density         2700      \"kg/m^3\"\n"
         "1     youngs-modulus  6.89e+10  \"N/m^2\"\n"
         "4     poissons-ratio  0.33      \"\"\n"
         "change key: \"u14:Aluminium 6061;d2700;u6:kg/m^3;d6.89e+10;u5:N/m^2;d0.33;p;p;p;p;p;\"\n",
         "",
         0},
        {"repeated types: the last pair wins whole",
         {"show", ExamplePath("repeated-types.json")},
         "",
         "name: \"Glass\"\n"
         "type  quantity       value  unit\n"
         "0     density        2500   \"kg/m^3\"\n"
         "2     specific-heat  0      \"J/(kg K)\"\n"
         "change key: \"u5:Glass;d2500;u6:kg/m^3;p;p;p;p;d0;u8:J/(kg K);p;p;\"\n",
         "",
         0},
        {"types outside 0 to 7 are listed, in signed order, and stay out of the change key",
         {"show", ExamplePath("out-of-range-types.json")},
         "",
         "name: \"Unobtainium\"\n"
         "type  quantity        value  unit\n"
         "-4    (other)         2      \"?\"\n"
         "0     density         0      \"N/m^2\"\n"
         "1     youngs-modulus  3e+09  \"N/m^2\"\n"
         "9     (other)         1      \"?\"\n"
         "change key: \"u11:Unobtainium;d0;u5:N/m^2;d3e+09;u5:N/m^2;p;p;p;p;p;p;\"\n",
         "",
         0},
        {"a root that is not an object reads as the empty material",
         {"show", ExamplePath("not-an-object.json")},
         "",
         "name: \"\"\nno properties\nchange key: \"\"\n",
         "",
         0},
        {"text that does not parse reads as the empty material",
         {"show"},
         "{\"m_name\":",
         "name: \"\"\nno properties\nchange key: \"\"\n",
         "",
         0},
        {"texts are quoted with control characters escaped; other UTF-8 stays",
         {"show"},
         "{\"m_name\":\"A \\\"B\\\"\\n\\u00e9\\u0001\",\"m_physicalMaterialProperties2\":[7,"
         "{\"physicalMaterialValue\":-0,\"physicalMaterialUnit\":\"\\\\\\t\"}]}",
         "name: \"A \\\"B\\\"\\n\xC3\xA9\\u0001\"\n"
         "type  quantity        value  unit\n"
         "7     yield-strength  -0     \"\\\\\\t\"\n"
         "change key: \"u9:A \\\"B\\\"\\n\xC3\xA9\\u0001;p;p;p;p;p;p;p;d-0;u2:\\\\\\t;\"\n",
         "",
         0},
        {"C1 control characters are escaped like the C0 ones; U+00A0 and beyond stay",
         {"show"},
         "{\"m_name\":\"a\\u009b[2Jb\xC2\x85\xC2\x80\xC2\x9F\xC2\xA0\",\"m_physicalMaterialProperties2\":[]}",
         "name: \"a\\u009b[2Jb\\u0085\\u0080\\u009f\xC2\xA0\"\nno properties\n"
         "change key: \"u15:a\\u009b[2Jb\\u0085\\u0080\\u009f\xC2\xA0;p;p;p;p;p;p;p;p;\"\n",
         "",
         0},
        {"json: C1 control characters are escaped, so the output stays JSON",
         {"show", "--json"},
         "{\"m_name\":\"\\u009b\",\"m_physicalMaterialProperties2\":[0,{\"physicalMaterialValue\":1,"
         "\"physicalMaterialUnit\":\"\xC2\x9B\"}]}",
         R"j({"name":"\u009b","properties":[{"type":0,"quantity":"density","value":1,"unit":"\u009b"}],)j"
         R"j("changeKey":"u2:\u009b;d1;u2:\u009b;p;p;p;p;p;p;p;"})j"
         "\n",
         "",
         0},
        {"a value that is not finite still lists its type",
         {"show"},
         R"j({"m_name":"x","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":1e400,"physicalMaterialUnit":"u"},1,{"physicalMaterialValue":-1e400}]})j",
         "name: \"x\"\n"
         "type  quantity        value  unit\n"
         "0     density         inf    \"u\"\n"
         "1     youngs-modulus  -inf   \"\"\n"
         "change key: \"u1:x;dinf;u1:u;d-inf;p;p;p;p;p;p;\"\n",
         "",
         0},
        {"the document ends at a NUL byte",
         {"show"},
         kSteel + std::string("\0{\"m_name\":\"Other\"}", 19),
         kSteelTable,
         "",
         0},
        {"json: the same as one object",
         {"show", "--json", ExamplePath("steel.json")},
         "",
         R"j({"name":"Steel","properties":[{"type":0,"quantity":"density","value":7850,"unit":"kg/m^3"},)j"
         R"j({"type":3,"quantity":"thermal-conductivity","value":45,"unit":"W/(m K)"}],)j"
         R"j("changeKey":"u5:Steel;d7850;u6:kg/m^3;p;p;p;d45;u7:W/(m K);p;p;p;"})j"
         "\n",
         "",
         0},
        {"json: other types, a value that is not finite as null, escaped texts",
         {"show", "--json"},
         R"j({"m_name":"q\"","m_physicalMaterialProperties2":[-4,{"physicalMaterialValue":1e400,"physicalMaterialUnit":"a\nb"}]})j",
         R"j({"name":"q\"","properties":[{"type":-4,"quantity":"(other)","value":null,"unit":"a\nb"}],)j"
         R"j("changeKey":"u2:q\";p;p;p;p;p;p;p;p;"})j"
         "\n",
         "",
         0},
        {"json: the empty material",
         {"show", "--json"},
         "",
         R"j({"name":"","properties":[],"changeKey":""})j"
         "\n",
         "",
         0},
        {"an option after the operand",
         {"show", ExamplePath("steel.json"), "--json"},
         "",
         R"j({"name":"Steel","properties":[{"type":0,"quantity":"density","value":7850,"unit":"kg/m^3"},)j"
         R"j({"type":3,"quantity":"thermal-conductivity","value":45,"unit":"W/(m K)"}],)j"
         R"j("changeKey":"u5:Steel;d7850;u6:kg/m^3;p;p;p;d45;u7:W/(m K);p;p;p;"})j"
         "\n",
         "",
         0},
    };
    // The label of a row is part of the case handed over, so it should stay distinct enough to
    // tell one row from another.
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
    }
}

// The document goes to standard output and remarks about units to standard error, with status 0
// either way, so a doubtful unit does not stop the write. In the row with a repeated type, unit
// "a" is kept and remarked on because it reads as 100 square metres, not as a specific heat. Here
// the first of two equal types wins, whereas the reader lets the last one win.
TEST(QelMaterialWrite, PrintsTheWritersDocument) {
    // The writer spells numbers with up to 17 significant digits, so -1.5e-7 comes out as
    // -1.4999999999999999e-07 and still reads back as the same double. The smallest positive
    // double is about 4.94e-324: 2e-324 is less than half of it and becomes 0, while 4e-324 is
    // nearer to it than to 0 and is stored as 4.94e-324. The unit starts after the first colon, so
    // "9=0.25:a:b" has the unit "a:b". Types outside 0 to 7 draw no remark about their units.
    const std::vector<ToolCase> cases = {
        {"the example material, by name and by number",
         {"write", "--name", "Steel", "--property", "density=7850:kg/m^3", "--property", "3=45:W/(m K)"},
         "",
         kSteel + "\n",
         "",
         0},
        {"nothing given: the empty material",
         {"write"},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[]})j"
         "\n",
         "",
         0},
        {"pairs in ascending type order whatever the order given; a missing unit is empty",
         {"write", "--property", "shear-modulus=8e10", "--property", "specific-heat=460:J/(kg K)"},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[2,{"physicalMaterialValue":460,"physicalMaterialUnit":"J/(kg K)"},)j"
         R"j(5,{"physicalMaterialValue":80000000000,"physicalMaterialUnit":""}]})j"
         "\n",
         "qel-material: write: shear-modulus: the unit is empty; it needs one of the dimension of Pa\n",
         0},
        {"a repeated type keeps the first, named either way",
         {"write", "--property", "2=1:a", "--property", "Specific-Heat=2:b"},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[2,{"physicalMaterialValue":1,"physicalMaterialUnit":"a"}]})j"
         "\n",
         "qel-material: write: specific-heat: unit \"a\" reads as 100 m\xC2\xB2 (100 m2), not of the "
         "dimension of J/(kg K)\n",
         0},
        {"any 32-bit type; the unit is all after the first colon",
         {"write", "--property", "9=0.25:a:b", "--property", "-2147483648=-1.5e-7:"},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[-2147483648,{"physicalMaterialValue":-1.4999999999999999e-07,"physicalMaterialUnit":""},)j"
         R"j(9,{"physicalMaterialValue":0.25,"physicalMaterialUnit":"a:b"}]})j"
         "\n",
         "",
         0},
        {"--name=NAME and --property=... forms; the last name counts; UTF-8 passes through",
         {"write", "--name=first", "--name=Stahl \xC3\xA9", "--property=yield-strength=2.5e8:N/mm\xC2\xB2"},
         "",
         "{\"m_name\":\"Stahl "
         "\xC3\xA9\",\"m_physicalMaterialProperties2\":[7,{\"physicalMaterialValue\":250000000,"
         "\"physicalMaterialUnit\":\"N/mm\xC2\xB2\"}]}\n",
         "",
         0},
        {"a value too small for a double is stored as the reader reads it: the nearest double, here zero",
         {"write", "--property", "9=2e-324", "--property", "10=-1e-400", "--property", "11=4e-324"},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[9,{"physicalMaterialValue":0,"physicalMaterialUnit":""},)j"
         R"j(10,{"physicalMaterialValue":-0,"physicalMaterialUnit":""},)j"
         R"j(11,{"physicalMaterialValue":4.9406564584124654e-324,"physicalMaterialUnit":""}]})j"
         "\n",
         "",
         0},
        {"a name that needs escapes",
         {"write", "--name", "a\"b\\c\nd"},
         "",
         R"j({"m_name":"a\"b\\c\nd","m_physicalMaterialProperties2":[]})j"
         "\n",
         "",
         0},
        {"a name beginning with '-' after the option",
         {"write", "--name", "-x-"},
         "",
         R"j({"m_name":"-x-","m_physicalMaterialProperties2":[]})j"
         "\n",
         "",
         0},
    };
    // The case is copied, not bound by reference, because its expected standard error may be
    // replaced below while the table stays const.
    for (ToolCase c : cases) {
        // Without units every write says so once, in place of any warning about them.
        if (!kToolReadsUnits) {
            c.err = UnitsNotChecked("write");
        }
        ExpectToolCase(c);
    }
}

// Normalize is the reader followed by the writer, so these rows show what is lost or respelled
// between them: text after the document, an odd last element, all but the last pair of a repeated
// type, and the original case of the member names. Input that is empty or not an object still
// gives a full empty document and status 0.
TEST(QelMaterialNormalize, PrintsWhatTheWriterWritesForWhatWasRead) {
    // The odd-element row prints 21.899999999999999 as the 17-digit spelling of the double nearest
    // to 21.9. In the last row the properties are an object with the members a and b; their names
    // are ignored and their values are taken in order, so 1 becomes the type and the next object
    // its value and unit.
    const std::vector<ToolCase> cases = {
        {"the example document is already normal",
         {"normalize", ExamplePath("steel.json")},
         "",
         kSteel + "\n",
         "",
         0},
        {"member names in their spelling",
         {"normalize", ExamplePath("upper-case-members.json")},
         "",
         R"j({"m_name":"Copper","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":8960,"physicalMaterialUnit":"kg/m^3"}]})j"
         "\n",
         "",
         0},
        {"text after the document is dropped",
         {"normalize", ExamplePath("trailing-text.json")},
         "",
         R"j({"m_name":"Brass","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":8530,"physicalMaterialUnit":"kg/m^3"}]})j"
         "\n",
         "",
         0},
        {"a trailing odd element is dropped; numbers as the writer spells them",
         {"normalize", ExamplePath("odd-element.json")},
         "",
         R"j({"m_name":"Titanium","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":4506,"physicalMaterialUnit":"kg/m^3"},)j"
         R"j(3,{"physicalMaterialValue":21.899999999999999,"physicalMaterialUnit":"W/(m K)"}]})j"
         "\n",
         "",
         0},
        {"one pair per type, ascending",
         {"normalize", ExamplePath("repeated-types.json")},
         "",
         R"j({"m_name":"Glass","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":2500,"physicalMaterialUnit":"kg/m^3"},)j"
         R"j(2,{"physicalMaterialValue":0,"physicalMaterialUnit":"J/(kg K)"}]})j"
         "\n",
         "",
         0},
        {"a root that is not an object",
         {"normalize", ExamplePath("not-an-object.json")},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[]})j"
         "\n",
         "",
         0},
        {"empty standard input",
         {"normalize"},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[]})j"
         "\n",
         "",
         0},
        {"a properties object is read as an array",
         {"normalize", "-"},
         R"j({"m_name":"o","m_physicalMaterialProperties2":{"a":1,"b":{"physicalMaterialValue":2,"physicalMaterialUnit":"u"}}})j",
         R"j({"m_name":"o","m_physicalMaterialProperties2":[1,{"physicalMaterialValue":2,"physicalMaterialUnit":"u"}]})j"
         "\n",
         "",
         0},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
    }
}

// Both tests that loop over this list run every command on each name, so a document added here
// must hold for all their checks. The list mixes documents that are already normal with ones that
// the reader repairs, cuts short or reads as empty, and with two about units that the tables above
// do not use.
const std::vector<std::string> kExamples = {
    "steel.json",           "pretty-printed.json", "upper-case-members.json", "trailing-text.json",
    "odd-element.json",     "repeated-types.json", "out-of-range-types.json", "not-an-object.json",
    "datasheet-units.json", "wrong-units.json"};

// The output depends on the document alone: a file and the same text on stdin print alike, for every command.
TEST(QelMaterialCommands, FileAndStandardInputPrintAlike) {
    // SCOPED_TRACE adds the name of the example to any failure below, which would otherwise show
    // only the command.
    for (const std::string& example : kExamples) {
        SCOPED_TRACE(example);
        const std::string text = ReadFile(ExamplePath(example));
        // The first element spells out its type because the compiler deduces the element type of
        // the list from it; the bare braces after it have no type of their own.
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"show"}, {"show", "--json"}, {"normalize"}, {"check"}}) {
            std::vector<std::string> withFile = command;
            // The path is added after any options, and the run on standard input gets the command
            // without an operand, so the source of the text is the only difference between the
            // two.
            withFile.push_back(ExamplePath(example));
            const ToolResult fromFile = RunTool(withFile);
            const ToolResult fromStdin = RunTool(command, text);
            // Only standard output and the status are compared; standard error is not.
            EXPECT_EQ(fromFile.out, fromStdin.out) << command.front();
            EXPECT_EQ(fromFile.status, fromStdin.status) << command.front();
            // Two runs that both print nothing would compare as equal, so an empty output is
            // refused. Only check may print nothing.
            EXPECT_FALSE(fromFile.out.empty() && command.front() != "check");
        }
    }
}

// Normalising reads and writes through the module: doing it again changes nothing, show sees the same
// material, and check finds nothing the reader passes over in the result: only types that the change key
// leaves out, and the values no material has that the document holds as they are.
TEST(QelMaterialNormalize, IsStableAndKeepsWhatShowSees) {
    for (const std::string& example : kExamples) {
        SCOPED_TRACE(example);
        const ToolResult normal = RunTool({"normalize", ExamplePath(example)});
        // A failure ends the test here, since the checks below all take the normalised text as
        // their input.
        ASSERT_EQ(normal.status, 0);
        EXPECT_EQ(RunTool({"normalize"}, normal.out).out, normal.out);
        // The table and the change key are both in this output, so the comparison covers the name,
        // the values, the units and the key, and also the types outside 0 to 7 that the key leaves
        // out.
        EXPECT_EQ(RunTool({"show"}, normal.out).out, RunTool({"show", ExamplePath(example)}).out);
        // Normalising keeps units as they are, even wrong ones, so --no-units keeps remarks about
        // them out of the lines judged below. The status is not tested, because some remarks are
        // allowed.
        const ToolResult check = RunTool({"check", "--no-units"}, normal.out);
        std::size_t start = 0;
        // The loop takes one line at a time: for "x\ny\n" it reads from 0 to 1, then from 2 to 3,
        // and stops at 4, the size. If check prints nothing, the loop does not run and the example
        // passes.
        while (start < check.out.size()) {
            const std::size_t end = check.out.find('\n', start);
            const std::string line = check.out.substr(start, end - start);
            // A remark of any other kind, such as one about a repeated type or an odd element,
            // would mean that the writer had put out something the reader does not take in whole.
            EXPECT_TRUE(line.find("is outside 0 to 7") != std::string::npos ||
                        line.find("no material has that") != std::string::npos)
                << line;
            start = end + 1;
        }
    }
}

// What write makes, show reads back: the two ends of the tool agree through the module.
TEST(QelMaterialWrite, ShowReadsBackWhatWriteMakes) {
    const ToolResult written = RunTool({"write", "--name", "Steel", "--property", "0=7850:kg/m^3",
                                        "--property", "thermal-conductivity=45:W/(m K)"});
    // Without a written document show would print the empty material, and the comparison below
    // would hide the real cause.
    ASSERT_EQ(written.status, 0);
    EXPECT_EQ(RunTool({"show"}, written.out).out, kSteelTable);
    // This check runs with units on: kg/m^3 and W/(m K) suit their quantities, so a status of 0 is
    // expected, and equally in a build that cannot read units.
    EXPECT_EQ(RunTool({"check"}, written.out).status, 0);
}

} // namespace
} // namespace QEL::Testing
