// Reading the table's CSV: columns by their header in any order, RFC 4180 quoting, the spreadsheet dialect
// with ';' and decimal commas, notes for what is not understood; and the table's own CSV read back to the
// documents it came from, byte for byte.
#include "formats/material_table.h"
#include "formats/table_csv_reader.h"
#include "material/carrier.h"
#include "text/cut_list.h"

#include <material_extension_data/physical_material_extension_data2.h>

#include "support/known_property_matching.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

// Feeds CSV text and a separator to ReadTableCsv and compares the materials, the notes on each row
// and the notes on the table as a whole. Most inputs are table-driven cases run by one
// parameterized test; the others cover texts without a row, random bytes, and very large cells and
// headers. The round trip goes the other way round first: documents become table rows, then CSV,
// then materials, then documents again, and both ends are compared after Normalized.
struct Row {
    std::string name;
    // In ascending order of type, whatever the order of the columns: the spreadsheet case has
    // thermal expansion before density and still expects type 0 before type 6.
    std::vector<KnownProperty> properties;
    std::vector<std::string> notes;
};

struct CsvCase {
    std::string description;
    std::string csv;
    // The caller names the separator, and it also decides how numbers read: "23,6" is 23.6 between
    // semicolons, while "7,5" between commas is not a number, even in quotes.
    char separator;
    std::vector<Row> rows;
    // Notes on the header and on the text itself; those on one row's cells belong to the row.
    std::vector<std::string> notes;
};

