// A command's options, one table of them per command, and the one parser that reads a command's arguments
// with its table and prints its usage. An argument that begins with '-' is an option, except "-" itself
// (standard input) and everything after "--"; --help, which every command takes, ends the scan.
#pragma once

#include <cstddef>
#include <limits>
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
    std::string_view name; // "--json"
    std::string valueName; // "NAME" for "--name NAME" or "--name=NAME"; empty for a flag
    // Sets what the option means in the command's arguments. A value it refuses is a ToolError that says
    // only why ("not a quantity"): the parser adds the command, the option and the value.
    void (*set)(Arguments& arguments, std::string_view value);
    std::string help;     // one paragraph, wrapped in the usage; a line feed in it starts a new line
    bool repeats = false; // each one given counts: "..." in the synopsis
    bool needed = false;  // the command does nothing without it: no brackets in the synopsis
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

// "calculix|fcmat": the value name of an option whose value is one of the words.
std::string Choices(std::span<const std::string_view> words);

// Which of the words an option's value is, by its place among them; another value is a setter's ToolError:
// "not 'calculix' or 'fcmat'".
std::size_t Choice(std::string_view value, std::span<const std::string_view> words);

// How many FILE operands a command takes: from min to max. Where none is given and min is 0, the one is "-"
// (standard input).
struct OperandCount {
    std::size_t min = 0;
    std::size_t max = 0;
};
inline constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();
inline constexpr OperandCount kNoFile = {0, 0};
inline constexpr OperandCount kOneFile = {0, 1};
inline constexpr OperandCount kFiles = {0, kAnyCount};

// The width of a help's lines, which the usage's paragraphs and options are wrapped to.
inline constexpr std::size_t kHelpLineWidth = 101;

// All that the parser needs of a command besides its name, and the parts of its --help around the options.
struct Usage {
    OperandCount operands;
    std::span<const Option> options;
    std::string description; // after the "Usage:" line: paragraphs, wrapped, their line feeds kept
    std::string notes;       // after the options, as it stands (examples, exit statuses); may be empty
};

// "show [--json] [--si] [FILE|-]...": the command, its options in the table's order, its operands.
std::string Synopsis(std::string_view command, const Usage& usage);

// The command's --help: its synopsis, description, options and notes.
std::string UsageText(std::string_view command, const Usage& usage);

// Reads the arguments after the command's name into arguments. False when --help came first: then the usage
// has been printed and the command does nothing else. An unknown option, a missing or refused value, a needed
// option not given, or operands the command does not take are a ToolError that names the command.
bool ReadArguments(const std::string& command, const Usage& usage, std::span<const std::string_view> given,
                   Arguments& arguments);

} // namespace QEL::Tool
