// Windows' device names as an output file: NUL is written where it is, as cmd's > writes it, not replaced
// through a temporary file and a rename (which the system refuses). Built for Windows alone, in-process,
// since the commands that take --output need units, which the Windows build has not. CON takes the same path,
// but Wine without a console opens no CON at all, as > could not either.
#include "cli/output_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace QEL::Tool {
namespace {

TEST(WindowsDevices, NulIsWrittenWhereItIs) {
    for (const std::string name : {"NUL", "nul", ".\\NUL"}) {
        const FileWrite write = WriteOutputFile(name, "a deck");
        EXPECT_EQ(write.outcome, WriteOutcome::Written) << name << ": " << write.problem;
    }
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file is left: " << entry.path();
    }
}

} // namespace
} // namespace QEL::Tool
