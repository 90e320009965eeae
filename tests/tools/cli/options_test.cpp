// The option parser with a command's usage: how many FILEs the operand count lets through and how the
// synopsis shows them, so that a command of any count needs no change here; and that a setter's bare refusal
// reaches the user with the command, the option and the value.
#include "cli/options.h"
#include "platform/tool_error.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {
namespace {

struct TestArguments : Arguments {
    std::string level;
};

void SetLevel(Arguments& arguments, std::string_view value) {
    constexpr std::string_view kLevels[] = {"low", "high"};
    static_cast<TestArguments&>(arguments).level = kLevels[Choice(value, kLevels)];
}

void Refuse(Arguments& /*arguments*/, std::string_view /*value*/) { throw ToolError("not wanted here"); }

const Option kOptions[] = {
    {"--level", "LEVEL", SetLevel, "low or high"},
    {"--never", "X", Refuse, "refused whatever it is"},
};

// The arguments' FILEs, or the message of the ToolError.
std::vector<std::string> Read(OperandCount operands, std::vector<std::string_view> given) {
    const Usage usage = {operands, kOptions, "", ""};
    TestArguments arguments;
    try {
        ReadArguments("cmd", usage, given, arguments);
    } catch (const ToolError& error) {
        return {error.what()};
    }
    return arguments.files;
}

TEST(CommandOptions, OperandCountsLimitTheFiles) {
    struct OperandCase {
        std::string description;
        OperandCount operands;
        std::vector<std::string_view> given;
        std::vector<std::string> read; // the FILEs, or the error's message
    };
    const std::vector<OperandCase> cases = {
        {"none taken, none given", kNoFile, {}, {}},
        {"none taken, one given", kNoFile, {"a"}, {"cmd: unexpected argument 'a'"}},
        {"at most one, none given: standard input", kOneFile, {}, {"-"}},
        {"at most one, one given", kOneFile, {"a"}, {"a"}},
        {"at most one, two given", kOneFile, {"a", "b"}, {"cmd: takes one FILE at most, got also 'b'"}},
        {"any number, none given: standard input", kFiles, {}, {"-"}},
        {"any number, three given", kFiles, {"a", "-", "c"}, {"a", "-", "c"}},
        {"exactly two", {2, 2}, {"a", "b"}, {"a", "b"}},
        {"exactly two, one given", {2, 2}, {"a"}, {"cmd: needs 2 FILEs, got 1"}},
        {"exactly two, three given", {2, 2}, {"a", "b", "c"}, {"cmd: takes 2 FILEs at most, got also 'c'"}},
        {"one or more, none given: no standard input then", {1, kAnyCount}, {}, {"cmd: needs 1 FILE, got 0"}},
        {"options between the FILEs", {2, 2}, {"a", "--level", "low", "b"}, {"a", "b"}},
    };
    for (const OperandCase& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(Read(c.operands, c.given), c.read);
    }
}

TEST(CommandOptions, SynopsisShowsTheOperandCount) {
    struct SynopsisCase {
        OperandCount operands;
        std::string synopsis;
    };
    const std::vector<SynopsisCase> cases = {
        {kNoFile, "cmd [--level LEVEL] [--never X]"},
        {kOneFile, "cmd [--level LEVEL] [--never X] [FILE|-]"},
        {kFiles, "cmd [--level LEVEL] [--never X] [FILE|-]..."},
        {{2, 2}, "cmd [--level LEVEL] [--never X] FILE FILE"},
        {{1, 3}, "cmd [--level LEVEL] [--never X] FILE [FILE|-] [FILE|-]"},
        {{1, kAnyCount}, "cmd [--level LEVEL] [--never X] FILE [FILE|-]..."},
    };
    for (const SynopsisCase& c : cases) {
        EXPECT_EQ(Synopsis("cmd", {c.operands, kOptions, "", ""}), c.synopsis);
    }
}

// An option the command cannot do without stands in the synopsis without brackets, and the parser refuses
// arguments that lack it, after every other argument has been read (so --help anywhere still wins).
TEST(CommandOptions, ANeededOptionIsShownAndAskedFor) {
    const Option options[] = {
        {"--level", "LEVEL", SetLevel, "low or high", false, true},
        {"--never", "X", Refuse, "refused whatever it is"},
    };
    const Usage usage = {kFiles, options, "", ""};
    EXPECT_EQ(Synopsis("cmd", usage), "cmd --level LEVEL [--never X] [FILE|-]...");
    const auto read = [&](std::vector<std::string_view> given) {
        TestArguments arguments;
        try {
            ReadArguments("cmd", usage, given, arguments);
        } catch (const ToolError& error) {
            return std::string(error.what());
        }
        return arguments.level;
    };
    EXPECT_EQ(read({"a"}), "cmd: --level LEVEL is needed");
    EXPECT_EQ(read({"a", "--level", "high"}), "high");
    EXPECT_EQ(read({"a", "--never", "x"}), "cmd: --never 'x': not wanted here");
    EXPECT_EQ(read({"a", "--help"}), "");
}

TEST(CommandOptions, RefusedValuesAreNamedByTheParser) {
    EXPECT_EQ(Read(kFiles, {"--level", "mid"}),
              std::vector<std::string>{"cmd: --level 'mid': not 'low' or 'high'"});
    EXPECT_EQ(Read(kFiles, {"--level=", "a"}),
              std::vector<std::string>{"cmd: --level '': not 'low' or 'high'"});
    EXPECT_EQ(Read(kFiles, {"--never=x"}), std::vector<std::string>{"cmd: --never 'x': not wanted here"});
}

} // namespace
} // namespace QEL::Tool
