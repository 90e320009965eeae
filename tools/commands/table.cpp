// table: reads each file through the module's public class and prints the known properties side by side.
#include "cli/command.h"
#include "cli/command_units.h"
#include "cli/help_texts.h"
#include "cli/input.h"
#include "cli/output.h"
#include "formats/material_table.h"
#include "platform/tool_error.h"
#include "units/units_build.h"

#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

// Gathers one TableRow per document and prints them together after the last input. ForEachInput
// hands each file's bytes to ReadTableRow, which fills the cells, and FormatTable then lays out
// the collected rows as aligned text or CSV. Nothing reaches standard output before that, unlike a
// command that prints file by file. The same SI setting applies to all rows, so a column never
// mixes converted and unconverted values by file.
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

// "density, density unit, youngs-modulus, youngs-modulus unit, ..., yield-strength unit": the header after
// the file and the name, for the help.
std::string QuantityColumns() {
    // Columns 0 and 1 are the file and the name, so the quantities start at 2, each with a value
    // column followed by its unit column. The fixed indices need at least six columns. Taking the
    // titles from TableColumns keeps the help in step with the printed header.
    const std::vector<TableColumn>& columns = TableColumns();
    return columns[2].title + ", " + columns[3].title + ", " + columns[4].title + ", " + columns[5].title +
           ", ..., " + columns.back().title;
}

int Table(const std::string& command, TableArguments options) {
    const CommandUnits units(options.si ? UnitsNeed::Required : UnitsNeed::Off, command + ": --si");
    std::vector<TableRow> rows;
    const bool allRead = ForEachInput(command, InputFiles(options.files, kDocumentExtensions),
                                      [&](const std::string& file, const std::string& bytes) {
                                          // Rows are appended in the order in which the inputs are
                                          // handed over, and only for those that were.
                                          rows.push_back(ReadTableRow(file, bytes, units.Si()));
                                      });
    // Runs even when rows is empty: if no file could be read, the header row is still printed and
    // the exit status reports the failure.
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
