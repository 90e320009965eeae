// import through the built tool: usage errors that write nothing, one document on standard output or each
// into a directory under a safe name, kept documents and --force, the summary and the exit statuses, and the
// round trips of a library through table --csv and through exported cards.
#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace QEL::Testing {
namespace {

// Its number and unit pairs reach the document as they are written: 210000 MPa is not turned into
// 210 GPa. That is why the import tests need no unit library, except the round trip through
// export.
const std::string kSteelCard = "[General]\n"
                               "Name = Steel S235\n"
                               "[Mechanical]\n"
                               "Density = 7850 kg/m^3\n"
                               "YoungsModulus = 210000 MPa\n";
// Type 0 is the density and type 1 Young's modulus. The line break at the end belongs to what
// import writes, both to standard output and to a file.
const std::string kSteelDocument = R"({"m_name":"Steel S235","m_physicalMaterialProperties2":[)"
                                   R"(0,{"physicalMaterialValue":7850,"physicalMaterialUnit":"kg/m^3"},)"
                                   R"(1,{"physicalMaterialValue":210000,"physicalMaterialUnit":"MPa"}]})"
                                   "\n";

// Two rows, as a spreadsheet in many countries saves them.
const std::string kSemicolonCsv = "\xEF\xBB\xBFname;density;density unit\r\n"
                                  "Brass;8,5;g/cm^3\r\n"
                                  ";2700;kg/m^3\r\n";

// The parts are joined without escaping, so name and unit must already be fit for a JSON string.
// The density is passed as text because the comparison is of bytes: "8.5" and "8.50" would differ.
std::string Document(const std::string& name, const std::string& density, const std::string& unit) {
    return R"({"m_name":")" + name + R"(","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":)" +
           density + R"(,"physicalMaterialUnit":")" + unit + "\"}]}\n";
}

// The inputs of a test in a directory of their own, beside the one that import writes into.
class Import : public ::testing::Test {
  protected:
    // The name matters as much as the bytes: its extension tells import the format, and its stem
    // names a material that has no name of its own.
    std::string Input(const std::string& name, const std::string& bytes) const {
        WriteFile(m_inputs.File(name), bytes);
        return m_inputs.File(name);
    }

    // Kept apart from m_out, so that m_out lists nothing but what import wrote and a stray file
    // beside the inputs can be noticed too.
    TemporaryDirectory m_inputs;
    TemporaryDirectory m_out;
};

TEST_F(Import, UsageErrorsWriteNothing) {
    const std::string card = Input("steel.FCMat", kSteelCard);
    // A byte order mark, semicolons, a decimal comma and CR LF line ends in one file. It has two
    // rows, the second with an empty name, so it counts as two materials wherever it is given.
    const std::string csv = Input("lib.csv", kSemicolonCsv);
    // The content is a valid card, so the refusal can come only from the extension: import does
    // not guess the format from the bytes.
    const std::string text = Input("notes.txt", kSteelCard);
    const std::string absent = m_inputs.File("absent");
    // In the case with notes.txt the valid card comes first and is still not written, so the
    // format of each operand is settled before anything is written. A file that cannot be read is
    // treated otherwise: the others are still done. The limit for standard output counts
    // materials, not files, which is why one CSV of two rows breaks it.
    const std::vector<ToolCase> cases = {
        {"a format that is not one",
         {"import", "--from", "xml", card},
         "",
         "",
         "qel-material: import: --from 'xml': not 'fcmat' or 'csv'\n",
         2},
        {"a separator that is not one",
         {"import", "--separator", ":", csv},
         "",
         "",
         "qel-material: import: --separator ':': not ',' or ';'\n",
         2},
        {"an extension that says no format, beside a card that is not written either",
         {"import", "--output-dir", m_out.Path(), card, text},
         "",
         "",
         "qel-material: import: '" + text + "': neither .FCMat nor .csv; give --from fcmat or --from csv\n",
         2},
        {"standard input without --from",
         {"import"},
         kSteelCard,
         "",
         "qel-material: import: standard input has no extension; give --from fcmat or --from csv\n",
         2},
        {"--force without a directory",
         {"import", "--force", card},
         "",
         "",
         "qel-material: import: --force is for --output-dir\n",
         2},
        {"two cards for standard output",
         {"import", card, card},
         "",
         "",
         "qel-material: import: 2 materials, and only one goes to standard output; give --output-dir DIR\n",
         2},
        {"two rows for standard output",
         {"import", "--separator", ";", csv},
         "",
         "",
         "qel-material: import: 2 materials, and only one goes to standard output; give --output-dir DIR\n",
         2},
        {"a directory that is not there",
         {"import", "--output-dir", absent, card},
         "",
         "",
         "qel-material: import: --output-dir '" + absent + "' is not a directory\n",
         2},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
        EXPECT_EQ(m_out.Names(), std::vector<std::string>{}) << c.description;
    }
    // The inputs are unchanged in number after all the cases, and the missing directory was not
    // created among them either.
    EXPECT_EQ(m_inputs.Names(), (std::vector<std::string>{"lib.csv", "notes.txt", "steel.FCMat"}));
}