// The header counts as row 1, so the first material is row 2, and columns count from 1. A unit
// without a value makes no property and no note, whether the value's cell is empty or its column
// is absent. In the surplus case the row has 8 cells under 6 columns, hence 2 beyond. The NUL case
// passes its length, 49, because a plain literal would end at the first NUL.
const std::vector<CsvCase> kTexts = {
    {"columns in any order, file passed over, LF line ends, an empty cell is no property",
     "density unit,name,file,density,poissons-ratio,poissons-ratio unit\n"
     "kg/m^3,Steel,a.json,7850,0.3,\n"
     "g/cm^3,Empty,b.json,,,\n",
     ',',
     {{"Steel", {{0, 7850, "kg/m^3"}, {4, 0.3, ""}}, {}}, {"Empty", {}, {}}},
     {}},
    {"a BOM, CR LF, quoted fields with separators, quotes and line breaks",
     "\xEF\xBB\xBFname,youngs-modulus,youngs-modulus unit\r\n"
     "\"Steel, \"\"S235\"\"\r\nrolled\",210,\"G\"\"Pa,\"\r\n",
     ',',
     {{"Steel, \"S235\"\r\nrolled", {{1, 210, "G\"Pa,"}}, {}}},
     {}},
    {"the spreadsheet dialect: ';' between fields, a decimal comma, a trailing blank line",
     "name;thermal-expansion;thermal-expansion unit;density\r\nAl;23,6;\xC2\xB5m/(m K);2.7e3\r\n\r\n",
     ';',
     {{"Al", {{0, 2700, ""}, {6, 23.6, "\xC2\xB5m/(m K)"}}, {}}},
     {}},
    {"a decimal comma is no number with ',' between fields",
     "name,density\nX,\"7,5\"\n",
     ',',
     {{"X", {}, {"row 2: density \"7,5\" is not a number: no property"}}},
     {}},
    {"cells that are not numbers, unknown and repeated columns, surplus cells",
     "name,density,colour,name,yield-strength unit,shear modulus\nX,heavy,red,Y,MPa,1\nZ,1,2,3,4,5,6,7\n",
     ',',
     {{"X", {}, {"row 2: density \"heavy\" is not a number: no property"}},
      {"Z", {{0, 1, ""}}, {"row 3: 2 cells beyond the header's columns; passed over"}}},
     {"columns that are not the table's, passed over: 3 \"colour\", 6 \"shear modulus\"",
      "columns that repeat an earlier one, passed over: 4 \"name\""}},
    {"a column repeated past twenty times is named twenty times and counted",
     [] {
         // Column 2 is the first x and so merely unknown. Columns 3 to 31 repeat it, 29 in all: 20
         // are named, up to column 22, and 9 are counted. The row's single cell shows that missing
         // cells at its end cause no note.
         std::string header = "name";
         for (int i = 0; i < 30; ++i) {
             header += ",x";
         }
         return header + "\nX\n";
     }(),
     ',',
     {{"X", {}, {}}},
     {"columns that are not the table's, passed over: 2 \"x\"",
      "columns that repeat an earlier one, passed over: 3 \"x\", 4 \"x\", 5 \"x\", 6 \"x\", 7 \"x\", 8 "
      "\"x\", 9 \"x\", 10 \"x\", 11 \"x\", 12 \"x\", 13 \"x\", 14 \"x\", 15 \"x\", 16 \"x\", 17 \"x\", 18 "
      "\"x\", 19 \"x\", 20 \"x\", 21 \"x\", 22 \"x\" and 9 more"}},
    {"table --si: a value that did not convert has an empty cell and the reason as its unit",
     "file,name,density,density unit,youngs-modulus,youngs-modulus unit\nf,W,,unparsed,2.1e11,Pa\n",
     ',',
     {{"W", {{1, 2.1e11, "Pa"}}, {}}},
     {}},
    {"an unclosed quote reads to the end",
     "name\n\"open\nmore",
     ',',
     {{"open\nmore", {}, {}}},
     {"row 2: a quote is not closed; read to the end"}},
    {"numbers beyond a double: too great is no property, too small the nearest double, each with a note",
     "name;density;youngs-modulus\nX;1e-400;-1,5e400\n",
     ';',
     {{"X",
       {{0, 0, ""}},
       {"row 2: density \"1e-400\" is too small for a double: read as 0",
        "row 2: youngs-modulus \"-1,5e400\" is out of the range of a double: no property"}}},
     {}},
    {"CR alone ends a row, as old Mac programs write",
     "name,density,density unit\rSteel,7850,kg/m^3\rAl,2700,kg/m^3\r",
     ',',
     {{"Steel", {{0, 7850, "kg/m^3"}}, {}}, {"Al", {{0, 2700, "kg/m^3"}}, {}}},
     {}},
    {"CR CR LF is one line end, and the unit column keeps no CR",
     "name,density,density unit\r\r\nSteel,7850,kg/m^3\r\r\n\r\r\n",
     ',',
     {{"Steel", {{0, 7850, "kg/m^3"}}, {}}},
     {}},
    {"inside quotes a CR stays what it is; after a closing quote it ends the row",
     "name,density\r\"a\rb\r\r\nc\",1\r\"d\"\r",
     ',',
     {{"a\rb\r\r\nc", {{0, 1, ""}}, {}}, {"d", {}, {}}},
     {}},
    {"a row of empty cells is passed over as a blank line is; one cell of blanks is a row",
     "name,density,density unit\n,,\nSteel,7850,kg/m^3\n,,\n,\n ,,\n",
     ',',
     {{"Steel", {{0, 7850, "kg/m^3"}}, {}}, {" ", {}, {}}},
     {}},
    {"a NUL byte is passed over, with a note for its line",
     std::string("name,density,density unit\nSteel\0Odd,7900\0,kg/m^3\n", 49),
     ',',
     {{"SteelOdd", {{0, 7900, "kg/m^3"}}, {}}},
     {"line 2: 2 NUL bytes, passed over"}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CsvCase; otherwise a failure would print the parameter in a generic form instead of its
// description.
void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.description; }

class CsvTable : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvTable, ReadsTheRows) {
    const CsvCase& c = GetParam();
    const TableCsv table = ReadTableCsv(c.csv, c.separator);
    EXPECT_EQ(table.notes, c.notes);
    // Stops the test on a different count, because the loop indexes both lists.
    ASSERT_EQ(table.materials.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        EXPECT_EQ(table.materials[i].name, c.rows[i].name) << "row " << i;
        EXPECT_EQ(table.materials[i].properties, c.rows[i].properties) << "row " << i;
        EXPECT_EQ(table.materials[i].notes, c.rows[i].notes) << "row " << i;
    }
}

