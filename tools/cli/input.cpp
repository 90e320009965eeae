// Reads the whole input in binary, so that any bytes reach the commands unchanged. Of several files only a
// failure to read is caught: anything that visit throws ends the run as usual.
#include "cli/input.h"

#include "cli/folder_files.h"
#include "cli/output.h"
#include "platform/system_text.h"
#include "platform/tool_error.h"
#include "text/word_list.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace QEL::Tool {
namespace {

// Closes the file however the reading ends. Only read from, so a failing close loses nothing.
struct FileCloser {
    void operator()(std::FILE* stream) const noexcept { std::fclose(stream); }
};
using FileOwner = std::unique_ptr<std::FILE, FileCloser>;

std::string ReadAll(std::FILE* stream, const std::string& command, const std::string& label) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const std::size_t count = std::fread(buffer, 1, sizeof buffer, stream);
        bytes.append(buffer, count);
        if (count < sizeof buffer) {
            break;
        }
    }
    if (std::ferror(stream)) {
        const int error = errno;
        throw ToolError(command + ": cannot read " + label + ": " + std::strerror(error));
    }
    return bytes;
}

} // namespace

std::string ReadInput(const std::string& command, const std::string& file) {
    if (file == "-") {
        return ReadAll(stdin, command, "standard input");
    }
    const FileOwner stream(OpenUtf8File(file, "rb"));
    if (stream == nullptr) {
        const int error = errno;
        // Windows does not open a directory at all, where POSIX systems fail its read: both report the read.
        if (IsDirectory(file)) {
            throw ToolError(command + ": cannot read '" + file + "': " + std::strerror(EISDIR));
        }
        throw ToolError(command + ": cannot open '" + file + "': " + std::strerror(error));
    }
    return ReadAll(stream.get(), command, "'" + file + "'");
}

std::vector<InputFile> InputFiles(const std::vector<std::string>& operands,
                                  std::span<const std::string_view> extensions) {
    std::vector<InputFile> inputs;
    for (const std::string& operand : operands) {
        if (operand == "-" || !IsDirectory(operand)) {
            inputs.push_back({operand, ""});
            continue;
        }
        const FolderFiles folder = FilesInFolder(operand, extensions);
        for (const std::string& file : folder.files) {
            inputs.push_back({file, ""});
        }
        for (const std::string& unreadable : folder.unreadable) {
            inputs.push_back({operand, "cannot read folder " + unreadable});
        }
        if (folder.files.empty() && folder.unreadable.empty()) {
            inputs.push_back(
                {operand,
                 "folder '" + operand + "' holds no " +
                     WordList(std::vector<std::string>(extensions.begin(), extensions.end()), " or ") +
                     " file"});
        }
    }
    return inputs;
}

bool ForEachInput(const std::string& command, const std::vector<InputFile>& inputs,
                  const std::function<void(const std::string& file, const std::string& bytes)>& visit) {
    bool allRead = true;
    for (const auto& [file, problem] : inputs) {
        if (!problem.empty()) {
            PrintDiagnostic(command + ": " + problem);
            allRead = false;
            continue;
        }
        std::optional<std::string> bytes;
        try {
            bytes = ReadInput(command, file);
        } catch (const ToolError& error) {
            PrintDiagnostic(error.what());
            allRead = false;
            continue;
        }
        visit(file, *bytes);
    }
    return allRead;
}

} // namespace QEL::Tool
