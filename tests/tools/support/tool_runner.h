// Runs the built qel-material as a child process with given arguments and standard input, and collects what
// it printed and how it ended. Shared by the tool's tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace QEL::Testing {

struct ToolResult {
    int status = -1;       // the exit status, when the tool exited
    int signal = 0;        // the signal that ended it, 0 when it exited
    bool timedOut = false; // killed after the time limit: the tool hung
    std::string out;
    std::string err;
};

ToolResult RunTool(const std::vector<std::string>& arguments, std::string_view input = {});

// Runs another program (by its full path) as RunTool runs the tool: one that runs the tool in turn, such as a
// shell or one that changes the user.
ToolResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      std::string_view input = {});

// The built qel-material, for a test that runs it otherwise (from a shell in another working directory).
std::string ToolPath();

// Runs the tool and expects it to exit with status after printing exactly out and err.
void ExpectToolRun(const std::vector<std::string>& arguments, std::string_view input, const std::string& out,
                   const std::string& err, int status);

// One run of the tool and all that it must give: the case record of the tool's table-driven tests.
struct ToolCase {
    std::string description;
    std::vector<std::string> arguments;
    std::string input; // standard input
    std::string out;
    std::string err;
    int status;
};
void ExpectToolCase(const ToolCase& c);

// A path as it stands inside a JSON string: Windows' separators are backslashes, which JSON escapes.
inline std::string InJsonString(const std::string& path) {
    std::string escaped;
    for (const char c : path) {
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    return escaped;
}

// A fresh directory for a test's files, removed with all it holds. Paths are UTF-8, on Windows too.
class TemporaryDirectory {
  public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& Path() const { return m_path; }
    // The path of a file in it, which need not exist yet.
    std::string File(std::string_view name) const;
    // The names of what it holds, sorted: all that a command left there, temporary files too.
    std::vector<std::string> Names() const;

  private:
    std::string m_path;
};

void WriteFile(const std::string& path, std::string_view bytes);

// The directory of the example documents, and the text of one of them.
std::string ExamplesDir();
std::string ExamplePath(std::string_view name);
std::string ReadFile(const std::string& path);

// The SI values that show --json --si gives of a document, in type order: what round trips compare.
std::vector<double> ShownSiValues(const std::string& document);

// The project version that --version reports.
std::string ProjectVersion();

// A qel-material built without UDUNITS-2 (as on Windows) reads no units: what it says of them differs, so the
// tests of that skip there.
inline constexpr bool kToolReadsUnits = QEL_TOOL_UNITS;
// What write and check say once on stderr where the tool reads no units; nothing where it does.
inline std::string UnitsNotChecked(const std::string& command) {
    return kToolReadsUnits ? ""
                           : "qel-material: " + command +
                                 ": units not checked: this qel-material was built without UDUNITS-2\n";
}
#define QEL_SKIP_UNLESS_TOOL_READS_UNITS()                                                                   \
    do {                                                                                                     \
        if (!::QEL::Testing::kToolReadsUnits) {                                                              \
            GTEST_SKIP() << "qel-material is built without UDUNITS-2 here, so it reads no units";            \
        }                                                                                                    \
    } while (false)

// A qel-material built without libyaml (as on Windows) refuses FreeCAD 1.x cards: the tests of those skip
// there.
inline constexpr bool kToolReadsYaml = QEL_TOOL_YAML;
#define QEL_SKIP_UNLESS_TOOL_READS_YAML()                                                                    \
    do {                                                                                                     \
        if (!::QEL::Testing::kToolReadsYaml) {                                                               \
            GTEST_SKIP() << "this qel-material was built without YAML cards (libyaml)";                      \
        }                                                                                                    \
    } while (false)

} // namespace QEL::Testing
