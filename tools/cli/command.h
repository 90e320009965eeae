// A command of qel-material, all of it in one object: its name, what the tool's --help says of it, its usage
// (operands, options, help) and what it does. Each command defines its object in its own file under
// commands/; the command table (main/) lists them, main dispatches on it, and the tool's --help is made from
// its rows.
// The objects are built before main runs, their help texts from the tool's tables; those tables are constant
// (constexpr), so they are there first whichever file is initialised first.
#pragma once

#include "cli/options.h"
#include "platform/tool_error.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QEL::Tool {

struct Command;

// One run of a command: its object, and the arguments after its name.
struct Invocation {
    const Command& command;
    std::vector<std::string_view> arguments;
};

struct Command {
    std::string_view name;
    std::string_view verb; // what it does to documents, in the tool's --help: "Shows, writes, ... documents"
    std::string summary;   // after its synopsis in the tool's --help, which wraps it
    std::string_view findings; // when it exits with status 1 ("found something"); empty when it never does
    Usage usage;               // the operands, the table of options and the help
    // Prints the result on standard output and returns the exit status; a problem with the arguments or the
    // input is a ToolError.
    int (*run)(const Invocation& invocation);
};

// The run function of a command whose options set CommandArguments: reads them with the command's usage and
// hands them over to run, with the command's name for its messages; --help prints the usage instead.
template <class CommandArguments, int (*run)(const std::string& command, CommandArguments arguments)>
int RunWith(const Invocation& invocation) {
    const std::string name(invocation.command.name);
    CommandArguments arguments;
    if (!ReadArguments(name, invocation.command.usage, invocation.arguments, arguments)) {
        return kExitOk;
    }
    return run(name, std::move(arguments));
}

} // namespace QEL::Tool