TEST_F(Import, OneMaterialGoesToStandardOutput) {
    const std::string card = Input("steel.FCMat", kSteelCard);
    // It has the same bytes as steel.FCMat, so the case also holds on a file system that takes the
    // two names for one file.
    const std::string upperCase = Input("STEEL.FCMAT", kSteelCard);
    // Without a Name key the stem "Bronze" becomes the name in the document itself. A CSV row
    // without a name is different: its document keeps the empty name, and the stem serves only for
    // the file name.
    const std::string unnamed = Input("Bronze.FCMat", "[Mechanical]\nDensity = 8800 kg/m^3\n");
    const std::string absent = m_inputs.File("absent.FCMat");
    // Unlike in export, a note makes the exit status 1. The card with "8,5 g/cm^3" gives two
    // notes: one for the comma, read as 8.5, and one for Hardness, whose number has no property to
    // go to. In the last case two files are named but only one yields a material, so it may go to
    // standard output, while the missing file still makes the status 2.
    const std::vector<ToolCase> cases = {
        {"a card, as write prints a document", {"import", card}, "", kSteelDocument, "", 0},
        {"the extension in any letter case", {"import", upperCase}, "", kSteelDocument, "", 0},
        {"a card without a name is named after its file",
         {"import", unnamed},
         "",
         Document("Bronze", "8800", "kg/m^3"),
         "",
         0},
        {"notes on stderr, each naming its file, and exit status 1",
         {"import", "--from", "fcmat"},
         "\xEF\xBB\xBF[General]\r\nName = Brass\r\nDensity = 8,5 g/cm^3\r\nHardness = 3 HB\r\n",
         Document("Brass", "8.5", "g/cm^3"),
         "qel-material: import: -: line 3: Density \"8,5 g/cm^3\": the decimal comma is read as a point\n"
         "qel-material: import: -: keys with a number that no document property holds, not imported: "
         "\"Hardness\"\n",
         1},
        {"CSV from standard input",
         {"import", "--from", "csv", "-"},
         "name,density,density unit\nBrass,8500,kg/m^3\n",
         Document("Brass", "8500", "kg/m^3"),
         "",
         0},
        {"a file that cannot be read, beside one that can",
         {"import", absent, card},
         "",
         kSteelDocument,
         "qel-material: import: cannot open '" + absent + "': No such file or directory\n",
         2},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
    }
}

// The same card as other programs save it: its line ends, its encoding, a stray NUL byte.
std::string Utf16(std::string_view ascii, bool bigEndian) {
    // The byte order mark, FE FF for big-endian and FF FE for little-endian. Neither has a zero
    // byte, so it can be assigned from a plain literal.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) {
        // An ASCII character is one UTF-16 unit with a zero high byte: 'N' becomes 00 4E or 4E 00.
        // The braces make a string of exactly these two characters; a literal with the zero byte
        // in it would be cut off there.
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
}

