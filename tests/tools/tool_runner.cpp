// Child-process runner for the tool's tests: standard input, output and error go through files in a private
// directory, so that no pipe can fill up and block either side, and a time limit turns a hang into a failure.
#include "tool_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

// Runs the tool once per call and gathers its exit status or signal, its output and error text,
// and whether it ran out of time. RunTool makes a fresh directory, writes the input there, starts
// the child with its standard streams opened on files in it, polls until the child ends or the
// deadline passes, and only then reads the output files back. The other public functions hand the
// tests the examples' paths, the project version and whole files as strings.
extern char** environ;

namespace QEL::Testing {
namespace {

// Generous: the sanitizer builds are slow, and only a hang should reach it.
constexpr auto kTimeLimit = std::chrono::seconds(120);

// A failed open leaves the stream in a failed state and turns the write into a no-op, so the one
// check after it covers both.
void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

class TemporaryDirectory {
  public:
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qel-material-test-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and pattern holds
        // the real path only after this call.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary directory");
        }
        m_path = pattern;
    }
    ~TemporaryDirectory() {
        // The error_code overload reports a failure instead of throwing; an exception leaving a
        // destructor would end the test process.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    std::string File(const char* name) const { return (std::filesystem::path(m_path) / name).string(); }

  private:
    std::string m_path;
};

} // namespace

ToolResult RunTool(const std::vector<std::string>& arguments, std::string_view input) {
    const TemporaryDirectory directory;
    const std::string inPath = directory.File("stdin");
    const std::string outPath = directory.File("stdout");
    const std::string errPath = directory.File("stderr");
    WriteFile(inPath, input);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    const std::string tool = QEL_MATERIAL_TOOL;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(tool.c_str()));
    for (const std::string& argument : arguments) {
        // posix_spawn wants non-const pointers. They borrow from tool and arguments, so both must
        // stay alive and unchanged until the call returns.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    pid_t child = 0;
    // The result is an error number, not -1 with errno, and tool is taken as a path, without a
    // search of PATH.
    const int spawned = posix_spawn(&child, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + tool);
    }

    ToolResult result;
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    int wait = 0;
    for (;;) {
        const pid_t done = waitpid(child, &wait, WNOHANG);
        if (done == child) {
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // This blocking wait reaps the killed child and fills in its status, so a run ended by
            // SIGKILL reports that signal besides timedOut.
            waitpid(child, &wait, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(wait)) {
        result.status = WEXITSTATUS(wait);
    } else if (WIFSIGNALED(wait)) {
        result.signal = WTERMSIG(wait);
    }
    // Read only once the child has been reaped, when its own writes are done; after a timeout this
    // is whatever it wrote before the kill.
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    return result;
}

std::string ExamplesDir() { return QEL_EXAMPLES_DIR; }

std::string ExamplePath(std::string_view name) {
    return (std::filesystem::path(QEL_EXAMPLES_DIR) / name).string();
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string ProjectVersion() { return QEL_PROJECT_VERSION; }

} // namespace QEL::Testing
