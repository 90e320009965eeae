// Messages name the command and the argument at fault, so that one line on stderr says what to fix. The usage
// lays every command's options out alike: the option and its value, then its help in one column.
#include "cli/options.h"

#include "cli/output.h"
#include "cli/output_files.h"
#include "platform/tool_error.h"
#include "text/columns.h"
#include "text/counted.h"
#include "text/word_list.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace QEL::Tool {
namespace {

// It has no setter: ReadArguments matches it with Flag before trying the command's table, and it
// must not reach TakeOption, which would call the null pointer.
const Option kHelpOption = {"--help", "", nullptr, "this text"};

// Walks the arguments of one command.
class ArgumentCursor {
  public:
    ArgumentCursor(const std::string& command, std::span<const std::string_view> arguments)
        : m_command(command), m_arguments(arguments) {}

    // Also consumes a "--" that ends the options.
    bool AtEnd() {
        // Only the first "--" is consumed; after "-- -- -x" the operands are "--" and "-x". AtEnd
        // has to run before IsOption looks at an argument, or the "--" itself would count as an
        // option.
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
        // The size test leaves a lone "-" as an operand, while "-5" counts as an option.
        return argument.size() > 1 && argument.front() == '-';
    }

    // Takes the current argument when it is exactly this option.
    bool Flag(std::string_view name) {
        // The match is exact, so a flag given as "--json=x" is not taken here and ends as an
        // unknown option.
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
            // The next argument is the value whatever it looks like: "--name --help" gives the
            // value "--help" and prints no usage.
            if (m_position + 1 >= m_arguments.size()) {
                throw ToolError(m_command + ": option " + std::string(name) + " needs a value");
            }
            m_position += 2;
            return m_arguments[m_position - 1];
        }
        // The size test keeps the index of the '=' in range, and the '=' keeps "--names=x" from
        // passing for "--name". "--name=" gives an empty value, which goes to the setter like any
        // other.
        if (argument.size() > name.size() && argument.substr(0, name.size()) == name &&
            argument[name.size()] == '=') {
            ++m_position;
            return argument.substr(name.size() + 1);
        }
        return std::nullopt;
    }

    // Reads without a bounds check, so AtEnd must have returned false just before.
    std::string_view Operand() { return m_arguments[m_position++]; }

    [[noreturn]] void RejectOption() const {
        throw ToolError(m_command + ": unknown option '" + std::string(m_arguments[m_position]) + "'");
    }

  private:
    // A reference, as the arguments are a view: both must outlive the cursor, and the values it
    // returns point into the caller's text.
    const std::string& m_command;
    std::span<const std::string_view> m_arguments;
    std::size_t m_position = 0;
    bool m_optionsEnded = false;
};

// Takes the current argument when it is the option, and sets what it means; a value the setter refuses is
// named with the command and the option.
bool TakeOption(const std::string& command, ArgumentCursor& cursor, const Option& option,
                Arguments& arguments) {
    if (option.valueName.empty()) {
        if (!cursor.Flag(option.name)) {
            return false;
        }
        // Outside the try below, so an error from a flag's setter passes on without the command
        // and option in front.
        option.set(arguments, {});
        return true;
    }
    const auto value = cursor.Value(option.name);
    if (!value) {
        return false;
    }
    // The cursor is already past the value here, so the message is built from the value kept
    // above. Only a ToolError gets the prefix; other exceptions pass through unchanged.
    try {
        option.set(arguments, *value);
    } catch (const ToolError& refused) {
        throw ToolError(command + ": " + std::string(option.name) + " '" + std::string(*value) +
                        "': " + refused.what());
    }
    return true;
}

void TakeOperand(const std::string& command, OperandCount operands, std::string_view operand,
                 Arguments& arguments) {
    if (operands.max == 0) {
        throw ToolError(command + ": unexpected argument '" + std::string(operand) + "'");
    }
    // With kAnyCount the size never gets this far, so there is no limit. Equality is enough
    // because files grows by one operand at a time.
    if (arguments.files.size() == operands.max) {
        throw ToolError(command + ": takes " +
                        (operands.max == 1 ? std::string("one FILE") : Counted(operands.max, "FILE")) +
                        " at most, got also '" + std::string(operand) + "'");
    }
    arguments.files.emplace_back(operand);
}

std::string Spelling(const Option& option) {
    return std::string(option.name) + (option.valueName.empty() ? "" : " " + option.valueName);
}

