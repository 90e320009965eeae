// The commands of qel-material, one row each of the table in commands.cpp: main dispatches on it, and its
// rows make the list of commands in the tool's --help. A command is one file that defines the run function
// and the usage declared here, and its row.
#pragma once

#include "cli/options.h"
#include "platform/tool_error.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QEL::Tool {

struct Command;

// One run of a command: its row, and the arguments after its name.
struct Invocation {
    const Command& command;
    std::vector<std::string_view> arguments;
};

struct Command {
    std::string name;
    std::string_view summary; // the tool's --help wraps it
    // Prints the result on standard output and returns the exit status; a problem with the arguments or the
    // input is a ToolError.
    int (*run)(const Invocation& invocation);
    const Usage& usage; // the operands, the table of options and the help
};

// The run function of a command whose options set CommandArguments: reads them with the command's usage and
// hands them over to run, with the command's name for its messages; --help prints the usage instead.
template <class CommandArguments, int (*run)(const std::string& command, CommandArguments arguments)>
int RunWith(const Invocation& invocation) {
    CommandArguments arguments;
    if (!ReadArguments(invocation.command.name, invocation.command.usage, invocation.arguments, arguments)) {
        return kExitOk;
    }
    return run(invocation.command.name, std::move(arguments));
}

std::span<const Command> Commands();

// The tool's --help: what it does, each command's synopsis and summary, the options it takes itself.
std::string ToolUsage();

int RunShow(const Invocation& invocation);
int RunWrite(const Invocation& invocation);
int RunNormalize(const Invocation& invocation);
int RunCheck(const Invocation& invocation);
int RunTable(const Invocation& invocation);
int RunImport(const Invocation& invocation);
int RunExport(const Invocation& invocation);
int RunChart(const Invocation& invocation);

extern const Usage kShowUsage;
extern const Usage kWriteUsage;
extern const Usage kNormalizeUsage;
extern const Usage kCheckUsage;
extern const Usage kTableUsage;
extern const Usage kImportUsage;
extern const Usage kExportUsage;
extern const Usage kChartUsage;

} // namespace QEL::Tool
