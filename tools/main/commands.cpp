// The command table, and the tool's --help made from its rows.
#include "cli/commands.h"

#include <cstddef>

namespace QEL::Tool {
namespace {

// The fields are given by position: name, summary, the function to run, usage text. The order of
// the rows is the order in which ToolUsage prints them.
const Command kCommands[] = {
    {"show", "print the name, every stored property (--si: also in SI units) and the change key", RunShow,
     kShowUsage},
    {"write",
     "print the document of a material given on the command line; warn about units that do not fit their "
     "quantity (--strict: refuse)",
     RunWrite, kWriteUsage},
    {"normalize", "print the document as the module writes what it read", RunNormalize, kNormalizeUsage},
    {"check",
     "report what the reader passes over or defaults, and units and values that do not fit their quantity; "
     "exit status 1 if anything",
     RunCheck, kCheckUsage},
    {"table", "one row per document: name, values and units of types 0 to 7", RunTable, kTableUsage},
    {"import", "documents of the materials in FreeCAD material cards and in CSV as table --csv writes it",
     RunImport, kImportUsage},
    {"export", "a CalculiX deck's material blocks in a consistent unit system, or FreeCAD material cards",
     RunExport, kExportUsage},
    {"chart",
     "an SVG chart of one property against another, each document a labelled marker, with guide lines of "
     "equal performance; exit status 1 if any document is left out",
     RunChart, kChartUsage},
};

// Broken into lines by hand, since only the summaries pass through WrappedSummary. It ends right
// after the heading, so the first command's row follows directly.
constexpr std::string_view kAbout =
    "Usage: qel-material COMMAND [OPTIONS] [ARGUMENTS]\n"
    "\n"
    "Shows, writes, normalises, checks, tabulates, imports, exports and charts physical-material extension\n"
    "data documents: the JSON text that a carrier of the QEL physical-material module holds.\n"
    "\n"
    "Commands:\n";

// Opens with a line break because the last command's row has already ended its own line; this one
// makes the blank line between them.
constexpr std::string_view kAfterCommands =
    "\n"
    "FILE defaults to standard input, as does \"-\". A document ends at its first NUL byte. Units are read "
    "with\n"
    "the UDUNITS-2 database, or the one that UDUNITS2_XML_PATH names.\n"
    "\n"
    "Options:\n"
    "  --help      this text; 'qel-material COMMAND --help' describes a command\n"
    "  --version   the version\n"
    "\n"
    "Exit status: 0 success, 1 check found something, import has notes or chart left a document out, 2 bad\n"
    "usage or unreadable input (with several files the others are still done; export and chart then write\n"
    "nothing).\n";

// Where a command's summary starts, after its synopsis (or below it, when the synopsis is longer), and the
// width its lines are wrapped to.
constexpr std::size_t kSummaryColumn = 27;
// With the summary starting at column 27, this leaves 101 - 27 = 74 columns for its words.
constexpr std::size_t kLineWidth = 101;

// The words of the text in lines of at most kLineWidth columns from kSummaryColumn on.
std::string WrappedSummary(std::string_view text) {
    const std::string indent(kSummaryColumn, ' ');
    std::size_t column = kSummaryColumn;
    std::string out;
    // Takes one word off the front in each pass. Without a further space, find gives npos, substr
    // then yields the whole rest, and the emptied text ends the loop.
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        // A word is moved down only if the line already holds one, so a word longer than 74
        // columns runs over the edge instead of leaving an empty line. The 1 is the space before
        // it: at column 95 a word of 5 still fits (101), one of 6 does not (102).
        if (column > kSummaryColumn && column + 1 + word.size() > kLineWidth) {
            out += "\n" + indent;
            column = kSummaryColumn;
        } else if (column > kSummaryColumn) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
    }
    return out + "\n";
}

} // namespace

std::span<const Command> Commands() { return kCommands; }

std::string ToolUsage() {
    std::string out(kAbout);
    for (const Command& command : kCommands) {
        std::string line = "  " + Synopsis(command.name, command.usage);
        // The 2 keeps at least two spaces between synopsis and summary: a line of 25 characters,
        // indent included, still shares its line with the summary, one of 26 does not.
        if (line.size() + 2 > kSummaryColumn) {
            line += "\n";
            line.append(kSummaryColumn, ' ');
        } else {
            // Padding to exactly this column matters, because WrappedSummary counts from there
            // without seeing the line.
            line.resize(kSummaryColumn, ' ');
        }
        out += line + WrappedSummary(command.summary);
    }
    return out + std::string(kAfterCommands);
}

} // namespace QEL::Tool
