// Option and operand scanning for the subcommands. Messages name the subcommand and the argument at fault, so
// that one line on stderr says what to fix.
#include "command_line.h"

#include <utility>

namespace QEL::Tool {

// Scans one subcommand's arguments from left to right through a single position, which the methods
// that take an argument move on. ParseInputArguments calls AtEnd at the start of each round,
// because that call also steps over the "--" after which nothing counts as an option. It then
// tries the options, and takes what is left as an operand. The arguments are views, so the text
// behind them must outlive the cursor and the views it returns.
ArgumentCursor::ArgumentCursor(std::string command, std::vector<std::string_view> arguments)
    : m_command(std::move(command)), m_arguments(std::move(arguments)) {}

bool ArgumentCursor::AtEnd() {
    // Just the first "--" is consumed; once m_optionsEnded is set, a later one is an operand.
    if (!m_optionsEnded && m_position < m_arguments.size() && m_arguments[m_position] == "--") {
        m_optionsEnded = true;
        ++m_position;
    }
    return m_position >= m_arguments.size();
}

bool ArgumentCursor::IsOption() const {
    if (m_optionsEnded || m_position >= m_arguments.size()) {
        return false;
    }
    const std::string_view argument = m_arguments[m_position];
    return argument.size() > 1 && argument.front() == '-';
}

bool ArgumentCursor::Flag(std::string_view name) {
    if (IsOption() && m_arguments[m_position] == name) {
        ++m_position;
        return true;
    }
    return false;
}

std::optional<std::string_view> ArgumentCursor::Value(std::string_view name) {
    if (!IsOption()) {
        return std::nullopt;
    }
    const std::string_view argument = m_arguments[m_position];
    if (argument == name) {
        if (m_position + 1 >= m_arguments.size()) {
            throw ToolError(m_command + ": option " + std::string(name) + " needs a value");
        }
        // The next argument is the value whatever it looks like, even when it begins with '-'.
        m_position += 2;
        return m_arguments[m_position - 1];
    }
    // The '=' must follow the name directly, so "--size=3" does not match "--si". "--si=" does
    // match and gives an empty value, which differs from nullopt.
    if (argument.size() > name.size() && argument.substr(0, name.size()) == name &&
        argument[name.size()] == '=') {
        ++m_position;
        return argument.substr(name.size() + 1);
    }
    return std::nullopt;
}

// Does no bounds check: call it only after AtEnd has returned false.
std::string_view ArgumentCursor::Operand() { return m_arguments[m_position++]; }

void ArgumentCursor::RejectOption() const {
    throw ToolError(m_command + ": unknown option '" + std::string(m_arguments[m_position]) + "'");
}

InputArguments ParseInputArguments(ArgumentCursor& arguments, const InputOptions& allowed) {
    InputArguments result;
    while (!arguments.AtEnd()) {
        if (arguments.Flag("--help")) {
            result.help = true; // help wins over whatever follows
            return result;
        }
        if (allowed.json && arguments.Flag("--json")) {
            result.json = true;
        } else if (allowed.si && arguments.Flag("--si")) {
            result.si = true;
        } else if (allowed.noUnits && arguments.Flag("--no-units")) {
            result.noUnits = true;
        } else if (arguments.IsOption()) {
            // An option that the command does not allow ends here too, so "--json" is reported as
            // unknown where allowed.json is false.
            arguments.RejectOption();
        } else {
            const std::string_view operand = arguments.Operand();
            if (!result.files.empty() && !allowed.manyFiles) {
                throw ToolError(arguments.Command() + ": takes one FILE at most, got also '" +
                                std::string(operand) + "'");
            }
            result.files.emplace_back(operand);
        }
    }
    if (result.files.empty()) {
        result.files.emplace_back("-");
    }
    return result;
}

} // namespace QEL::Tool
