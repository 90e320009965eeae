// The output files of import, export and chart through the built tool: what --output and --output-dir take,
// and what they say when a file cannot be written.
#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QEL::Testing {
namespace {

TEST(OutputOptions, AnEmptyNameIsAUsageError) {
    const TemporaryDirectory directory;
    const std::string steel = ExamplePath("steel.json");
    const std::vector<ToolCase> cases = {
        {"import --output-dir ''",
         {"import", "--from", "csv", "--output-dir", ""},
         "name,density,density unit\nBrass,8500,kg/m^3\n",
         "",
         "qel-material: import: --output-dir '': no directory has an empty name\n",
         2},
        {"import --output-dir= with --force",
         {"import", "--from", "csv", "--force", "--output-dir="},
         "name\nBrass\n",
         "",
         "qel-material: import: --output-dir '': no directory has an empty name\n",
         2},
        {"export --output-dir ''",
         {"export", "--to", "fcmat", "--output-dir", "", steel},
         "",
         "",
         "qel-material: export: --output-dir '': no directory has an empty name\n",
         2},
        {"export --output ''",
         {"export", "--to", "calculix", "--output", "", steel},
         "",
         "",
         "qel-material: export: --output '': no file has an empty name\n",
         2},
        {"chart --output ''",
         {"chart", "--x", "density", "--y", "youngs-modulus", "--output", "", steel},
         "",
         "",
         "qel-material: chart: --output '': no file has an empty name\n",
         2},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
    }
    EXPECT_EQ(directory.Names(), std::vector<std::string>{});
}

// A name that starts with a dot would make a hidden file, which "dir/*" passes over; one that starts with a
// dash a file that "*" hands to a command as an option.
TEST(OutputOptions, NoFileNameStartsWithADotOrADash) {
    const TemporaryDirectory documents;
    ExpectToolRun({"import", "--from", "csv", "--output-dir", documents.Path()},
                  "name,density,density unit\n.profile,1,kg/m^3\n-rf,2,kg/m^3\n--help,3,kg/m^3\n", "",
                  "qel-material: import: 3 materials, 0 notes; into " + documents.Path() +
                      ": _profile.json, _rf.json, _-help.json\n",
                  0);
    EXPECT_EQ(documents.Names(), (std::vector<std::string>{"_-help.json", "_profile.json", "_rf.json"}));

    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    const TemporaryDirectory cards;
    std::vector<std::string> arguments = {"export", "--to", "fcmat", "--output-dir", cards.Path()};
    for (const std::string& name : documents.Names()) {
        arguments.push_back(documents.File(name));
    }
    const ToolResult exported = RunTool(arguments);
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(cards.Names(), (std::vector<std::string>{"_-help.FCMat", "_profile.FCMat", "_rf.FCMat"}));
}

} // namespace
} // namespace QEL::Testing
