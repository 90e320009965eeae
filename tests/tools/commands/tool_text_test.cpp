// Texts beyond ASCII on the command line and in file names (Latin, Greek, CJK, emoji): every platform gives
// the same bytes and exit status, since the tool works in UTF-8 and only its edges meet the system's own
// encoding.
#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QEL::Testing {
namespace {

// These are 17 bytes in UTF-8: six for "Stahl ", two for ü, three for 鋼, four for 😀 and two blanks
// between them. The change keys below say "u17:" for it, because they count bytes and not
// characters.
const std::string kName = "Stahl \xC3\xBC \xE9\x8B\xBC \xF0\x9F\x98\x80"; // "Stahl ü 鋼 😀"
const std::string kGreekName = "\xCE\xA7\xCE\xAC\xCE\xBB\xCF\x85\xCE\xB2\xCE\xB1\xCF\x82"; // "Χάλυβας"
// Nine bytes, hence "u9:" in the change keys. The first character is the micro sign U+00B5 and not
// the Greek letter mu, so a step that folded one into the other would change the bytes and fail
// the comparisons.
const std::string kMicroUnit = "\xC2\xB5m/(m K)";                                          // "µm/(m K)"
const std::string kOhmMetre = "\xCE\xA9\xC2\xB7m";                                         // "Ω·m"

// Built from the constants above, which must stay defined before it: within one file, such objects
// are initialised in the order of their definitions. The text serves both as input and as the
// exact output expected of write, so its key order and lack of blanks matter.
const std::string kDocument = R"j({"m_name":")j" + kName +
                              R"j(","m_physicalMaterialProperties2":[6,{"physicalMaterialValue":12,)j"
                              R"j("physicalMaterialUnit":")j" +
                              kMicroUnit + R"j("},9,{"physicalMaterialValue":1,"physicalMaterialUnit":")j" +
                              kOhmMetre + "\"}]}";

// The texts are compared byte for byte after passing through the command line and the JSON writer.
// In "6=12:" the type stands before the equals sign, the value after it, and the unit after the
// colon. Type 9 lies outside 0 to 7 and is written all the same.
TEST(QelMaterialText, ArgumentsReachTheDocumentUnchanged) {
    ExpectToolRun(
        {"write", "--name", kName, "--property", "6=12:" + kMicroUnit, "--property", "9=1:" + kOhmMetre}, "",
        kDocument + "\n", UnitsNotChecked("write"), 0);
    // A Greek name and a unit in CJK and emoji, each in one argument with its option.
    ExpectToolRun(
        {"write", "--name=" + kGreekName, "--property=11=2:\xE5\x80\x8B\xF0\x9F\x98\x80"}, "",
        R"j({"m_name":")j" + kGreekName +
            R"j(","m_physicalMaterialProperties2":[11,{"physicalMaterialValue":2,"physicalMaterialUnit":")j"
            "\xE5\x80\x8B\xF0\x9F\x98\x80\"}]}\n",
        UnitsNotChecked("write"), 0);
}

TEST(QelMaterialText, FileNamesInAnyScript) {
    const TemporaryDirectory directory;
    const std::string steel = directory.File("\xE9\x8B\xBC-steel.json"); // "鋼-steel.json"
    const std::string greek = directory.File(kGreekName + "-\xF0\x9F\x98\x80.json");
    const std::string latin = directory.File("stahl-\xC3\xBC.json");
    // This path is never written, so that opening it fails and its name has to come through in the
    // error message.
    const std::string missing = directory.File("\xE9\x8B\xBC-missing.json");
    WriteFile(steel, kDocument);
    WriteFile(
        greek,
        R"j({"m_name":")j" + kGreekName +
            R"j(","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":7850,"physicalMaterialUnit":"kg/m^3"}]})j");
    // The UTF-8 bytes stand in an ordinary literal because a raw string would keep \xC3 as four
    // characters. The document has no property list, and an x follows its end. That x is at byte
    // 22, counted from 0: ten bytes up to the colon, ten for the quoted name with its two-byte ü,
    // the brace and a blank.
    WriteFile(latin, R"j({"m_name":"Stahl )j"
                     "\xC3\xBC"
                     R"j("} x)j");

    // In the change key a "p" stands for an absent property. The values come in the type order 0,
    // 1, 4, 5, 3, 2, 6, 7, so six of them precede "d12" and one follows the unit. Type 9 is listed
    // in the table but has no part in the key.
    const std::string steelTable = "name: \"" + kName +
                                   "\"\n"
                                   "type  quantity           value  unit\n"
                                   "6     thermal-expansion  12     \"" +
                                   kMicroUnit +
                                   "\"\n"
                                   "9     (other)            1      \"" +
                                   kOhmMetre +
                                   "\"\n"
                                   "change key: \"u17:" +
                                   kName + ";p;p;p;p;p;p;d12;u9:" + kMicroUnit + ";p;\"\n";
    // The opening brace is left out, since in the case below this text follows the "file" member
    // of the same object.
    const std::string steelJson =
        R"j("name":")j" + kName +
        R"j(","properties":[{"type":6,"quantity":"thermal-expansion","value":12,"unit":")j" + kMicroUnit +
        R"j("},{"type":9,"quantity":"(other)","value":1,"unit":")j" + kOhmMetre +
        R"j("}],"changeKey":"u17:)j" + kName + ";p;p;p;p;p;p;d12;u9:" + kMicroUnit + ";p;\"}";
    const std::string csvHeader =
        "file,name,density,density unit,youngs-modulus,youngs-modulus unit,specific-heat,specific-heat unit,"
        "thermal-conductivity,thermal-conductivity unit,poissons-ratio,poissons-ratio unit,shear-modulus,"
        "shear-modulus unit,thermal-expansion,thermal-expansion unit,yield-strength,yield-strength unit\r\n";

    // In the CSV case thirteen commas between the steel's name and its 12 leave twelve empty
    // cells, the value and unit of types 0 to 5; its type 9 has no column. The check case ends
    // with status 1 because it has findings, while show prints the same flawed document with
    // status 0.
    const std::vector<ToolCase> cases = {
        {"show of one file", {"show", steel}, "", steelTable, "", 0},
        {"show --json: each file's name as a JSON string",
         {"show", "--json", latin, steel},
         "",
         "{\"file\":\"" + InJsonString(latin) +
             R"j(","name":"Stahl )j"
             "\xC3\xBC"
             R"j(","properties":[],"changeKey":"u8:Stahl )j"
             "\xC3\xBC"
             ";p;p;p;p;p;p;p;p;\"}\n{\"file\":\"" +
             InJsonString(steel) + "\"," + steelJson + "\n",
         "",
         0},
        {"check --no-units: each finding begins with its file",
         {"check", "--no-units", latin, steel},
         "",
         latin + ": m_physicalMaterialProperties2: missing; no properties\n" + latin +
             ": byte 22: text after the document; passed over\n" + steel +
             ": m_physicalMaterialProperties2[2]: type 9 is outside 0 to 7; kept, but not part of the change "
             "key\n",
         "",
         1},
        {"table --csv: the file column",
         {"table", "--csv", steel, greek},
         "",
         csvHeader + steel + "," + kName + ",,,,,,,,,,,,,12," + kMicroUnit + ",,\r\n" + greek + "," +
             kGreekName + ",7850,kg/m^3,,,,,,,,,,,,,,\r\n",
         "",
         0},
        {"a file that is not there",
         {"show", missing},
         "",
         "",
         "qel-material: show: cannot open '" + missing + "': No such file or directory\n",
         2},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
    }
}