// A byte order mark decides the encoding before --encoding does, for UTF-16 as for UTF-8. So
// UTF-16 is read although "utf-16" is not a value that --encoding takes. Without a mark, bytes are
// read as UTF-8 unless the option says otherwise.
TEST_F(Import, ReadsWhatOtherProgramsWrite) {
    // Shared by the cases that differ only in line ends, encoding or NUL bytes: each of them must
    // give this same document, byte for byte.
    const std::string steel = Document("Steel", "7900", "kg/m^3");
    const std::string card = "[General]\nName = Steel\n[Mechanical]\nDensity = 7900 kg/m^3\n";
    const std::string csv = "name,density,density unit\nSteel,7900,kg/m^3\n";
    // The last line for a card that yields nothing, with exit status 2. For "just words" it
    // follows the note about the line that was passed over.
    const std::string noMaterial =
        "qel-material: import: -: no section and no Key = value line: no material\n";
    // The card with NUL bytes needs its length, since a plain literal would end at the first of
    // them: 10 + 14 + 22 bytes are 46, which leaves off the last line break. Positions in notes
    // count from 1: "Stahl Gro" has 9 bytes, so the bad one is byte 10, and the other of the 2 is
    // in the unit. A number too small becomes 0 and keeps its property; one too large loses it. In
    // these literals a \x escape takes every hex digit after it, so a letter from a to f must not
    // follow directly.
    const std::vector<ToolCase> cases = {
        {"a card with CR line ends",
         {"import", "--from", "fcmat"},
         "[General]\rName = Steel\rDensity = 7900 kg/m^3\r",
         steel,
         "",
         0},
        {"a CSV with CR CR LF line ends",
         {"import", "--from", "csv"},
         "name,density,density unit\r\r\nSteel,7900,kg/m^3\r\r\n",
         steel,
         "",
         0},
        {"a card of UTF-16 LE with its BOM", {"import", "--from", "fcmat"}, Utf16(card, false), steel, "", 0},
        {"a CSV of UTF-16 BE with its BOM, whatever --encoding says",
         {"import", "--from", "csv", "--encoding", "latin-1"},
         Utf16(csv, true),
         steel,
         "",
         0},
        {"a NUL byte is passed over, with a note",
         {"import", "--from", "fcmat"},
         std::string("[General]\nName = Ste\0el\nDensity = 7900\0 kg/m^3\n", 46),
         steel,
         "qel-material: import: -: line 2: a NUL byte, passed over\n"
         "qel-material: import: -: line 3: a NUL byte, passed over\n",
         1},
        {"an empty card is no material", {"import", "--from", "fcmat"}, "", "", noMaterial, 2},
        {"a text that is no card is no material",
         {"import", "--from", "fcmat"},
         "just words\r\n",
         "",
         "qel-material: import: -: line 1: neither a section, a comment nor Key = value: \"just words\"; "
         "passed "
         "over\n" +
             noMaterial,
         2},
        {"a CSV without a row is no material",
         {"import", "--from", "csv"},
         "name,density\r\n",
         "",
         "qel-material: import: -: a header and no row: no material\n",
         2},
        {"an empty CSV is no material",
         {"import", "--from", "csv"},
         "",
         "",
         "qel-material: import: -: no header row: no material\n",
         2},
        {"a card with keys but none of the eight is a material, with a note",
         {"import", "--from", "fcmat"},
         "[General]\nName = Steel\n",
         "{\"m_name\":\"Steel\",\"m_physicalMaterialProperties2\":[]}\n",
         "qel-material: import: -: none of the eight property keys has a value: a material without "
         "properties\n",
         1},
        {"Windows-1252 bytes read as UTF-8: replaced, with one note that says where and what may help",
         {"import", "--from", "csv"},
         "name,density,density unit\nStahl Gro\xDF,7900,kg/m\xB3\n",
         Document("Stahl Gro\xEF\xBF\xBD", "7900", "kg/m\xEF\xBF\xBD"),
         "qel-material: import: -: line 2, byte 10: the first of 2 bytes that are not UTF-8, each read as "
         "U+FFFD; "
         "--encoding windows-1252 may be what the file needs\n",
         1},
        {"Windows-1252 read as such",
         {"import", "--from", "csv", "--encoding", "windows-1252"},
         "name,density,density unit\nStahl Gro\xDF \x80,7900,kg/m\xB3\n",
         Document("Stahl Gro\xC3\x9F \xE2\x82\xAC", "7900", "kg/m\xC2\xB3"),
         "",
         0},
        {"a byte that Windows-1252 leaves undefined",
         {"import", "--from", "fcmat", "--encoding", "windows-1252"},
         "[General]\nName = A\x81\nDensity = 1 kg/m^3\n",
         Document("A\xEF\xBF\xBD", "1", "kg/m^3"),
         "qel-material: import: -: line 2, byte 9: a byte that Windows-1252 leaves undefined, read as "
         "U+FFFD\n",
         1},
        {"a UTF-8 BOM says UTF-8 whatever --encoding says",
         {"import", "--from", "fcmat", "--encoding", "windows-1252"},
         "\xEF\xBB\xBF[General]\nName = \xC2\xB5m\nDensity = 1 kg/m^3\n",
         Document("\xC2\xB5m", "1", "kg/m^3"),
         "",
         0},
        {"Latin-1 read as such",
         {"import", "--from", "fcmat", "--encoding", "latin-1"},
         "[General]\nName = \xB5m\nThermalExpansionCoefficient = 1 \xB5m/m/K\n",
         "{\"m_name\":\"\xC2\xB5m\",\"m_physicalMaterialProperties2\":[6,{\"physicalMaterialValue\":1,"
         "\"physicalMaterialUnit\":\"\xC2\xB5m/m/K\"}]}\n",
         "",
         0},
        {"numbers beyond a double: out of range, or the nearest double, each with a note",
         {"import", "--from", "fcmat"},
         "[General]\nName = Steel\nDensity = 1e-400 kg/m^3\nYoungsModulus = 1e400 Pa\n",
         Document("Steel", "0", "kg/m^3"),
         "qel-material: import: -: line 3: Density \"1e-400 kg/m^3\" is too small for a double: read as 0\n"
         "qel-material: import: -: line 4: YoungsModulus \"1e400 Pa\" is out of the range of a double: no "
         "property\n",
         1},
        {"a CSV's number beyond a double",
         {"import", "--from", "csv"},
         "name,density\nSteel,-1e400\n",
         "{\"m_name\":\"Steel\",\"m_physicalMaterialProperties2\":[]}\n",
         "qel-material: import: -: row 2: density \"-1e400\" is out of the range of a double: no property\n",
         1},
        {"an encoding that is not one",
         {"import", "--from", "fcmat", "--encoding", "utf-16"},
         card,
         "",
         "qel-material: import: --encoding 'utf-16': not 'utf-8', 'windows-1252' or 'latin-1'\n",
         2},
    };
    for (const ToolCase& c : cases) {
        // The statuses follow one scale: 0 for a clean import, 1 when a document comes with notes,
        // 2 when there is no material or the arguments are wrong.
        ExpectToolCase(c);
    }
}

