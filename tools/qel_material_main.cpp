// qel-material: the entry point. Picks the subcommand, answers --help and --version, and turns every failure
// into one line on stderr and exit status 2.
#include "binary_streams.h"
#include "commands.h"
#include "diagnostics.h"
#include "system_text.h"
#include "text_output.h"
#include "units_build.h"

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Printed by Dispatch for --help alone. The command list is plain text that nothing ties to the
// comparisons in Dispatch, so a command added there has to be added here too.
constexpr std::string_view kUsage =
    "Usage: qel-material COMMAND [OPTIONS] [ARGUMENTS]\n"
    "\n"
    "Shows, writes, normalises, checks and tabulates physical-material extension data documents: the JSON\n"
    "text that a carrier of the QEL physical-material module holds.\n"
    "\n"
    "Commands:\n"
    "  show [--json] [--si] [FILE|-]...\n"
    "                           print the name, every stored property (--si: also in SI units) and the\n"
    "                           change key\n"
    "  write [--strict] [--name NAME] [--property TYPE=VALUE[:UNIT]]...\n"
    "                           print the document of a material given on the command line; warn about\n"
    "                           units that do not fit their quantity (--strict: refuse)\n"
    "  normalize [FILE|-]       print the document as the module writes what it read\n"
    "  check [--no-units] [FILE|-]...\n"
    "                           report what the reader passes over or defaults, and units and values that\n"
    "                           do not fit their quantity; exit status 1 if anything\n"
    "  table [--csv] [--si] [FILE|-]...\n"
    "                           one row per document: name, values and units of types 0 to 7\n"
    "  import [--from fcmat|csv] [--separator ,|;] [--output-dir DIR] [--force] [FILE|-]...\n"
    "                           documents of the materials in FreeCAD cards and CSV\n"
    "  export --to calculix|fcmat [--units SYSTEM] [--output FILE | --output-dir DIR] [--force] [FILE|-]...\n"
    "                           a CalculiX deck's material blocks in a unit system, or FreeCAD cards\n"
    "\n"
    "FILE defaults to standard input, as does \"-\". A document ends at its first NUL byte. Units are read "
    "with\n"
    "the UDUNITS-2 database, or the one that UDUNITS2_XML_PATH names.\n"
    "\n"
    "Options:\n"
    "  --help      this text; 'qel-material COMMAND --help' describes a command\n"
    "  --version   the version\n"
    "\n"
    "Exit status: 0 success, 1 check found something, 2 bad usage or unreadable input (with several files "
    "the\n"
    "others are still done).\n";

// Takes the arguments without the program's name and returns the exit status. A missing or unknown
// command is thrown as ToolError, so that main stays the one place that prints failures.
int Dispatch(const std::vector<std::string>& argv) {
    using namespace QEL::Tool;
    // Has to come first, since front() and begin() + 1 below need at least one element.
    if (argv.empty()) {
        throw ToolError("missing command; try 'qel-material --help'");
    }
    const std::string_view command = argv.front();
    if (command == "--help") {
        PrintOut(kUsage);
        return kExitOk;
    }
    if (command == "--version") {
        // The literals around QEL_MATERIAL_VERSION join at compile time, so the macro must be a
        // string literal. The std::string on the right is what makes + a concatenation.
        PrintOut("qel-material " QEL_MATERIAL_VERSION "\n" +
                 std::string(kBuiltWithUnits ? "" : kVersionWithoutUnits));
        return kExitOk;
    }
    // The cursor receives views into argv's strings, which main's temporary vector keeps alive
    // until Dispatch returns. For "show --json a.json" it gets the command "show" and the two
    // arguments after it.
    ArgumentCursor arguments(std::string(command),
                             std::vector<std::string_view>(argv.begin() + 1, argv.end()));
    if (command == "show") {
        return RunShow(arguments);
    }
    if (command == "write") {
        return RunWrite(arguments);
    }
    if (command == "normalize") {
        return RunNormalize(arguments);
    }
    if (command == "check") {
        return RunCheck(arguments);
    }
    if (command == "table") {
        return RunTable(arguments);
    }
    if (command == "import") {
        return RunImport(arguments);
    }
    if (command == "export") {
        return RunExport(arguments);
    }
    // A lone "-" has size 1 and is therefore reported as an unknown command, not as an option.
    if (command.size() > 1 && command.front() == '-') {
        throw ToolError("unknown option '" + std::string(command) + "'; try 'qel-material --help'");
    }
    throw ToolError("unknown command '" + std::string(command) + "'; try 'qel-material --help'");
}

void ReportFailure(const char* message) { QEL::Tool::PrintDiagnostic(message); }

} // namespace

int main(int argc, char** argv) {
    // Comes before Dispatch so that the streams are set up before a command reads or writes its
    // first byte.
    QEL::Tool::UseBinaryStandardStreams();
    try {
        // The status is held back until FinishOutput has returned: if that throws, a handler below
        // takes over and the run ends with 2, even where the command itself had succeeded.
        const int status = Dispatch(QEL::Tool::Utf8Arguments(argc, argv));
        QEL::Tool::FinishOutput();
        return status;
    } catch (const QEL::Tool::ToolError& error) {
        ReportFailure(error.what());
    } catch (const std::bad_alloc&) {
        // A fixed text, since what() of bad_alloc differs between standard libraries. This handler
        // must stand before the one for std::exception, its base class, which would otherwise
        // catch it.
        ReportFailure("out of memory");
    } catch (const std::exception& error) {
        ReportFailure(error.what());
    }
    // Reached only through one of the handlers, so every reported exception gives the same status.
    return QEL::Tool::kExitFailure;
}
