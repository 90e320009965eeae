// Messages name the command and the argument at fault, so that one line on stderr says what to fix. The usage
// lays every command's options out alike: the option and its value, then its help in one column.
#include "cli/options.h"

#include "cli/output.h"
#include "platform/tool_error.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace QEL::Tool {
namespace {

constexpr Option kHelpOption = {"--help", "", nullptr, "this text"};

// Walks the arguments of one command.
class ArgumentCursor {
  public:
    ArgumentCursor(const std::string& command, std::span<const std::string_view> arguments)
        : m_command(command), m_arguments(arguments) {}

    // Also consumes a "--" that ends the options.
    bool AtEnd() {
        if (!m_optionsEnded && m_position < m_arguments.size() && m_arguments[m_position] == "--") {
            m_optionsEnded = true;
            ++m_position;
        }
        return m_position >= m_arguments.size();
    }

    bool IsOption() const {
        if (m_optionsEnded || m_position >= m_arguments.size()) {
            return false;
        }
        const std::string_view argument = m_arguments[m_position];
        return argument.size() > 1 && argument.front() == '-';
    }

    // Takes the current argument when it is exactly this option.
    bool Flag(std::string_view name) {
        if (IsOption() && m_arguments[m_position] == name) {
            ++m_position;
            return true;
        }
        return false;
    }

    // Takes "--name VALUE" or "--name=VALUE"; nothing when the current argument is another one.
    std::optional<std::string_view> Value(std::string_view name) {
        if (!IsOption()) {
            return std::nullopt;
        }
        const std::string_view argument = m_arguments[m_position];
        if (argument == name) {
            if (m_position + 1 >= m_arguments.size()) {
                throw ToolError(m_command + ": option " + std::string(name) + " needs a value");
            }
            m_position += 2;
            return m_arguments[m_position - 1];
        }
        if (argument.size() > name.size() && argument.substr(0, name.size()) == name &&
            argument[name.size()] == '=') {
            ++m_position;
            return argument.substr(name.size() + 1);
        }
        return std::nullopt;
    }

    std::string_view Operand() { return m_arguments[m_position++]; }

    [[noreturn]] void RejectOption() const {
        throw ToolError(m_command + ": unknown option '" + std::string(m_arguments[m_position]) + "'");
    }

  private:
    const std::string& m_command;
    std::span<const std::string_view> m_arguments;
    std::size_t m_position = 0;
    bool m_optionsEnded = false;
};

// Takes the current argument when it is the option, and sets what it means.
bool TakeOption(ArgumentCursor& cursor, const Option& option, Arguments& arguments) {
    if (option.valueName.empty()) {
        if (!cursor.Flag(option.name)) {
            return false;
        }
        option.set(arguments, {});
        return true;
    }
    const auto value = cursor.Value(option.name);
    if (!value) {
        return false;
    }
    option.set(arguments, *value);
    return true;
}

void TakeOperand(const std::string& command, Operands operands, std::string_view operand,
                 Arguments& arguments) {
    if (operands == Operands::None) {
        throw ToolError(command + ": unexpected argument '" + std::string(operand) + "'");
    }
    if (operands == Operands::OneFile && !arguments.files.empty()) {
        throw ToolError(command + ": takes one FILE at most, got also '" + std::string(operand) + "'");
    }
    arguments.files.emplace_back(operand);
}

std::string Spelling(const Option& option) {
    return std::string(option.name) + (option.valueName.empty() ? "" : " " + std::string(option.valueName));
}

std::string OptionLines(const Usage& usage) {
    std::vector<const Option*> rows;
    for (const Option& option : usage.options) {
        rows.push_back(&option);
    }
    rows.push_back(&kHelpOption);
    std::size_t width = 0;
    for (const Option* option : rows) {
        width = std::max(width, Spelling(*option).size());
    }
    // Two blanks before the option, three between it and its help.
    const std::string indent(2 + width + 3, ' ');
    std::string out;
    for (const Option* option : rows) {
        std::string line = "  " + Spelling(*option);
        line.resize(indent.size(), ' ');
        for (const char c : option->help) {
            line += c;
            if (c == '\n') {
                line += indent;
            }
        }
        out += line + "\n";
    }
    return out;
}

std::string UsageText(const std::string& command, const Usage& usage) {
    std::string out = "Usage: qel-material " + Synopsis(command, usage) + "\n\n" +
                      std::string(usage.description) + "\n" + OptionLines(usage);
    if (!usage.notes.empty()) {
        out += "\n";
    }
    for (const std::string_view note : usage.notes) {
        out += note;
    }
    return out;
}

} // namespace

std::string Synopsis(std::string_view command, const Usage& usage) {
    std::string synopsis(command);
    for (const Option& option : usage.options) {
        synopsis += " [" + Spelling(option) + "]" + (option.repeats ? "..." : "");
    }
    switch (usage.operands) {
    case Operands::None:
        break;
    case Operands::OneFile:
        synopsis += " [FILE|-]";
        break;
    case Operands::Files:
        synopsis += " [FILE|-]...";
        break;
    }
    return synopsis;
}

std::size_t Choice(std::string_view command, std::string_view option, std::string_view value,
                   std::span<const std::string_view> words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (value == words[i]) {
            return i;
        }
    }
    std::string expected;
    for (std::size_t i = 0; i < words.size(); ++i) {
        expected += std::string(i == 0                  ? ""
                                : i + 1 == words.size() ? " or "
                                                        : ", ") +
                    "'" + std::string(words[i]) + "'";
    }
    throw ToolError(std::string(command) + ": " + std::string(option) + " '" + std::string(value) +
                    "': not " + expected);
}

bool ReadArguments(const std::string& command, const Usage& usage, std::span<const std::string_view> given,
                   Arguments& arguments) {
    ArgumentCursor cursor(command, given);
    while (!cursor.AtEnd()) {
        if (cursor.Flag(kHelpOption.name)) {
            PrintOut(UsageText(command, usage)); // help wins over whatever follows
            return false;
        }
        const bool taken = std::any_of(usage.options.begin(), usage.options.end(), [&](const Option& option) {
            return TakeOption(cursor, option, arguments);
        });
        if (taken) {
            continue;
        }
        if (cursor.IsOption()) {
            cursor.RejectOption();
        }
        TakeOperand(command, usage.operands, cursor.Operand(), arguments);
    }
    if (arguments.files.empty() && usage.operands != Operands::None) {
        arguments.files.emplace_back("-");
    }
    return true;
}

} // namespace QEL::Tool
