// table: one row per document, as an aligned text table and as CSV that a CSV reader reads back to the same
// cells; with --si in SI units; unreadable files reported and left out.
#include "support/scoped_environment.h"
#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace QEL::Testing {
namespace {

using Records = std::vector<std::vector<std::string>>;

// An RFC 4180 reader, strict where the tool must be: records end with CRLF, a quoted field doubles its
// quotes, and nothing but a separator or a record end follows a closing quote. Fails the test otherwise.
Records ReadCsv(const std::string& text) {
    // The outer loop reads one field per pass, then the comma or CRLF behind it. `record` gathers
    // the fields of the open record and moves to `records` at its CRLF. An empty text gives no
    // records. After a failure that returns early, the caller still gets the records finished so
    // far, so its own comparison fails too.
    Records records;
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        // A quote opens a quoted field only as the field's first byte; further in, the unquoted
        // branch reports it.
        if (text[i] == '"') {
            // The loop has no end condition of its own: it leaves by `break` at the closing quote
            // or by `return` when the text runs out. The first `++i` steps over the opening quote.
            for (++i;; ++i) {
                if (i >= text.size()) {
                    ADD_FAILURE() << "an unclosed quoted field";
                    return records;
                }
                if (text[i] == '"') {
                    // Two quotes in a row stand for one. From `"a,""b"""` the field becomes a,"b":
                    // the first doubled quote is content, and of the last three quotes two make
                    // one character and the third closes the field.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                    } else {
                        // `break` skips the loop's own increment, so the closing quote is stepped
                        // over here; `i` must then stand on the comma or the CR that the checks
                        // below expect.
                        ++i;
                        break;
                    }
                } else {
                    // Between quotes a comma, CR or LF is plain content, which lets a name with a
                    // line break come back as one cell.
                    field += text[i];
                }
            }
        } else {
            // This stops at a lone CR or LF as well as at CRLF, so that the record-end check below
            // can reject the lone ones. When `i` already stands on a comma, nothing is read and
            // the cell is empty.
            while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                if (text[i] == '"') {
                    // The reading goes on after this failure, with the quote kept in the field, so
                    // the later comparison shows where it stood.
                    ADD_FAILURE() << "a quote inside an unquoted field at byte " << i;
                }
                field += text[i++];
            }
        }
        record.push_back(std::move(field));
        // A moved-from string is valid but its content is unspecified, so it is cleared before the
        // next field is appended to it. The same holds for `record` below.
        field.clear();
        // A comma leaves the record open: `continue` goes on to its next field without reaching
        // the record-end check.
        if (i < text.size() && text[i] == ',') {
            ++i;
            continue;
        }
        // At the end of the text `i` equals `text.size()`, which `compare` accepts: it compares an
        // empty piece, finds it unequal and so reports a last record without CRLF instead of
        // throwing.
        if (text.compare(i, 2, "\r\n") != 0) {
            ADD_FAILURE() << "a record that does not end with CRLF at byte " << i;
            return records;
        }
        i += 2;
        records.push_back(std::move(record));
        record.clear();
    }
    return records;
}

// After the file and the name come a value and a unit column for each type from 0 to 7, in type
// order, so type t has its value at index 2 + 2t and its unit right after. Type 4, poissons-ratio,
// is at 10 and 11. `Row` places cells by these names, and `CutTextTable` looks for them in this
// order.
const std::vector<std::string> kHeader = {"file",
                                          "name",
                                          "density",
                                          "density unit",
                                          "youngs-modulus",
                                          "youngs-modulus unit",
                                          "specific-heat",
                                          "specific-heat unit",
                                          "thermal-conductivity",
                                          "thermal-conductivity unit",
                                          "poissons-ratio",
                                          "poissons-ratio unit",
                                          "shear-modulus",
                                          "shear-modulus unit",
                                          "thermal-expansion",
                                          "thermal-expansion unit",
                                          "yield-strength",
                                          "yield-strength unit"};

