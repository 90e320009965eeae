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

} // namespace
} // namespace QEL::Testing