TEST_F(Import, AFileWithNothingToReadIsAnErrorAndTheOthersAreStillDone) {
    const std::string empty = Input("empty.FCMat", "");
    const std::string steel = Input("steel.FCMat", kSteelCard);
    const std::string header = Input("header.csv", "name,density\n");
    const std::string& dir = m_out.Path();
    // The good card stands between the two bad files, so import has to go on after an error and
    // also report one that comes after a success. The bad files count neither as materials nor as
    // notes, yet they make the exit status 2.
    ExpectToolRun({"import", "--output-dir", dir, empty, steel, header}, "", "",
                  "qel-material: import: " + empty + ": no section and no Key = value line: no material\n" +
                      "qel-material: import: " + header + ": a header and no row: no material\n" +
                      "qel-material: import: 1 material, 0 notes; into " + dir + ": Steel_S235.json\n",
                  2);
    EXPECT_EQ(m_out.Names(), std::vector<std::string>{"Steel_S235.json"});
}

TEST_F(Import, EachMaterialIntoTheDirectoryUnderASafeName) {
    const std::string steel = Input("steel.FCMat", kSteelCard);
    // Differs from "Steel S235" in letter case alone. The two file names would be one file where
    // the file system ignores case, so the second gets "-2".
    const std::string shouting = Input("shouting.FCMat", "[General]\nName = STEEL s235\n");
    // The leading dot and both slashes become underscores, giving _._.._x, so the file can neither
    // be hidden nor leave the directory. The name inside the document stays ../../x.
    const std::string escaping = Input("escaping.FCMat", "[General]\nName = ../../x\n");
    const std::string csv = Input("lib.csv", kSemicolonCsv);
    const std::string& dir = m_out.Path();
    const std::string noProperty =
        ": none of the eight property keys has a value: a material without properties\n";
    // Three cards and two rows make 5 materials. The 2 notes are those of the cards that have only
    // a name; the decimal comma of the CSV adds none, though in a card it would. The summary lists
    // the files in the order of the inputs.
    ExpectToolRun({"import", "--separator", ";", "--output-dir", dir, steel, shouting, escaping, csv}, "", "",
                  "qel-material: import: " + shouting + noProperty + "qel-material: import: " + escaping +
                      noProperty + "qel-material: import: 5 materials, 2 notes; into " + dir +
                      ": Steel_S235.json, STEEL_s235-2.json, _._.._x.json, Brass.json, lib.json\n",
                  1);
    // Names() is in byte order, not in the order of writing: capitals come before the underscore,
    // that before small letters, and "ST" before "St".
    EXPECT_EQ(m_out.Names(), (std::vector<std::string>{"Brass.json", "STEEL_s235-2.json", "Steel_S235.json",
                                                       "_._.._x.json", "lib.json"}));
    EXPECT_EQ(ReadFile(m_out.File("Steel_S235.json")), kSteelDocument);
    EXPECT_EQ(ReadFile(m_out.File("_._.._x.json")),
              "{\"m_name\":\"../../x\",\"m_physicalMaterialProperties2\":[]}\n");
    EXPECT_EQ(ReadFile(m_out.File("Brass.json")), Document("Brass", "8.5", "g/cm^3"));
    EXPECT_EQ(ReadFile(m_out.File("lib.json")), Document("", "2700", "kg/m^3")); // the name stays empty
}

