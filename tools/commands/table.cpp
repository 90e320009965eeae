// table: reads each file through the module's public class and prints the known properties side by side.
// Types outside 0 to 7 have no column; check mentions them.
#include "commands/table.h"

#include "cli/command.h"
#include "cli/command_units.h"
#include "cli/help_texts.h"
#include "cli/input.h"
#include "cli/output.h"
#include "material/carrier.h"
#include "material/host_text.h"
#include "numbers/number_format.h"
#include "platform/tool_error.h"
#include "text/columns.h"
#include "text/escaping.h"
#include "units/units_build.h"

#include <material_extension_data/physical_material_extension_data2.h>

#include <qel/utf8_string.h>

#include <cstddef>

namespace QEL::Tool {
namespace {

struct TableArguments : Arguments {
    bool csv = false;
    bool si = false;
};

const Option kOptions[] = {
    {"--csv", "", SetFlag<TableArguments, &TableArguments::csv>,
     "RFC 4180 CSV for a spreadsheet: a header row, fields with commas, quotes or line breaks quoted; "
     "without it an aligned table, texts unquoted with control characters escaped"},
    {"--si", "", SetFlag<TableArguments, &TableArguments::si>,
     kBuiltWithUnits ? "values in the quantity's SI unit (" + SiUnits() +
                           "), converted with the UDUNITS-2 database; where a value cannot be converted its "
                           "cell is empty "
                           "and its unit cell says why: " +
                           UnitFitWords()
                     : std::string(kSiHelpWithoutUnits)},
};

const std::string kNotes = "Example: qel-material table --csv --si examples/*.json > materials.csv\n";

std::vector<std::string> HeaderCells() {
    std::vector<std::string> header = {"file", "name"};
    for (int type = 0; type < kKnownTypeCount; ++type) {
        const std::string name(KnownQuantity(type)->name);
        header.push_back(name);
        header.push_back(name + " unit");
    }
    return header;
}

// "density, density unit, youngs-modulus, youngs-modulus unit, ..., yield-strength unit": the header after
// the file and the name, for the help.
std::string QuantityColumns() {
    const std::vector<std::string> header = HeaderCells();
    return header[2] + ", " + header[3] + ", " + header[4] + ", " + header[5] + ", ..., " + header.back();
}

std::vector<std::string> RowCells(const TableRow& row) {
    std::vector<std::string> cells = {row.file, row.name};
    for (const TableCell& cell : row.cells) {
        cells.push_back(cell.value);
        cells.push_back(cell.unit);
    }
    return cells;
}

} // namespace

TableRow ReadTableRow(std::string file, const std::string& bytes, const SiValues* si) {
    const MaterialExtensionData::PhysicalMaterialExtensionData2 material(CarrierOf(bytes));
    TableRow row;
    row.file = std::move(file);
    row.name = ToUtf8(material.MaterialName());
    for (const KnownProperty& property : KnownProperties(material)) {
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
            cell.unit = std::string(FitWord(reading.fit));
        }
    }
    return row;
}

std::string FormatTable(const std::vector<TableRow>& rows, TableFormat format) {
    CellRows lines;
    lines.reserve(rows.size() + 1);
    lines.push_back(HeaderCells());
    for (const TableRow& row : rows) {
        lines.push_back(RowCells(row));
        if (format == TableFormat::Text) {
            for (std::string& cell : lines.back()) {
                cell = EscapedText(cell);
            }
        }
    }
    return format == TableFormat::Csv ? CsvText(lines) : AlignedColumns(lines);
}

namespace {

int Table(const std::string& command, TableArguments options) {
    const CommandUnits units(options.si ? UnitsNeed::Required : UnitsNeed::Off, command + ": --si");
    std::vector<TableRow> rows;
    const bool allRead = ForEachInput(command, InputFiles(options.files, kDocumentExtensions),
                                      [&](const std::string& file, const std::string& bytes) {
                                          rows.push_back(ReadTableRow(file, bytes, units.Si()));
                                      });
    PrintOut(FormatTable(rows, options.csv ? TableFormat::Csv : TableFormat::Text));
    return allRead ? kExitOk : kExitFailure;
}

} // namespace

extern const Command kTable = {
    "table",
    "tabulates",
    "one row per document: name, values and units of types " + KnownTypes(),
    "",
    {kFiles, kOptions,
     "Prints one row per document: its file, its name, and for each of the types " + KnownTypes() +
         " the value and the unit (columns " + QuantityColumns() +
         "). A cell is empty where the document has no such property; types outside " + KnownTypes() +
         " are left out. A file that cannot be read is reported on stderr and left out; the other rows are "
         "printed, and the exit status is then 2. Without FILE the document comes from standard input, as it "
         "does for \"-\".",
     kNotes},
    RunWith<TableArguments, Table>,
};

} // namespace QEL::Tool