// A row of the header's width: the file, the name, then the given cells by column name.
std::vector<std::string> Row(const std::string& file, const std::string& name,
                             const std::vector<std::pair<std::string, std::string>>& cells) {
    // Columns that `cells` does not name stay empty strings. That is how the expected rows say
    // that a property is absent, that its unit is empty, or that its value could not be converted.
    std::vector<std::string> row(kHeader.size());
    row[0] = file;
    row[1] = name;
    for (const auto& [column, text] : cells) {
        const auto at = std::find(kHeader.begin(), kHeader.end(), column);
        EXPECT_NE(at, kHeader.end()) << column;
        row[static_cast<std::size_t>(at - kHeader.begin())] = text;
    }
    return row;
}

std::string Document(const std::string& name, const std::string& pairs) {
    return R"j({"m_name":)j" + name + R"j(,"m_physicalMaterialProperties2":[)j" + pairs + "]}";
}

// The array holds a type number followed by its object. Value and unit are raw JSON as well:
// `Pair(0, "1", R"j("x")j")` gives 0,{"physicalMaterialValue":1,"physicalMaterialUnit":"x"}, and a
// unit passed without quotes would make the document invalid.
std::string Pair(int type, const std::string& value, const std::string& unit) {
    return std::to_string(type) + R"j(,{"physicalMaterialValue":)j" + value +
           R"j(,"physicalMaterialUnit":)j" + unit + "}";
}

// Datasheet units of every kind a cell can show in SI units, and types that have no column.
const std::string kMixed =
    Document(R"j("Mixed")j", Pair(0, "7.85", R"j("g/cm^3")j") + "," + Pair(1, "210", R"j("Mpa")j") + "," +
                                 Pair(2, "460", R"j("J/(kg K)")j") + "," + Pair(3, "45", R"j("W/mK")j") +
                                 "," + Pair(4, "30", R"j("%")j") + "," + Pair(5, "80", R"j("")j") + "," +
                                 Pair(6, "12", R"j("ppm/K")j") + "," + Pair(7, "355", R"j("MPa")j") + "," +
                                 Pair(9, "1", R"j("x")j") + "," + Pair(-4, "2", R"j("y")j"));

// There is no field for status or error output, because the loop that runs the cases demands
// status 0 and an empty standard error of them all. `input` is what the tool gets on standard
// input, which it reads when no file is given or the file is "-".
struct TableCase {
    std::string description;
    std::vector<std::string> arguments;
    std::string input;
    Records records; // the CSV read back, header included
};