// A name whose right-to-left override would show "Steel exe.txt" as something else, and an isolate: escaped
// wherever a person reads the name, kept as it is where a program reads it back.
TEST(QelMaterialText, BidirectionalControlsAreEscapedWhereNamesAreShown) {
    const std::string name = "Steel \xE2\x80\xAEtxt.exe\xE2\x81\xA6";
    const std::string shown = "Steel \\u202etxt.exe\\u2066";
    const std::string document = R"j({"m_name":")j" + name +
                                 R"j(","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":7850,)j"
                                 R"j("physicalMaterialUnit":"kg/m^3"}]})j";
    const ToolResult show = RunTool({"show"}, document);
    EXPECT_NE(show.out.find("name: \"" + shown + "\"\n"), std::string::npos) << show.out;
    const ToolResult table = RunTool({"table"}, document);
    EXPECT_NE(table.out.find(shown), std::string::npos) << table.out;
    // Finding the escaped form is not enough, since the raw name could appear as well; this rules
    // that out.
    EXPECT_EQ(table.out.find(name), std::string::npos) << table.out;
    const ToolResult csv = RunTool({"table", "--csv"}, document);
    // The commas on both sides show that the cell holds the raw name and nothing else, not even
    // quotes.
    EXPECT_NE(csv.out.find("," + name + ","), std::string::npos) << csv.out;
    // The export and chart runs both work with values in units, so they are left to builds that
    // have them.
    if (QEL_TOOL_UNITS) {
        const ToolResult deck = RunTool({"export", "--to", "calculix"}, document);
        // The name stands in a comment of the deck, its first line, so the text is cut at the
        // first line feed and compared whole.
        EXPECT_EQ(deck.out.substr(0, deck.out.find('\n')),
                  "** \"" + shown + "\" from \"-\", units si: *DENSITY kg/m^3");
        // The chart needs a value for both axes, and the document above has no youngs-modulus.
        const std::string withModulus =
            R"j({"m_name":")j" + name +
            R"j(","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":7850,)j"
            R"j("physicalMaterialUnit":"kg/m^3"},1,{"physicalMaterialValue":2e11,)j"
            R"j("physicalMaterialUnit":"Pa"}]})j";
        const ToolResult chart = RunTool({"chart", "--x", "density", "--y", "youngs-modulus"}, withModulus);
        EXPECT_EQ(chart.status, 0) << chart.err;
        EXPECT_EQ(chart.out.find(name), std::string::npos);
        // The name appears in the chart twice, in a title and as a text label. Each place is
        // checked, as one could be escaped without the other.
        EXPECT_NE(chart.out.find("<title>" + shown + "\n"), std::string::npos) << chart.out;
        EXPECT_NE(chart.out.find(">" + shown + "</text>"), std::string::npos) << chart.out;
    }
}

} // namespace
} // namespace QEL::Testing
