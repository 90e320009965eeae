// table: reads each file through the module's public class and prints the known properties side by side.
// Types outside 0 to 7 have no column; check mentions them.
#include "table.h"

#include "commands.h"
#include "display_width.h"
#include "document_input.h"
#include "host_text.h"
#include "input_files.h"
#include "known_properties.h"
#include "text_output.h"
#include "units_build.h"

#include <material_extension_data/physical_material_extension_data2.h>

#include <qel/utf8_string.h>

#include <algorithm>
#include <cstddef>
#include <optional>

namespace QEL::Tool {
namespace {

// Joined with one of the two --si texts and kHelpEnd in RunTable, depending on whether the build
// has units.
constexpr std::string_view kHelpStart =
    "Usage: qel-material table [--csv] [--si] [FILE|-]...\n"
    "\n"
    "Prints one row per document: its file, its name, and for each of the types 0 to 7 the value and the "
    "unit\n"
    "(columns density, density unit, youngs-modulus, youngs-modulus unit, ..., yield-strength unit). A cell "
    "is\n"
    "empty where the document has no such property; types outside 0 to 7 are left out. A file that cannot "
    "be\n"
    "read is reported on stderr and left out; the other rows are printed, and the exit status is then 2.\n"
    "Without FILE the document comes from standard input, as it does for \"-\".\n"
    "\n"
    "  --csv    RFC 4180 CSV for a spreadsheet: a header row, fields with commas, quotes or line breaks\n"
    "           quoted; without it an aligned table, texts unquoted with control characters escaped\n";

constexpr std::string_view kSiHelp =
    "  --si     values in the quantity's SI unit (kg/m^3, Pa, J/(kg K), W/(m K), 1, 1/K), converted with\n"
    "           the UDUNITS-2 database (UDUNITS2_XML_PATH names another one); where a value cannot be\n"
    "           converted its cell is empty and its unit cell says why: unparsed, dimension, empty or\n"
    "           overflow\n";

constexpr std::string_view kHelpEnd =
    "  --help   this text\n"
    "\n"
    "Example: qel-material table --csv --si examples/*.json > materials.csv\n";

// Gives the order of the columns, which RowCells has to repeat: file, name, then a value and a
// unit for each type. With types 0 to 7 that makes 2 + 8 * 2 = 18 cells.
std::vector<std::string> HeaderCells() {
    std::vector<std::string> header = {"file", "name"};
    for (int type = 0; type < kKnownTypeCount; ++type) {
        const std::string name(KnownQuantity(type)->name);
        header.push_back(name);
        header.push_back(name + " unit");
    }
    return header;
}

// Must give as many cells as HeaderCells, since AsText sizes its width list by the header and
// indexes it with the cells of every row.
std::vector<std::string> RowCells(const TableRow& row) {
    std::vector<std::string> cells = {row.file, row.name};
    for (const TableCell& cell : row.cells) {
        cells.push_back(cell.value);
        cells.push_back(cell.unit);
    }
    return cells;
}

// show's escaping without its quotes, which a cell does not need, nor the escapes of quotes: a cell stays one
// line, and a backslash still starts an escape.
std::string Escaped(const std::string& text) {
    const std::string quoted = QuoteText(text);
    std::string cell;
    cell.reserve(quoted.size());
    // Starts at 1 and stops before the last character, which leaves out the quotes around the
    // text. Both reads of quoted[i + 1] stay inside the string.
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        // The text a"b arrives as "a\"b" and leaves as a"b again: the backslash is dropped here
        // and the next round copies the quote.
        if (quoted[i] == '\\' && quoted[i + 1] == '"') {
            continue; // the quote itself follows
        }
        cell += quoted[i];
        if (quoted[i] == '\\') {
            cell += quoted[++i];
        }
    }
    return cell;
}

// Makes two passes, since a column's width is known only after every row has been seen. There must
// be at least one line; FormatTable puts the header first, so there is.
std::string AsText(const std::vector<std::vector<std::string>>& lines) {
    std::vector<std::size_t> widths(lines.front().size(), 0);
    for (const auto& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            widths[i] = std::max(widths[i], DisplayWidth(line[i]));
        }
    }
    std::string out;
    for (const auto& line : lines) {
        std::string text;
        for (std::size_t i = 0; i < line.size(); ++i) {
            text += line[i];
            if (i + 1 < line.size()) {
                // Cannot wrap, because widths[i] is the maximum over this very column. A cell of 5
                // columns in a width of 8 gets 3 + 2 = 5 spaces.
                text.append(widths[i] - DisplayWidth(line[i]) + 2, ' ');
            }
        }
        // Removes the padding left by empty cells at the end of a row, such as those of properties
        // that the document lacks.
        text.erase(text.find_last_not_of(' ') + 1);
        out += text;
        out += '\n';
    }
    return out;
}