// Test names may hold only letters, digits and underscores, so the index stands in for the
// description. A case inserted in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(Texts, CsvTable, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(CsvReader, TextsWithoutARowSayWhy) {
    const struct {
        std::string description;
        std::string csv;
        std::string nothingRead;
    } cases[] = {
        {"nothing at all", "", "no header row"},
        {"a BOM alone", "\xEF\xBB\xBF", "no header row"},
        {"a header alone", "name,density\r\n", "a header and no row"},
        {"a header and blank lines", "name,density\n\n\r\n\r", "a header and no row"},
        {"a header and rows of empty cells, as spreadsheets leave them", "name,density\n,\r\n,,\n\"\",\n",
         "a header and no row"},
        {"a row", "name\nX", ""},
    };
    for (const auto& c : cases) {
        const TableCsv table = ReadTableCsv(c.csv, ',');
        EXPECT_EQ(table.nothingRead, c.nothingRead) << c.description;
        // The reason and the materials exclude each other: nothingRead is empty exactly when at
        // least one row was read, so a caller can test either.
        EXPECT_EQ(table.materials.empty(), !c.nothingRead.empty()) << c.description;
    }
}

std::string Normalized(const std::string& document) {
    MaterialExtensionData::PhysicalMaterialExtensionData2 material(CarrierOf(document));
    const UTF8String data = material.AsExtensionDataContent().Data();
    // The length is passed, so a NUL in the data would not cut the copy short.
    return std::string(data.Value(), data.Length());
}

// Values at the edges of a double, names and units with everything CSV must quote, and types outside 0 to 7
// left out (the table has no column for them, so the originals here have none).
const std::vector<std::string> kDocuments = {
    R"doc({"m_name":"Aluminium 7075-T6","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":2.81,)doc"
    R"doc("physicalMaterialUnit":"g/cm^3"},1,{"physicalMaterialValue":71.7,"physicalMaterialUnit":"GPa"},)doc"
    R"doc(2,{"physicalMaterialValue":0.96,"physicalMaterialUnit":"J/(g K)"},3,{"physicalMaterialValue":130,)doc"
    R"doc("physicalMaterialUnit":"W/(m K)"},4,{"physicalMaterialValue":0.33,"physicalMaterialUnit":""},)doc"
    R"doc(5,{"physicalMaterialValue":26.9,"physicalMaterialUnit":"GPa"},6,{"physicalMaterialValue":23.6,)doc"
    R"doc("physicalMaterialUnit":"\u00b5m/(m K)"},7,{"physicalMaterialValue":503,"physicalMaterialUnit":"MPa"}]})doc",
    R"doc({"m_name":"a, \"b\"\r\nc;d \u92fc \ud83d\ude00","m_physicalMaterialProperties2":[)doc"
    R"doc(0,{"physicalMaterialValue":-0.0,"physicalMaterialUnit":"kg,\"m\"\n"},)doc"
    R"doc(1,{"physicalMaterialValue":5e-324,"physicalMaterialUnit":" "},)doc"
    R"doc(2,{"physicalMaterialValue":1.7976931348623157e308,"physicalMaterialUnit":";"},)doc"
    R"doc(6,{"physicalMaterialValue":0.30000000000000004,"physicalMaterialUnit":"1/K"}]})doc",
    R"doc({"m_name":"","m_physicalMaterialProperties2":[]})doc",
    R"doc({"m_name":"only a ratio","m_physicalMaterialProperties2":[4,{"physicalMaterialValue":-1e-300,)doc"
    R"doc("physicalMaterialUnit":""}]})doc",
};

TEST(CsvRoundTrip, TheTablesCsvGivesBackTheDocumentsBytes) {
    std::vector<TableRow> rows;
    for (std::size_t i = 0; i < kDocuments.size(); ++i) {
        // The third document has neither name nor property. Its row survives only if some other
        // cell, such as the file's, is filled, since the reader passes over rows of empty cells.
        rows.push_back(ReadTableRow("doc" + std::to_string(i) + ".json", kDocuments[i], nullptr));
    }
    const TableCsv table = ReadTableCsv(FormatTable(rows, TableFormat::Csv), ',');
    EXPECT_TRUE(table.notes.empty());
    ASSERT_EQ(table.materials.size(), kDocuments.size());
    for (std::size_t i = 0; i < kDocuments.size(); ++i) {
        EXPECT_TRUE(table.materials[i].notes.empty()) << i;
        // Comparing bytes is stricter than comparing doubles: -0.0 equals 0 as a number but is
        // written differently, and 0.30000000000000004 needs all its 17 digits in the CSV to come
        // back.
        EXPECT_EQ(Normalized(DocumentOf(table.materials[i])), Normalized(kDocuments[i])) << i;
    }
}

