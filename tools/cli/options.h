// A command's options, one table of them per command, and the one parser that reads a command's arguments
// with its table and prints its usage. An argument that begins with '-' is an option, except "-" itself
// (standard input) and everything after "--"; --help, which every command takes, ends the scan.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {

// What a command's arguments give: its FILE operands here, the rest in the struct that the command derives
// from this for its options to set.
struct Arguments {
    std::vector<std::string> files;
};

struct Option {
    std::string_view name;      // "--json"
    std::string_view valueName; // "NAME" for "--name NAME" or "--name=NAME"; empty for a flag
    // Sets what the option means in the command's arguments; a value it refuses is a ToolError.
    void (*set)(Arguments& arguments, std::string_view value);
    std::string_view help; // its lines split by '\n', without one at the end
    bool repeats = false;  // each one given counts: "..." in the synopsis
};

// The setter of a flag that sets one member of the command's arguments.
template <class CommandArguments, bool CommandArguments::*member>
void SetFlag(Arguments& arguments, std::string_view /*value*/) {
    static_cast<CommandArguments&>(arguments).*member = true;
}

// The setter of an option whose value, as given, is one member of the command's arguments.
template <class CommandArguments, std::string CommandArguments::*member>
void SetText(Arguments& arguments, std::string_view value) {
    static_cast<CommandArguments&>(arguments).*member = std::string(value);
}

// Which of the words an option's value is, by its place among them; another value is a ToolError that names
// the command and the option: "export: --to 'x': not 'calculix' or 'fcmat'".
std::size_t Choice(std::string_view command, std::string_view option, std::string_view value,
                   std::span<const std::string_view> words);

enum class Operands {
    None,    // an operand is an error
    OneFile, // at most one FILE; "-" (standard input) when none is given
    Files,   // any number of FILEs; "-" when none is given
};

// All that the parser needs of a command besides its name, and the parts of its --help around the options.
struct Usage {
    Operands operands;
    std::span<const Option> options;
    std::string_view description;            // after the "Usage:" line, ending in a line feed
    std::span<const std::string_view> notes; // after the options, one after the other
};

// "show [--json] [--si] [FILE|-]...": the command, its options in the table's order, its operands.
std::string Synopsis(std::string_view command, const Usage& usage);

// Reads the arguments after the command's name into arguments. False when --help came first: then the usage
// has been printed and the command does nothing else. An unknown option, a missing value or an operand the
// command does not take is a ToolError that names the command.
bool ReadArguments(const std::string& command, const Usage& usage, std::span<const std::string_view> given,
                   Arguments& arguments);

} // namespace QEL::Tool
