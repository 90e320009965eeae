// Where a command's result goes: standard output, --output FILE, or one file per material into --output-dir
// DIR, with --force to replace what is there. The options, their checks and the writing are the same for
// every command that writes files. No reader ever sees a regular file half-written: each goes to a temporary
// file beside it and is then renamed over its name; and a file that holds the bytes already is not touched.
// Names are UTF-8; on Windows they reach the file system as UTF-16.
#pragma once

#include "cli/options.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QEL::Tool {

// The arguments of a command that writes files: its own derive from this, and take the options they need.
struct OutputArguments : Arguments {
    std::string output;          // --output FILE; empty: standard output
    std::string outputDirectory; // --output-dir DIR; empty: not given
    bool force = false;
};

// The rows of a command's option table. Each help says what goes there ("the SVG"; "cards"), and the row adds
// how files are written. An empty name is refused: taking it as the option left out would put the result
// somewhere else.
Option OutputOption(std::string_view what);
Option OutputDirectoryOption(std::string help);
Option ForceOption(std::string_view what);

// --force and --output-dir, checked before anything is read: --force is only for a directory, and the
// directory must exist. Either fault is a ToolError that names the command.
void CheckOutputOptions(const std::string& command, const OutputArguments& arguments);

enum class WriteOutcome {
    Written,
    Unchanged, // the file held exactly the bytes already, and was not touched
    Kept,      // the file existed and was not to be replaced; nothing written
    Failed,    // problem says why; nothing written
};

struct FileWrite {
    WriteOutcome outcome = WriteOutcome::Failed;
    std::string problem;
};

// Writes bytes as the file fileName inside directory, which must exist. fileName is a bare name (as
// OutputFileNames gives): one with a path separator, a drive, "." or ".." is refused, so nothing lands
// outside the directory. A regular file that holds the bytes already is left alone; anything else of that
// name is replaced only when replace is set, and never followed where it is a symbolic link.
FileWrite WriteIntoDirectory(const std::string& directory, const std::string& fileName,
                             std::string_view bytes, bool replace);

// Writes bytes as --output FILE, as the shell's > would: a device, a FIFO or a terminal where it is; through
// a symbolic link to the file it leads to; a regular file, new or replaced, through a temporary file in its
// directory (a file replaced keeps its permission bits and, where the user may set it, its owner), unless it
// holds the bytes already; one the user may not write is a failure, as is a socket or a directory.
FileWrite WriteOutputFile(const std::string& path, std::string_view bytes);

// The command's result into --output FILE, or without it on standard output. A file that cannot be written is
// a ToolError that names the command.
WriteOutcome WriteOutput(const std::string& command, const OutputArguments& arguments,
                         std::string_view bytes);

// Files written one after the other into --output-dir, each as WriteIntoDirectory writes it. What became of
// each is kept for the summary that ends a run; a file not written (kept, or failed) is said on stderr as it
// happens.
class DirectoryOutput {
  public:
    DirectoryOutput(std::string command, const OutputArguments& arguments)
        : m_command(std::move(command)), m_directory(arguments.outputDirectory), m_replace(arguments.force) {}

    void Write(const std::string& fileName, std::string_view bytes);

    // Prints the summary on stderr: "3 materials, 1 note; into out: a.json, b.json; unchanged: e.json; kept:
    // c.json; not written: d.json", each part after the counts only where it has a file. True when every file
    // given was written or unchanged.
    bool Finish(std::size_t materials, std::size_t notes) const;

  private:
    std::string m_command;
    std::string m_directory;
    bool m_replace;
    std::vector<std::string> m_written;
    std::vector<std::string> m_unchanged;
    std::vector<std::string> m_kept;
    std::vector<std::string> m_failed;
};

} // namespace QEL::Tool