// Quotes a field only where it needs it: steel stays as it is, a,b becomes "a,b", and 5" becomes
// "5""", with the inner quote doubled.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

std::string AsCsv(const std::vector<std::vector<std::string>>& lines) {
    std::string out;
    for (const auto& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            out += i == 0 ? "" : ",";
            out += CsvField(line[i]);
        }
        // RFC 4180 ends its records with CR LF, on every platform; the last record gets one too.
        out += "\r\n";
    }
    return out;
}

} // namespace

// Reads through the module's public class, where show lists what the reader stored. A null si
// leaves values and units as the document gives them.
TableRow ReadTableRow(std::string file, const std::string& bytes, const SiValues* si) {
    const MaterialExtensionData::PhysicalMaterialExtensionData2 material(CarrierOf(bytes));
    TableRow row;
    row.file = std::move(file);
    row.name = ToUtf8(material.MaterialName());
    for (const KnownProperty& property : KnownProperties(material)) {
        // The type is the index, so the order in which KnownProperties lists them does not matter,
        // and a property that the document lacks leaves its cell empty. Each type must be within 0
        // to 7.
        TableCell& cell = row.cells[static_cast<std::size_t>(property.type)];
        if (si == nullptr) {
            cell.value = FormatShortest(property.value);
            cell.unit = property.unit;
            continue;
        }
        const SiReading reading = si->Read(property.type, property.value, property.unit);
        if (reading.fit == UnitFit::Fits) {
            cell.value = FormatConverted(reading.siValue);
            cell.unit = std::string(KnownQuantity(property.type)->siUnit);
        } else {
            // The value stays empty and the reason takes the unit's place, so a number that was
            // not converted can't be mistaken for an SI value.
            cell.unit = std::string(FitWord(reading.fit));
        }
    }
    return row;
}

// Puts the header before the rows, so even an empty list gives a table with its column names.
std::string FormatTable(const std::vector<TableRow>& rows, TableFormat format) {
    std::vector<std::vector<std::string>> lines;
    lines.reserve(rows.size() + 1);
    lines.push_back(HeaderCells());
    for (const TableRow& row : rows) {
        lines.push_back(RowCells(row));
        // Only the aligned table needs escapes, to keep each row on one line. CSV takes the texts
        // unchanged, because a quoted field may hold line breaks.
        if (format == TableFormat::Text) {
            for (std::string& cell : lines.back()) {
                cell = Escaped(cell);
            }
        }
    }
    return format == TableFormat::Csv ? AsCsv(lines) : AsText(lines);
}

int RunTable(ArgumentCursor& arguments) {
    bool csv = false;
    bool inSi = false;
    std::vector<std::string> files;
    while (!arguments.AtEnd()) {
        // Takes effect as soon as it is reached: files named before it are not read, and what
        // follows it is not looked at.
        if (arguments.Flag("--help")) {
            PrintOut(std::string(kHelpStart) + std::string(kBuiltWithUnits ? kSiHelp : kSiHelpWithoutUnits) +
                     std::string(kHelpEnd));
            return kExitOk;
        }
        if (arguments.Flag("--csv")) {
            csv = true;
        } else if (arguments.Flag("--si")) {
            // IsOption is asked after the known flags, so that only options with no branch of
            // their own reach RejectOption.
            inSi = true;
        } else if (arguments.IsOption()) {
            arguments.RejectOption();
        } else {
            files.emplace_back(arguments.Operand());
        }
    }
    if (files.empty()) {
        files.emplace_back("-");
    }
    // Kept outside the if so that both live until the rows are read, and in this order so that si
    // is destroyed before the database it was built from.
    std::optional<UnitDatabase> database;
    std::optional<SiValues> si;
    if (inSi) {
        database.emplace();
        if (!database->Loaded()) {
            throw ToolError("table: --si: " + database->Problem());
        }
        si.emplace(*database);
    }
    // The rows are collected first and printed together, as the text format needs all of them for
    // its widths. If no file can be read, the header is printed alone and the status is 2.
    std::vector<TableRow> rows;
    const bool allRead =
        ForEachInput(arguments.Command(), files, [&](const std::string& file, const std::string& bytes) {
            rows.push_back(ReadTableRow(file, bytes, si ? &*si : nullptr));
        });
    PrintOut(FormatTable(rows, csv ? TableFormat::Csv : TableFormat::Text));
    return allRead ? kExitOk : kExitFailure;
}

} // namespace QEL::Tool
