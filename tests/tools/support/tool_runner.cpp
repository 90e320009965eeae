// Child-process runner for the tool's tests: standard input, output and error go through files in a private
// directory, so that no pipe can fill up and block either side, and a time limit turns a hang into a failure.
#include "support/tool_runner.h"

#include "support/child_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

namespace QEL::Testing {
namespace {

// Generous: the sanitizer builds are slow, and only a hang should reach it.
constexpr auto kTimeLimit = std::chrono::seconds(120);

// Paths are UTF-8 on every platform: a path built from a narrow string would be read in Windows' ANSI code
// page.
std::filesystem::path PathOf(const std::string& utf8) { return std::u8string(utf8.begin(), utf8.end()); }

// The way back from PathOf. u8string yields char8_t, a type of its own in C++20, so the bytes are
// copied over one by one without conversion.
std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

} // namespace

// Replaces any earlier content. Binary mode keeps line feeds as they are on Windows. One check
// after the write also covers a failed open, since writing to a stream that did not open leaves it
// failed.
void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream file(PathOf(path), std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

TemporaryDirectory::TemporaryDirectory() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / ("qel-material-test-" + std::to_string(random()));
        // create_directory returns false when the name already exists, so a directory made by
        // another test run is never shared: the loop draws a new number instead. Other errors,
        // such as a missing base directory, throw at once.
        if (std::filesystem::create_directory(candidate)) {
            m_path = Utf8Of(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary directory");
}

TemporaryDirectory::~TemporaryDirectory() {
    // The overload with an error code is needed because a destructor must not throw; a file that
    // cannot be removed does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(PathOf(m_path), ignored);
}

std::string TemporaryDirectory::File(std::string_view name) const {
    return Utf8Of(PathOf(m_path) / PathOf(std::string(name)));
}

std::vector<std::string> TemporaryDirectory::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf(m_path))) {
        names.push_back(Utf8Of(entry.path().filename()));
    }
    // directory_iterator gives no defined order, so sorting makes the list comparable with a fixed
    // expectation. Entries of subdirectories are not listed, only the subdirectories themselves.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ToolPath() { return QEL_MATERIAL_TOOL; }

ToolResult RunTool(const std::vector<std::string>& arguments, std::string_view input) {
    return RunProgram(QEL_MATERIAL_TOOL, arguments, input);
}

// The input must be complete on disk before the child starts, and the output is read after
// RunChild returns. Each run has its own directory, so runs do not see each other's files; it is
// removed on return, when the result already holds copies of the text.
ToolResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      std::string_view input) {
    const TemporaryDirectory directory;
    const std::string inPath = directory.File("stdin");
    const std::string outPath = directory.File("stdout");
    const std::string errPath = directory.File("stderr");
    WriteFile(inPath, input);

    const ChildEnd end = RunChild(program, arguments, inPath, outPath, errPath, kTimeLimit);
    ToolResult result;
    result.status = end.status;
    result.signal = end.signal;
    result.timedOut = end.timedOut;
    // ReadFile throws when it cannot open a file, so both output files must exist by now, even if
    // the child printed nothing.
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    return result;
}

void ExpectToolRun(const std::vector<std::string>& arguments, std::string_view input, const std::string& out,
                   const std::string& err, int status) {
    const ToolResult result = RunTool(arguments, input);
    // A hang or a signal ends the check here, since output and status mean little after either.
    // ASSERT only returns from this function, so the calling test goes on. The three EXPECT lines
    // below all report, which shows the error text next to a wrong status.
    ASSERT_FALSE(result.timedOut);
    ASSERT_EQ(result.signal, 0);
    EXPECT_EQ(result.out, out);
    EXPECT_EQ(result.err, err);
    EXPECT_EQ(result.status, status);
}

void ExpectToolCase(const ToolCase& c) {
    // Adds the case's description to every failure reported until this function returns, which
    // tells the rows of a table apart.
    SCOPED_TRACE(c.description);
    ExpectToolRun(c.arguments, c.input, c.out, c.err, c.status);
}

std::string ExamplesDir() { return QEL_EXAMPLES_DIR; }

std::string ExamplePath(std::string_view name) {
    return (std::filesystem::path(QEL_EXAMPLES_DIR) / name).string();
}

// Reads in binary, as WriteFile writes, so the bytes are compared unchanged. An empty file gives
// an empty string; only a failed open throws.
std::string ReadFile(const std::string& path) {
    std::ifstream file(PathOf(path), std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string ProjectVersion() { return QEL_PROJECT_VERSION; }

// Takes the text of a document, not its path, and feeds it to standard input. The check is an
// EXPECT because ASSERT cannot be used in a function that returns a value.
std::vector<double> ShownSiValues(const std::string& document) {
    const ToolResult shown = RunTool({"show", "--json", "--si"}, document);
    EXPECT_EQ(shown.status, 0) << shown.err;
    std::vector<double> values;
    const std::string key = "\"siValue\":";
    // Scans the text for the key instead of parsing the JSON. After the key in "siValue": 7850,
    // stod skips the blank, reads 7850 and stops at the comma. A value that is no number, such as
    // null, makes stod throw.
    for (std::size_t at = shown.out.find(key); at != std::string::npos; at = shown.out.find(key, at + 1)) {
        values.push_back(std::stod(shown.out.substr(at + key.size())));
    }
    return values;
}

} // namespace QEL::Testing
