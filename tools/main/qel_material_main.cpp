// qel-material: the entry point. Picks the subcommand, answers --help and --version, and turns every failure
// into one line on stderr and exit status 2.
#include "cli/output.h"
#include "formats/yaml_events.h"
#include "main/command_table.h"
#include "platform/binary_streams.h"
#include "platform/system_text.h"
#include "platform/tool_error.h"
#include "units/units_build.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Expects the arguments without the program's name, since the first is taken as the command. Bad
// usage leaves as a ToolError, which main turns into the failure status.
int Dispatch(const std::vector<std::string>& argv) {
    using namespace QEL::Tool;
    if (argv.empty()) {
        throw ToolError("missing command; try 'qel-material --help'");
    }
    const std::string_view name = argv.front();
    if (name == "--help") {
        PrintOut(ToolUsage());
        return kExitOk;
    }
    if (name == "--version") {
        // The literals around the version macro are joined at compile time, so the macro must
        // itself expand to a string literal.
        PrintOut("qel-material " QEL_MATERIAL_VERSION "\n" +
                 std::string(kBuiltWithUnits ? "" : kVersionWithoutUnits) +
                 std::string(kBuiltWithYaml ? "" : kVersionWithoutYaml));
        return kExitOk;
    }
    const std::span<const Command* const> commands = Commands();
    const auto command =
        std::find_if(commands.begin(), commands.end(), [&](const Command* row) { return row->name == name; });
    if (command != commands.end()) {
        // The command gets its own row and views of the arguments after its name. The views point
        // into argv, which outlives the call.
        return (*command)->run({**command, std::vector<std::string_view>(argv.begin() + 1, argv.end())});
    }
    // A lone "-" fails the size test and is reported as an unknown command, not as an option.
    if (name.size() > 1 && name.front() == '-') {
        throw ToolError("unknown option '" + std::string(name) + "'; try 'qel-material --help'");
    }
    throw ToolError("unknown command '" + std::string(name) + "'; try 'qel-material --help'");
}

void ReportFailure(const char* message) { QEL::Tool::PrintDiagnostic(message); }

} // namespace

int main(int argc, char** argv) {
    QEL::Tool::UseBinaryStandardStreams();
    try {
        const int status = Dispatch(QEL::Tool::Utf8Arguments(argc, argv));
        // Called inside the try and before the return, so that an exception from it replaces the
        // command's status with the failure status.
        QEL::Tool::FinishOutput();
        return status;
    } catch (const QEL::Tool::ToolError& error) {
        ReportFailure(error.what());
    } catch (const std::bad_alloc&) {
        // This handler must precede the one for std::exception, its base class, which would
        // otherwise catch it first.
        ReportFailure("out of memory");
    } catch (const std::exception& error) {
        ReportFailure(error.what());
    }
    return QEL::Tool::kExitFailure;
}