TEST_F(Import, ExistingDocumentsAreKeptUnlessForced) {
    const std::string steel = Input("steel.FCMat", kSteelCard);
    // Neither a section nor a name: a line of Key = value is enough for a card, and the file's
    // stem gives the name.
    const std::string bronze = Input("Bronze.FCMat", "Density = 8800 kg/m^3\n");
    const std::string absent = m_inputs.File("absent.FCMat");
    const std::string& dir = m_out.Path();
    WriteFile(m_out.File("Steel_S235.json"), "mine");
    // Three outcomes in one run: a document kept, a file that cannot be opened and, after both,
    // one written. The kept one still counts among the 2 materials.
    ExpectToolRun({"import", "--output-dir", dir, steel, absent, bronze}, "", "",
                  "qel-material: import: '" + m_out.File("Steel_S235.json") + "' exists; kept\n" +
                      "qel-material: import: cannot open '" + absent + "': No such file or directory\n" +
                      "qel-material: import: 2 materials, 0 notes; into " + dir +
                      ": Bronze.json; kept: Steel_S235.json\n",
                  2);
    EXPECT_EQ(ReadFile(m_out.File("Steel_S235.json")), "mine");
    EXPECT_EQ(m_out.Names(), (std::vector<std::string>{"Bronze.json", "Steel_S235.json"}));

    // Goes on from the directory as the first run left it. The missing file is not named again, so
    // the status can be 0.
    ExpectToolRun({"import", "--force", "--output-dir", dir, steel, bronze}, "", "",
                  "qel-material: import: 2 materials, 0 notes; into " + dir +
                      ": Steel_S235.json; unchanged: Bronze.json\n", // the earlier run wrote it so
                  0);
    EXPECT_EQ(ReadFile(m_out.File("Steel_S235.json")), kSteelDocument);
    EXPECT_EQ(m_out.Names(),
              (std::vector<std::string>{"Bronze.json", "Steel_S235.json"})); // nothing left over
}

// A CSV of many rows without names: each document gets the next number of the file's stem, and the summary
// names twenty of them and counts the rest.
TEST_F(Import, ManyRowsWithoutNamesAreNumberedAndSummedUp) {
    // There is no name column at all, so each row takes its file name from the stem of lib.csv.
    std::string csv = "density,density unit\n";
    std::string listed;
    std::vector<std::string> names;
    for (int row = 1; row <= 30; ++row) {
        csv += std::to_string(row) + ",kg/m^3\n";
        // The first row has the bare stem and numbering starts at 2: lib.json, lib-2.json, and so
        // on to lib-30.json.
        names.push_back(row == 1 ? "lib.json" : "lib-" + std::to_string(row) + ".json");
        // Runs after the push, as it uses the name just added. Rows 1 to 20 are listed, with a
        // comma before each but the first; the other 10 add nothing and are the "and 10 more" of
        // the summary.
        listed += row > 20 ? "" : (row == 1 ? "" : ", ") + names.back();
    }
    const std::string& dir = m_out.Path();
    ExpectToolRun(
        {"import", "--output-dir", dir, Input("lib.csv", csv)}, "", "",
        "qel-material: import: 30 materials, 0 notes; into " + dir + ": " + listed + " and 10 more\n", 0);
    // Byte order, to match Names(): lib-10.json comes before lib-2.json, and lib.json comes last
    // because '-' sorts before '.'. The summary keeps the order of the rows, so its text is built
    // before this.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(m_out.Names(), names);
    // The number in the file name and the density are both the row's number, so this shows that
    // names and rows have not been shifted against each other.
    EXPECT_EQ(ReadFile(m_out.File("lib-30.json")), Document("", "30", "kg/m^3"));
}