// The output is compared as cells after `ReadCsv`, not as bytes, so the test leaves open which
// fields the tool quotes as long as they read back the same.
TEST(QelMaterialTable, CsvReadsBackToTheCells) {
    // The path is kept in a variable because the same text is both an argument and the expected
    // file cell: the table repeats a path as it was given.
    const std::string steel = ExamplePath("steel.json");
    const std::string aluminium = ExamplePath("pretty-printed.json");
    // In SI units 7.85 g/cm^3 becomes 7850 kg/m^3, 30 % becomes 0.3, 12 ppm/K becomes 1.2e-05 1/K
    // and 355 MPa becomes 3.55e+08 Pa. Where that fails, the value cell is empty and the unit cell
    // gives the reason: "Mpa" does not parse, "W/mK" has another dimension, and the shear modulus
    // has an empty unit. In the overflow case 1e10 times 1e300 is 1e310, beyond the largest double
    // of about 1.8e308.
    const std::vector<TableCase> cases = {
        {"two example documents",
         {"table", "--csv", steel, aluminium},
         "",
         {kHeader,
          Row(steel, "Steel",
              {{"density", "7850"},
               {"density unit", "kg/m^3"},
               {"thermal-conductivity", "45"},
               {"thermal-conductivity unit", "W/(m K)"}}),
          Row(aluminium, "Aluminium 6061",
              {{"density", "2700"},
               {"density unit", "kg/m^3"},
               {"youngs-modulus", "6.89e+10"},
               {"youngs-modulus unit", "N/m^2"},
               {"poissons-ratio", "0.33"}})}},
        {"standard input without FILE; types outside 0 to 7 have no column",
         {"table", "--csv"},
         kMixed,
         {kHeader, Row("-", "Mixed",
                       {{"density", "7.85"},
                        {"density unit", "g/cm^3"},
                        {"youngs-modulus", "210"},
                        {"youngs-modulus unit", "Mpa"},
                        {"specific-heat", "460"},
                        {"specific-heat unit", "J/(kg K)"},
                        {"thermal-conductivity", "45"},
                        {"thermal-conductivity unit", "W/mK"},
                        {"poissons-ratio", "30"},
                        {"poissons-ratio unit", "%"},
                        {"shear-modulus", "80"},
                        {"thermal-expansion", "12"},
                        {"thermal-expansion unit", "ppm/K"},
                        {"yield-strength", "355"},
                        {"yield-strength unit", "MPa"}})}},
        {"in SI units: a value that cannot be converted says why in its unit cell",
         {"table", "--si", "--csv", "-"},
         kMixed,
         {kHeader, Row("-", "Mixed",
                       {{"density", "7850"},
                        {"density unit", "kg/m^3"},
                        {"youngs-modulus unit", "unparsed"},
                        {"specific-heat", "460"},
                        {"specific-heat unit", "J/(kg K)"},
                        {"thermal-conductivity unit", "dimension"},
                        {"poissons-ratio", "0.3"},
                        {"poissons-ratio unit", "1"},
                        {"shear-modulus unit", "empty"},
                        {"thermal-expansion", "1.2e-05"},
                        {"thermal-expansion unit", "1/K"},
                        {"yield-strength", "3.55e+08"},
                        {"yield-strength unit", "Pa"}})}},
        {"in SI units: a conversion that overflows is no number",
         {"table", "--si", "--csv", "-"},
         Document(R"j("Big")j",
                  Pair(0, "1e10", R"j("1e300 kg/m^3")j") + "," + Pair(1, "1", R"j("1e308 1e308 Pa")j")),
         {kHeader, Row("-", "Big", {{"density unit", "overflow"}, {"youngs-modulus unit", "overflow"}})}},
        {"commas, quotes and line breaks in texts are quoted; other bytes stay",
         {"table", "--csv"},
         Document(R"j("a,\"b\"\r\nc\u0001 \u00e9")j", Pair(0, "1", R"j("kg,\"m\"")j")),
         {kHeader, Row("-", "a,\"b\"\r\nc\x01 \xC3\xA9", {{"density", "1"}, {"density unit", "kg,\"m\""}})}},
        {"a document that does not parse is the empty material",
         {"table", "--csv"},
         "{",
         {kHeader, Row("-", "", {})}},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.description);
        // Without units --si refuses, as SiNeedsTheUnitDatabase shows.
        if (!kToolReadsUnits &&
            std::find(c.arguments.begin(), c.arguments.end(), "--si") != c.arguments.end()) {
            // Such a build skips just the --si cases; the plain ones still run, as they need no
            // units.
            continue;
        }
        const ToolResult result = RunTool(c.arguments, c.input);
        // These are EXPECT checks, so after a wrong status the error text and the cells are still
        // compared and shown for the same case.
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(ReadCsv(result.out), c.records);
    }
}

// The test takes whatever documents the examples folder holds, so an example added later is
// covered without a change here, as long as it still gives one row and no failure status.
TEST(QelMaterialTable, EveryExampleIsOneRow) {
    std::vector<std::string> arguments = {"table", "--csv"};
    // The iterator does not go into subfolders, and its order is unspecified. That does no harm,
    // since the rows are checked below against the same `arguments` in the same order.
    for (const auto& entry : std::filesystem::directory_iterator(ExamplesDir())) {
        if (entry.path().extension() == ".json") {
            arguments.push_back(entry.path().string());
        }
    }
    // The list starts with the two entries "table" and "--csv", so more than two means that at
    // least one document was found. Without this check an empty folder would turn the run into one
    // on standard input.
    ASSERT_GT(arguments.size(), 2u);
    const ToolResult result = RunTool(arguments);
    EXPECT_EQ(result.status, 0);
    const Records records = ReadCsv(result.out);
    // The header stands for one record and the two leading arguments for none: three documents
    // make five arguments and four records. This has to be an ASSERT, since the loop below indexes
    // `arguments` by the record number.
    ASSERT_EQ(records.size(), arguments.size() - 1);
    EXPECT_EQ(records.front(), kHeader);
    for (std::size_t i = 1; i < records.size(); ++i) {
        EXPECT_EQ(records[i].size(), kHeader.size());
        // Record 1 is the first document, which is `arguments[2]`, hence the shift by one.
        EXPECT_EQ(records[i].front(), arguments[i + 1]);
    }
}

