// The command table, and the tool's --help made from its rows.
#include "main/command_table.h"

#include "text/columns.h"
#include "text/word_list.h"
#include "units/units.h"

#include <cstddef>
#include <string>
#include <vector>

namespace QEL::Tool {

// Each defined in its file under commands/; a new command is declared here and given its row below.
extern const Command kShow;
// The table below holds the addresses of these objects, not copies, so none of them has to be
// initialised before it. A const at namespace scope has internal linkage by default, so each
// definition must also be extern or see such a declaration, or the link fails.
extern const Command kWrite;
extern const Command kNormalize;
extern const Command kCheck;
extern const Command kTable;
extern const Command kImport;
extern const Command kExport;
extern const Command kChart;

namespace {

// In the order of the tool's --help.
const Command* const kCommands[] = {
    &kShow, &kWrite, &kNormalize, &kCheck, &kTable, &kImport, &kExport, &kChart,
};

// The widest synopsis that its summary still follows on the same line.
constexpr std::size_t kSynopsisWidth = 23;

// The verbs come from the rows in table order, so a new row enters the opening sentence without an
// edit here.
std::string About() {
    std::vector<std::string> verbs;
    for (const Command* command : kCommands) {
        verbs.emplace_back(command->verb);
    }
    // The usage line and the blank line after it stay outside WrappedText, so only the sentence
    // that follows is broken to the line width.
    return "Usage: qel-material COMMAND [OPTIONS] [ARGUMENTS]\n\n" +
           WrappedText("qel-material " + WordList(verbs, " and ") +
                           " physical-material extension data documents: the JSON text that a carrier of the "
                           "QEL physical-material module holds.",
                       kHelpLineWidth);
}

std::string CommandLines() {
    CellRows rows;
    for (const Command* command : kCommands) {
        rows.push_back({Synopsis(command->name, command->usage), std::string(command->summary)});
    }
    return AlignedColumns(rows, {.indent = 2, .widest = kSynopsisWidth, .lineWidth = kHelpLineWidth});
}

std::string ExitStatus() {
    std::vector<std::string> findings;
    for (const Command* command : kCommands) {
        // A row with empty findings has nothing to say about status 1 and is left out; otherwise
        // its bare name would stand in the list. A name "a" with findings "b" contributes "a b".
        if (!command->findings.empty()) {
            findings.push_back(std::string(command->name) + " " + std::string(command->findings));
        }
    }
    return WrappedText("Exit status: 0 success, 1 " + WordList(findings, " or ") +
                           ", 2 bad usage or unreadable input (with several files the others are still done, "
                           "unless a command's help says that it then writes nothing).",
                       kHelpLineWidth);
}

} // namespace

// The span views a static array, so it and the pointers in it, none of them null, stay valid for
// the whole run.
std::span<const Command* const> Commands() { return kCommands; }

std::string ToolUsage() {
    return About() + "\nCommands:\n" + CommandLines() + "\n" +
           WrappedText(
               "FILE defaults to standard input, as does \"-\". Where a command takes several files, a "
               "folder stands for those in it that the command reads (.json documents; for import .FCMat "
               "cards and .csv tables), at any depth and in byte order of their paths. A document ends at "
               "its first NUL byte. "
               "Units are read with the UDUNITS-2 database, or the one that " +
                   std::string(kUnitDatabaseVariable) + " names.",
               kHelpLineWidth) +
           "\nOptions:\n" +
           AlignedColumns({{"--help", "this text; 'qel-material COMMAND --help' describes a command"},
                           {"--version", "the version"}},
                          {.indent = 2, .gap = 3, .lineWidth = kHelpLineWidth}) +
           "\n" + ExitStatus();
}

} // namespace QEL::Tool