std::string OptionLines(const Usage& usage) {
    CellRows rows;
    for (const Option& option : usage.options) {
        rows.push_back({Spelling(option), option.help});
    }
    // Added here because the commands' tables need not list --help; it comes last.
    rows.push_back({Spelling(kHelpOption), kHelpOption.help});
    return AlignedColumns(rows, {.indent = 2, .gap = 3, .lineWidth = kHelpLineWidth});
}

} // namespace

std::string Synopsis(std::string_view command, const Usage& usage) {
    std::string synopsis(command);
    for (const Option& option : usage.options) {
        synopsis += (option.needed ? " " + Spelling(option) : " [" + Spelling(option) + "]") +
                    (option.repeats ? "..." : "");
    }
    const OperandCount operands = usage.operands;
    for (std::size_t i = 0; i < operands.min; ++i) {
        synopsis += " FILE";
    }
    // Tested first, since the loop below would otherwise run up to the largest size_t. A minimum
    // of 1 without a maximum gives " FILE [FILE|-]...".
    if (operands.max == kAnyCount) {
        synopsis += " [FILE|-]...";
    } else {
        for (std::size_t i = operands.min; i < operands.max; ++i) {
            synopsis += " [FILE|-]";
        }
    }
    return synopsis;
}

std::string UsageText(std::string_view command, const Usage& usage) {
    std::string out = "Usage: qel-material " + Synopsis(command, usage) + "\n\n" +
                      WrappedText(usage.description, kHelpLineWidth) + "\n" + OptionLines(usage);
    // The notes keep their own line breaks, unlike the wrapped description; without notes the
    // blank line is left out too.
    if (!usage.notes.empty()) {
        out += "\n" + usage.notes;
    }
    return out;
}

std::string Choices(std::span<const std::string_view> words) {
    std::string choices;
    for (const std::string_view word : words) {
        choices += (choices.empty() ? "" : "|") + std::string(word);
    }
    return choices;
}

std::size_t Choice(std::string_view value, std::span<const std::string_view> words) {
    std::vector<std::string> quoted;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (value == words[i]) {
            return i;
        }
        // The list is complete only when no word matched, which is the only case that uses it. The
        // comparison is case-sensitive.
        quoted.push_back("'" + std::string(words[i]) + "'");
    }
    throw ToolError("not " + WordList(quoted, " or "));
}

bool ReadArguments(const std::string& command, const Usage& usage, std::span<const std::string_view> given,
                   Arguments& arguments) {
    ArgumentCursor cursor(command, given);
    // Runs parallel to usage.options: the same index stands for the same option in both.
    std::vector<bool> seen(usage.options.size());
    while (!cursor.AtEnd()) {
        // Tried before the table, but only as the scan reaches it: an unknown option further left
        // is reported first, and setters of earlier options have already run.
        if (cursor.Flag(kHelpOption.name)) {
            PrintOut(UsageText(command, usage)); // help wins over whatever follows
            return false;
        }
        // The predicate does the work: TakeOption leaves the cursor in place when the option does
        // not match, and find_if stops at the first that does, so each pass takes one option. A
        // repeated option calls its setter again, so with SetText the last value stays.
        const auto taken =
            std::find_if(usage.options.begin(), usage.options.end(), [&](const Option& option) {
                return TakeOption(command, cursor, option, arguments);
            });
        if (taken != usage.options.end()) {
            seen[static_cast<std::size_t>(taken - usage.options.begin())] = true;
            continue;
        }
        // What starts like an option but matched no row is refused here, before it could be taken
        // for a file name.
        if (cursor.IsOption()) {
            cursor.RejectOption();
        }
        TakeOperand(command, usage.operands, cursor.Operand(), arguments);
    }
    const OperandCount operands = usage.operands;
    // Checked after the scan, so that --help works without the operands and options that the
    // command needs.
    if (arguments.files.size() < operands.min) {
        throw ToolError(command + ": needs " + Counted(operands.min, "FILE") + ", got " +
                        std::to_string(arguments.files.size()));
    }
    for (std::size_t i = 0; i < usage.options.size(); ++i) {
        if (usage.options[i].needed && !seen[i]) {
            throw ToolError(command + ": " + Spelling(usage.options[i]) + " is needed");
        }
    }
    // Reached with no files only when the minimum is 0. A command that takes no FILE keeps an
    // empty list, so standard input is not implied for it.
    if (arguments.files.empty() && operands.max > 0) {
        arguments.files.emplace_back("-");
    }
    return true;
}

} // namespace QEL::Tool