// The wide characters that the tests of the text table use: each takes two columns on a terminal.
const std::vector<std::string> kWideGlyphs = {"\xE9\x8B\xBC", "\xF0\x9F\x98\x80"}; // 鋼, 😀

// The text table cut into cells at the columns where the header's names begin, counted as a terminal shows
// them; each cell must be separated from the next by at least two blanks.
Records CutTextTable(const std::string& text) {
    // Once the text is split this way, the index into a line equals the terminal column, which is
    // what the cutting below counts in. Bytes would not do: an é has two bytes but takes one
    // column.
    std::vector<std::vector<std::string>> lines; // each line as its columns: a wide glyph, then ""
    std::vector<std::string> line;
    // A wide glyph gets an empty string after it to stand for its second column. "鋼a" becomes
    // {"鋼", "", "a"}, with the a at index 2, where a terminal shows it.
    const auto endGlyph = [&line] {
        if (!line.empty() &&
            std::find(kWideGlyphs.begin(), kWideGlyphs.end(), line.back()) != kWideGlyphs.end()) {
            line.emplace_back();
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so they join the glyph begun
        // before them. One at the start of a line has no glyph to join and takes a column of its
        // own.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 && !line.empty()) {
            line.back() += text[i];
            continue;
        }
        // A glyph is known to be complete only when the next one or the line feed begins, so its
        // width is settled here and not when its first byte is pushed. Running this before the
        // line feed test also pads a wide glyph at the end of a line.
        endGlyph();
        if (text[i] == '\n') {
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line.emplace_back(1, text[i]);
        }
    }
    // A line is stored at its line feed, so anything left over is a last line without one; it is
    // reported and not cut.
    EXPECT_TRUE(line.empty()) << "the last line has no line feed";
    // `lines.front()` below needs at least one line.
    if (lines.empty()) {
        return {};
    }
    // The expected names are plain ASCII, so in a header made of them a byte offset found by
    // `find` is also a column number.
    std::string header;
    for (const std::string& glyph : lines.front()) {
        header += glyph;
    }
    std::vector<std::size_t> starts;
    for (const std::string& name : kHeader) {
        // The search starts one past the previous hit. "density unit" begins with "density", so
        // the order of the names and this step together keep one name's match from being taken
        // again for the next.
        const std::size_t at = header.find(name, starts.empty() ? 0 : starts.back() + 1);
        EXPECT_NE(at, std::string::npos) << name;
        starts.push_back(at);
    }
    Records records;
    for (const auto& glyphs : lines) {
        std::vector<std::string> cells;
        for (std::size_t k = 0; k < starts.size(); ++k) {
            // A cell runs up to the next column's start, and the last one to the end of the line.
            // `max` keeps that end from falling before the start when a line stops short of the
            // last column, as rows do whose last cells are empty.
            const std::size_t end =
                k + 1 < starts.size() ? starts[k + 1] : std::max(glyphs.size(), starts[k]);
            std::string cell;
            // The second bound makes cells beyond a short line come out empty instead of reading
            // past its end.
            for (std::size_t g = starts[k]; g < end && g < glyphs.size(); ++g) {
                cell += glyphs[g];
            }
            // For a cell of blanks alone `find_last_not_of` returns npos, and npos + 1 wraps to 0,
            // so the whole cell is erased.
            cell.erase(cell.find_last_not_of(' ') + 1);
            // The gap can be checked only where the line reaches the next column. If a wide glyph
            // came too close, its empty second column would join with one blank to " " and not to
            // two blanks, so the check fails there too.
            if (k + 1 < starts.size() && end <= glyphs.size()) {
                EXPECT_EQ(std::string(glyphs[end - 2] + glyphs[end - 1]), "  ")
                    << "column " << kHeader[k + 1];
            }
            cells.push_back(cell);
        }
        records.push_back(std::move(cells));
    }
    return records;
}

