// A rename within one directory is atomic on every file system the tool runs on. Keeping an existing file
// goes through a hard link, which fails when the name is taken, so that a file made by someone else between
// the look and the write is kept too; where links are not to be had (FAT) the look alone decides.
#include "cli/output_files.h"

#include "cli/output.h"

#include "platform/system_text.h"
#include "platform/tool_error.h"
#include "text/counted.h"
#include "text/cut_list.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace QEL::Tool {
namespace {

namespace fs = std::filesystem;

bool IsBareName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

FileWrite Failure(const fs::path& path, const std::string& why) {
    return {WriteOutcome::Failed, "cannot write '" + Utf8Name(path) + "': " + why};
}

// A name beside target that no other writer picks: hidden, and marked as temporary should a run be killed
// before its rename.
fs::path TemporaryBeside(const fs::path& target) {
    static std::mt19937_64 generator{std::random_device{}()};
    for (;;) {
        const fs::path candidate =
            target.parent_path() / Utf8Path("." + Utf8Name(target.filename()) + "." +
                                            std::to_string(generator() % 1000000000u) + ".tmp");
        std::error_code error;
        if (!fs::exists(candidate, error) && !error) {
            return candidate;
        }
    }
}

bool WriteAll(const fs::path& path, std::string_view bytes) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    return !stream.fail();
}

FileWrite WriteThroughTemporary(const fs::path& target, std::string_view bytes, bool replace) {
    const fs::path temporary = TemporaryBeside(target);
    if (!WriteAll(temporary, bytes)) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return Failure(target, "cannot write a temporary file in its directory");
    }
    std::error_code error;
    FileWrite result{WriteOutcome::Written, {}};
    if (replace) {
        fs::rename(temporary, target, error);
    } else {
        fs::create_hard_link(temporary, target, error);
        if (error && error != std::errc::file_exists) {
            const bool exists = fs::exists(target, error);
            if (!error && exists) {
                error = std::make_error_code(std::errc::file_exists);
            } else if (!error) {
                fs::rename(temporary, target, error);
            }
        }
        if (error == std::errc::file_exists) {
            result = {WriteOutcome::Kept, "'" + Utf8Name(target) + "' exists; kept"};
            error.clear();
        }
    }
    if (error) {
        result = Failure(target, error.message());
    }
    std::error_code ignored;
    fs::remove(temporary, ignored); // left after a link, already gone after a rename
    return result;
}

void SetOutput(Arguments& arguments, std::string_view file) {
    if (file.empty()) {
        throw ToolError("no file has an empty name");
    }
    static_cast<OutputArguments&>(arguments).output = std::string(file);
}

void SetOutputDirectory(Arguments& arguments, std::string_view directory) {
    if (directory.empty()) {
        throw ToolError("no directory has an empty name");
    }
    static_cast<OutputArguments&>(arguments).outputDirectory = std::string(directory);
}

} // namespace

FileWrite WriteIntoDirectory(const std::string& directory, const std::string& fileName,
                             std::string_view bytes, bool replace) {
    const fs::path target = Utf8Path(directory) / Utf8Path(fileName);
    if (!IsBareName(fileName)) {
        return Failure(target, "not a bare file name");
    }
    if (!IsDirectory(directory)) {
        return Failure(target, "'" + directory + "' is not a directory");
    }
    return WriteThroughTemporary(target, bytes, replace);
}

FileWrite WriteFileReplacing(const std::string& path, std::string_view bytes) {
    fs::path target = Utf8Path(path);
    if (!target.has_filename()) {
        return Failure(target, "not a file name");
    }
    if (!target.has_parent_path()) {
        target = fs::path(".") / target;
    }
    return WriteThroughTemporary(target, bytes, true);
}

Option OutputOption(std::string help) { return {"--output", "FILE", SetOutput, std::move(help)}; }

Option OutputDirectoryOption(std::string help) {
    return {"--output-dir", "DIR", SetOutputDirectory, std::move(help)};
}

Option ForceOption(std::string help) {
    return {"--force", "", SetFlag<OutputArguments, &OutputArguments::force>, std::move(help)};
}

void CheckOutputOptions(const std::string& command, const OutputArguments& arguments) {
    if (arguments.force && arguments.outputDirectory.empty()) {
        throw ToolError(command + ": --force is for --output-dir");
    }
    if (!arguments.outputDirectory.empty() && !IsDirectory(arguments.outputDirectory)) {
        throw ToolError(command + ": --output-dir '" + arguments.outputDirectory + "' is not a directory");
    }
}

void WriteOutput(const std::string& command, const OutputArguments& arguments, std::string_view bytes) {
    if (arguments.output.empty()) {
        PrintOut(bytes);
        return;
    }
    const FileWrite write = WriteFileReplacing(arguments.output, bytes);
    if (write.outcome != WriteOutcome::Written) {
        throw ToolError(command + ": " + write.problem);
    }
}

void DirectoryOutput::Write(const std::string& fileName, std::string_view bytes) {
    const FileWrite result = WriteIntoDirectory(m_directory, fileName, bytes, m_replace);
    if (result.outcome != WriteOutcome::Written) {
        PrintDiagnostic(m_command + ": " + result.problem);
    }
    switch (result.outcome) {
    case WriteOutcome::Written:
        m_written.push_back(fileName);
        break;
    case WriteOutcome::Kept:
        m_kept.push_back(fileName);
        break;
    case WriteOutcome::Failed:
        m_failed.push_back(fileName);
        break;
    }
}

bool DirectoryOutput::Finish(std::size_t materials, std::size_t notes) const {
    std::string summary = Counted(materials, "material") + ", " + Counted(notes, "note");
    const auto list = [&summary](std::string_view heading, const std::vector<std::string>& names) {
        if (names.empty()) {
            return;
        }
        CutList listed;
        for (const std::string& name : names) {
            listed.Add(name);
        }
        summary += "; " + std::string(heading) + ": " + listed.Text();
    };
    list("into " + m_directory, m_written);
    list("kept", m_kept);
    list("not written", m_failed);
    PrintDiagnostic(m_command + ": " + summary);
    return m_kept.empty() && m_failed.empty();
}

} // namespace QEL::Tool
