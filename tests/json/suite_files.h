// Test helper for the tests that run over the test data: a file's bytes, and the files of the JSON test suite
// in one fixed order, so that failures name the same file on every run.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace QEL::Testing {

// Empty when the file cannot be read.
inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The regular files of the suite's test_parsing and test_transform folders, sorted by path.
inline std::vector<std::filesystem::path> SuiteFiles(const std::filesystem::path& suite) {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"test_parsing", "test_transform"}) {
        for (const auto& entry : std::filesystem::directory_iterator(suite / folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace QEL::Testing