TEST(CsvReader, AnyBytesGiveRowsWithNotesOfOneLineEach) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 generator(2);
    const std::string alphabet = "\",;\r\n name density unit 0123456789.,e-\xEF\xBB\xBF";
    for (int round = 0; round < 2000; ++round) {
        std::string csv;
        const int length = static_cast<int>(generator() % 200);
        for (int i = 0; i < length; ++i) {
            // Even rounds draw from characters that matter to the format, so quotes, separators
            // and line ends meet often; odd rounds take arbitrary bytes, NUL included.
            csv += round % 2 == 0 ? alphabet[generator() % alphabet.size()] : static_cast<char>(generator());
        }
        for (const char separator : {',', ';'}) {
            const TableCsv table = ReadTableCsv(csv, separator);
            for (const ImportedMaterial& material : table.materials) {
                for (const std::string& note : material.notes) {
                    // Notes quote cells, and a quoted cell may hold line breaks, so these have to
                    // be escaped before they go into a note. Reading without a crash is tested
                    // along the way.
                    EXPECT_EQ(note.find_first_of("\r\n"), std::string::npos) << note;
                }
            }
        }
    }
}

TEST(CsvReader, HugeCellsAreQuotedShort) {
    const std::string cell(10'000'000, 'x');
    // The cell stands in three places: as an unknown column, which gives the table's note, as a
    // name, which is valid, and as a density, which is not a number and gives the row's note.
    const TableCsv table = ReadTableCsv("name,density," + cell + "\n" + cell + "," + cell + ",1\n", ',');
    ASSERT_EQ(table.notes.size(), 1u);
    EXPECT_LT(table.notes.front().size(), 200u);
    ASSERT_EQ(table.materials.size(), 1u);
    // Only the quotation in a note is cut; the name itself keeps its ten million characters.
    EXPECT_EQ(table.materials.front().name.size(), cell.size());
    ASSERT_EQ(table.materials.front().notes.size(), 1u);
    EXPECT_LT(table.materials.front().notes.front().size(), 200u);
}

// A spreadsheet's export of tens of thousands of columns: the table's own are found among them wherever they
// stand, the others are named in one note, cut short, and those repeated in another, however far back the
// first stood.
TEST(CsvReader, AHeaderOfManyColumnsIsRead) {
    constexpr std::size_t kOthers = 80000;
    std::string header;
    std::string row;
    for (std::size_t i = 0; i < kOthers; ++i) {
        header += "extra " + std::to_string(i) + ",";
        row += std::to_string(i) + ",";
        // The name goes in after extra 40000, as column 40002, in the header and the row alike so
        // that the cells stay aligned. Later extras stand one column further right than their
        // number suggests.
        if (i == kOthers / 2) {
            header += "name,";
            row += "Steel,";
        }
    }
    // The loop left a trailing comma, so density follows directly as column 80002. The repeated
    // extra 0 is column 80004 and the second name 80005, which are the kOthers + 4 and kOthers + 5
    // expected below.
    header += "density,density unit,extra 0,name\n";
    row += "7850,kg/m^3,x,Other\n";
    const TableCsv table = ReadTableCsv(header + row, ',');
    std::string firstUnknown;
    for (std::size_t i = 0; i < kMostListedNames; ++i) {
        // The column is i + 1, which holds as long as the listed names all stand before the
        // inserted name column.
        firstUnknown += (i == 0 ? "" : ", ") + std::to_string(i + 1) + " \"extra " + std::to_string(i) + "\"";
    }
    EXPECT_EQ(table.notes,
              (std::vector<std::string>{
                  "columns that are not the table's, passed over: " + firstUnknown + " and " +
                      std::to_string(kOthers - kMostListedNames) + " more",
                  "columns that repeat an earlier one, passed over: " + std::to_string(kOthers + 4) +
                      " \"extra 0\", " + std::to_string(kOthers + 5) + " \"name\""}));
    ASSERT_EQ(table.materials.size(), 1u);
    // The first of two equal columns counts, so "Other" under the second name is passed over.
    EXPECT_EQ(table.materials[0].name, "Steel");
    EXPECT_EQ(table.materials[0].properties, (std::vector<KnownProperty>{{0, 7850, "kg/m^3"}}));
    EXPECT_TRUE(table.materials[0].notes.empty());
}

} // namespace
} // namespace QEL::Tool
