// A rename within one directory is atomic on every file system the tool runs on. Keeping an existing file
// goes through a hard link, which fails when the name is taken, so that a file made by someone else between
// the look and the write is kept too; where links are not to be had (FAT) the look alone decides.
#include "cli/output_files.h"

#include "cli/output.h"

#include "platform/file_system.h"
#include "platform/system_text.h"
#include "platform/tool_error.h"
#include "text/counted.h"
#include "text/cut_list.h"
#include "text/utf8_sequence.h"

#include <filesystem>
#include <random>
#include <system_error>

namespace QEL::Tool {
namespace {

namespace fs = std::filesystem;

bool IsBareName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

FileWrite Failure(const std::string& name, const std::string& why) {
    return {WriteOutcome::Failed, "cannot write '" + name + "': " + why};
}

// The temporary file beside target: hidden, and named as temporary should a run be killed before its rename.
// It is made only where its name is free, so a name taken by another writer, or a link planted there, is
// passed over for the next. It keeps the start of target's name alone, so that it is no longer than a name
// the file system takes (255 bytes or UTF-16 units) wherever target's is.
OutputFile CreateTemporaryBeside(const fs::path& target, std::string& temporary, std::error_code& error) {
    constexpr std::size_t kKeptOfTheName = 64;
    static std::mt19937_64 generator{std::random_device{}()};
    const std::string start(CutUtf8(Utf8Name(target.filename()), kKeptOfTheName));
    for (;;) {
        temporary =
            Utf8Name(target.parent_path() /
                     Utf8Path("." + start + "." + std::to_string(generator() % 1000000000u) + ".tmp"));
        OutputFile file = OutputFile::CreateNew(temporary, error);
        if (error != std::errc::file_exists) {
            return file;
        }
    }
}

// Writes bytes through a temporary file beside target, then renames it over target (replace) or links it
// there, which keeps a file that someone else made meanwhile. A regular file replaced keeps its mode, given
// before any byte is written, so that what a private file would hold is never readable to others. shown is
// the name that messages give.
FileWrite ThroughTemporary(const fs::path& target, const std::string& shown, std::string_view bytes,
                           const FileFacts& existing, bool replace) {
    std::error_code error;
    std::string temporary;
    OutputFile file = CreateTemporaryBeside(target, temporary, error);
    if (error) {
        return Failure(shown, "cannot create a temporary file in its directory: " + error.message());
    }
    if (existing.kind == FileKind::Regular) {
        file.TakeModeOf(existing);
    }
    error = file.Write(bytes);
    const std::error_code closed = file.Close();
    if (!error) {
        error = closed;
    }
    const std::string name = Utf8Name(target);
    if (!error && !replace) {
        error = LinkFile(temporary, name);
        if (!error || error == std::errc::file_exists) {
            RemoveFile(temporary);
            return error ? FileWrite{WriteOutcome::Kept, "'" + shown + "' exists; kept"}
                         : FileWrite{WriteOutcome::Written, {}};
        }
        // No links on this file system (FAT): the look before decided that the name is free.
        error = {};
    }
    if (!error) {
        error = RenameFile(temporary, name);
    }
    if (error) {
        RemoveFile(temporary);
        return Failure(shown, error.message());
    }
    return {WriteOutcome::Written, {}};
}

// A device, a FIFO or a terminal, written as the shell's > writes it.
FileWrite InPlace(const std::string& name, std::string_view bytes) {
    std::error_code error;
    OutputFile file = OutputFile::OpenInPlace(name, error);
    if (!error) {
        error = file.Write(bytes);
        const std::error_code closed = file.Close();
        if (!error) {
            error = closed;
        }
    }
    return error ? Failure(name, error.message()) : FileWrite{WriteOutcome::Written, {}};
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
    const std::string name = Utf8Name(target);
    if (!IsBareName(fileName)) {
        return Failure(name, "not a bare file name");
    }
    // Never followed: a link here is a file that differs, replaced itself.
    const FileFacts existing = ExamineFile(name, Links::Refuse);
    if (existing.error) {
        return Failure(name, existing.error.message());
    }
    if (existing.kind == FileKind::Regular && FileHolds(name, existing.size, bytes, Links::Refuse)) {
        return {WriteOutcome::Unchanged, {}};
    }
    if (existing.kind != FileKind::Absent && !replace) {
        return {WriteOutcome::Kept, "'" + name + "' exists; kept"};
    }
    return ThroughTemporary(target, name, bytes, existing, replace);
}

FileWrite WriteOutputFile(const std::string& path, std::string_view bytes) {
    if (!Utf8Path(path).has_filename()) {
        return Failure(path, "not a file name");
    }
    const FileFacts existing = ExamineFile(path, Links::Follow);
    if (existing.error) {
        return Failure(path, existing.error.message());
    }
    switch (existing.kind) {
    case FileKind::Stream:
        return InPlace(path, bytes);
    case FileKind::Directory:
        return Failure(path, std::make_error_code(std::errc::is_a_directory).message());
    case FileKind::Socket:
        return Failure(path, "a socket, not a file");
    case FileKind::Link:
    case FileKind::Other:
        return Failure(path, "not a regular file");
    case FileKind::Absent:
    case FileKind::Regular:
        break;
    }
    std::error_code error;
    const std::string target = LinkTarget(path, error);
    if (error) {
        return Failure(path, error.message());
    }
    if (existing.kind == FileKind::Regular) {
        if (FileHolds(target, existing.size, bytes, Links::Follow)) {
            return {WriteOutcome::Unchanged, {}};
        }
        // A rename would replace a file that > could not write.
        error = CheckWritable(target);
        if (error) {
            return Failure(path, error.message());
        }
    }
    return ThroughTemporary(Utf8Path(target), path, bytes, existing, true);
}

Option OutputOption(std::string_view what) {
    return {
        "--output", "FILE", SetOutput,
        std::string(what) +
            " into FILE instead of standard output, as > writes it: a device, a FIFO or a terminal where it "
            "is, a regular file (through a link, where it leads) through a temporary file beside it and a "
            "rename; one that holds these bytes already is left alone"};
}

Option OutputDirectoryOption(std::string help) {
    return {"--output-dir", "DIR", SetOutputDirectory, std::move(help)};
}

Option ForceOption(std::string_view what) {
    return {
        "--force", "", SetFlag<OutputArguments, &OutputArguments::force>,
        "replace " + std::string(what) +
            " in DIR that hold other bytes; without it they are kept and not written. One that holds these "
            "bytes already is left alone either way"};
}

void CheckOutputOptions(const std::string& command, const OutputArguments& arguments) {
    if (arguments.force && arguments.outputDirectory.empty()) {
        throw ToolError(command + ": --force is for --output-dir");
    }
    if (!arguments.outputDirectory.empty() && !IsDirectory(arguments.outputDirectory)) {
        throw ToolError(command + ": --output-dir '" + arguments.outputDirectory + "' is not a directory");
    }
}

WriteOutcome WriteOutput(const std::string& command, const OutputArguments& arguments,
                         std::string_view bytes) {
    if (arguments.output.empty()) {
        PrintOut(bytes);
        return WriteOutcome::Written;
    }
    const FileWrite write = WriteOutputFile(arguments.output, bytes);
    if (write.outcome == WriteOutcome::Failed) {
        throw ToolError(command + ": " + write.problem);
    }
    return write.outcome;
}

void DirectoryOutput::Write(const std::string& fileName, std::string_view bytes) {
    const FileWrite result = WriteIntoDirectory(m_directory, fileName, bytes, m_replace);
    if (!result.problem.empty()) {
        PrintDiagnostic(m_command + ": " + result.problem);
    }
    switch (result.outcome) {
    case WriteOutcome::Written:
        m_written.push_back(fileName);
        break;
    case WriteOutcome::Unchanged:
        m_unchanged.push_back(fileName);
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
    list("unchanged", m_unchanged);
    list("kept", m_kept);
    list("not written", m_failed);
    PrintDiagnostic(m_command + ": " + summary);
    return m_kept.empty() && m_failed.empty();
}

} // namespace QEL::Tool