// The example documents that a table holds whole: those of types 0 to 7 with finite values.
std::vector<std::string> TabledExamples() {
    std::vector<std::string> names;
    // Does not go into subfolders, so the cards under freecad are left out. The order is
    // unspecified, which does no harm because each example is checked by itself.
    for (const auto& entry : std::filesystem::directory_iterator(ExamplesDir())) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".json" && name != "out-of-range-types.json") {
            names.push_back(name);
        }
    }
    return names;
}

TEST(ImportRoundTrip, TableCsvThenImportNormalizesToTheOriginal) {
    const std::vector<std::string> examples = TabledExamples();
    // Without this a wrong or nearly empty examples directory would let the loop pass with little
    // or nothing checked.
    ASSERT_GE(examples.size(), 20u);
    for (const std::string& name : examples) {
        SCOPED_TRACE(name);
        const std::string path = ExamplePath(name);
        const ToolResult table = RunTool({"table", "--csv", path});
        // ASSERT rather than EXPECT: the output of each step is the input of the next, so going on
        // after a failure would only add misleading ones.
        ASSERT_EQ(table.status, 0) << table.err;
        const ToolResult imported = RunTool({"import", "--from", "csv"}, table.out);
        // Status 0 also means that the import made no notes: nothing in the table had to be
        // guessed or left out.
        ASSERT_EQ(imported.status, 0) << imported.err;
        const ToolResult original = RunTool({"normalize", path});
        // The two checks differ in strictness. This one lets the imported text be normalized
        // first, so if only the next one fails, the content is right and just the way it is
        // written differs.
        EXPECT_EQ(RunTool({"normalize"}, imported.out).out, original.out);
        EXPECT_EQ(imported.out, original.out); // import writes as the module writes
    }
}

TEST(ImportRoundTrip, ExportedCardsImportToTheSameSiValues) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    std::vector<std::string> documents;
    for (const char* name : {"structural-steel-s355.json", "aluminium-2024-t3.json", "douglas-fir.json",
                             "natural-rubber.json", "datasheet-units.json", "soda-lime-glass.json"}) {
        documents.push_back(ReadFile(ExamplePath(name)));
    }
    // No --from is given, so the extension of each file picks its format. These cards may give
    // notes, hence status 0 or 1; what they import to is then one more document for the round
    // trip.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(ExamplesDir()) / "freecad")) {
        const ToolResult imported = RunTool({"import", entry.path().string()});
        ASSERT_LE(imported.status, 1) << imported.err;
        documents.push_back(imported.out);
    }
    for (const std::string& document : documents) {
        SCOPED_TRACE(document);
        const ToolResult card = RunTool({"export", "--to", "fcmat"}, document);
        ASSERT_EQ(card.status, 0) << card.err;
        const ToolResult back = RunTool({"import", "--from", "fcmat"}, card.out);
        ASSERT_EQ(back.status, 0) << back.err;
        // Values are compared in SI units, not as text, because export writes a card in units of
        // its own and the document that comes back need not look like the first.
        const std::vector<double> before = ShownSiValues(document);
        const std::vector<double> after = ShownSiValues(back.out);
        // Must hold before the loop, which indexes both vectors by the size of one. The check
        // after it keeps a document without values from passing unexamined.
        ASSERT_EQ(after.size(), before.size());
        ASSERT_FALSE(before.empty());
        for (std::size_t i = 0; i < before.size(); ++i) {
            // The tolerance is relative: for 7850 it is 7.85e-11, while neighbouring doubles there
            // are about 9e-13 apart, so it allows for some rounding in the conversions. As the
            // comparison is strict, a value of exactly 0 would fail even when unchanged, so the
            // documents chosen must not hold one.
            EXPECT_LT(std::abs(after[i] - before[i]), 1e-14 * std::abs(before[i])) << i;
        }
    }
}

} // namespace
} // namespace QEL::Testing
