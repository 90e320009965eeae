// Command-line scanning shared by the subcommands: the exit statuses, the error that ends a run with a
// one-line message, and a cursor that tells options from operands.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFindings = 1; // check found something to report
inline constexpr int kExitFailure = 2;  // bad usage, or input that cannot be read

// Ends the run with status 2; main prints the message on stderr as one line.
class ToolError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Walks the arguments of one subcommand. An argument that begins with '-' is an option, except "-" itself
// (standard input) and everything after "--".
class ArgumentCursor {
  public:
    ArgumentCursor(std::string command, std::vector<std::string_view> arguments);

    const std::string& Command() const { return m_command; }
    // Also consumes a "--" that ends the options.
    bool AtEnd();
    bool IsOption() const;
    // Takes the current argument when it is exactly this option.
    bool Flag(std::string_view name);
    // Takes "--name VALUE" or "--name=VALUE"; nothing when the current argument is another one. A missing
    // value is a ToolError.
    std::optional<std::string_view> Value(std::string_view name);
    std::string_view Operand();
    [[noreturn]] void RejectOption() const;

  private:
    std::string m_command;
    std::vector<std::string_view> m_arguments;
    std::size_t m_position = 0;
    bool m_optionsEnded = false;
};

// What a command that reads documents accepts besides FILE operands and --help.
struct InputOptions {
    bool json = false;      // --json (show)
    bool si = false;        // --si (show)
    bool noUnits = false;   // --no-units (check)
    bool manyFiles = false; // more than one FILE (show, check)
};

// The arguments of show, normalize and check: FILE operands ("-" is standard input, as is none), --help
// (which ends the scan) and the options allowed. Anything else is a ToolError.
struct InputArguments {
    std::vector<std::string> files; // at least one: "-" when none is given
    bool help = false;
    bool json = false;
    bool si = false;
    bool noUnits = false;
};
InputArguments ParseInputArguments(ArgumentCursor& arguments, const InputOptions& allowed);

} // namespace QEL::Tool