// A path's backslashes (Windows) are escaped in a text cell like any other.
std::string EscapedBackslashes(const std::string& text) {
    // A path without backslashes comes back unchanged, so the expected row holds on either kind of
    // system.
    std::string escaped;
    for (const char c : text) {
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    return escaped;
}

// Alignment is not measured on its own: `CutTextTable` cuts the rows where the header's names
// begin, so a misplaced cell shows up as a wrong cell or a missing gap.
TEST(QelMaterialTable, TextTableIsAlignedAndEscaped) {
    const std::string steel = ExamplePath("steel.json");
    const ToolResult result = RunTool(
        {"table", steel, "-"}, Document(R"j("a\"b\\\n\u0001 \u00e9 \u92FC\ud83d\ude00")j",
                                        Pair(4, "0.3", "\"\"") + "," + Pair(6, "12", "\"\xC2\xB5m/(m K)\"")));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out.find(" \n"), std::string::npos) << "no line ends in blanks";
    // Texts unquoted, with show's escapes but for quotes; an é or a micro sign takes one column, 鋼 or 😀 two.
    const Records expected = {
        kHeader,
        Row(EscapedBackslashes(steel), "Steel",
            {{"density", "7850"},
             {"density unit", "kg/m^3"},
             {"thermal-conductivity", "45"},
             {"thermal-conductivity unit", "W/(m K)"}}),
        Row("-", "a\"b\\\\\\n\\u0001 \xC3\xA9 \xE9\x8B\xBC\xF0\x9F\x98\x80",
            {{"poissons-ratio", "0.3"},
             {"thermal-expansion", "12"},
             {"thermal-expansion unit", "\xC2\xB5m/(m K)"}}),
    };
    EXPECT_EQ(CutTextTable(result.out), expected);
}

// A path that cannot be read costs its own row but not the others: the steel row is still printed,
// while status 2 and standard error tell of the failures.
TEST(QelMaterialTable, UnreadableFilesAreLeftOut) {
    // Both paths are joined with "/" here and reused in the expected messages, since the tool
    // quotes them as given.
    const std::string missing = ExamplesDir() + "/no-such-file.json";
    const std::string cards = ExamplesDir() + "/freecad"; // a folder without documents
    const ToolResult result = RunTool({"table", "--csv", missing, ExamplePath("steel.json"), cards});
    EXPECT_EQ(result.status, 2);
    // The comparison covers the whole text, so it also fixes the order: the messages follow the
    // arguments, with nothing said about the readable file between them.
    EXPECT_EQ(result.err, "qel-material: table: cannot open '" + missing +
                              "': No such file or directory\n"
                              "qel-material: table: folder '" +
                              cards + "' holds no .json file\n");
    const Records records = ReadCsv(result.out);
    // The header and the steel row, and no blank row for the other two. ASSERT, because
    // `records[1]` is read next.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1][0], ExamplePath("steel.json"));
}

// A build without UDUNITS-2 refuses --si as well.
TEST(QelMaterialTable, SiNeedsTheUnitDatabase) {
    // Set before both runs, so the second shows that a database that cannot be read does not
    // matter to a plain table.
    const ScopedEnvironment path("UDUNITS2_XML_PATH", "/nonexistent/udunits2.xml");
    const ToolResult inSi = RunTool({"table", "--si", ExamplePath("steel.json")});
    EXPECT_EQ(inSi.status, 2);
    // The refusal comes before any output: not even the header is printed.
    EXPECT_EQ(inSi.out, "");
    EXPECT_EQ(inSi.err, std::string("qel-material: table: --si: ") +
                            (kToolReadsUnits ? "cannot read the unit database '/nonexistent/udunits2.xml' "
                                               "(named by UDUNITS2_XML_PATH): No such file or directory\n"
                                             : "this qel-material was built without UDUNITS-2\n"));
    // Without --si no unit is read.
    const ToolResult plain = RunTool({"table", ExamplePath("steel.json")});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.err, "");
}

} // namespace
} // namespace QEL::Testing
