// Writing output files so that no reader ever sees one half-written: each goes to a temporary file beside it
// and is then renamed over its name. Names are UTF-8; on Windows they reach the file system as UTF-16.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QEL::Tool {

enum class WriteOutcome {
    Written,
    Kept,   // the file existed and was not to be replaced; nothing written
    Failed, // problem says why; nothing written
};

struct FileWrite {
    WriteOutcome outcome = WriteOutcome::Failed;
    std::string problem;
};

// Writes bytes as the file fileName inside directory, which must exist. fileName is a bare name (as
// OutputFileNames gives): one with a path separator, a drive, "." or ".." is refused, so nothing lands
// outside the directory. An existing file is replaced only when replace is set.
FileWrite WriteIntoDirectory(const std::string& directory, const std::string& fileName,
                             std::string_view bytes, bool replace);

// Writes bytes as the file path, replacing it; the temporary file is made in the same directory.
FileWrite WriteFileReplacing(const std::string& path, std::string_view bytes);

// A command's --output-dir DIR (empty when not given) and --force, checked before anything is read: --force
// is only for a directory, and the directory must exist. Either fault is a ToolError that names the command.
void CheckOutputDirectory(const std::string& command, const std::string& directory, bool force);

// Files written one after the other into one directory, each as WriteIntoDirectory writes it, with what
// became of each kept for the summary that ends a run.
class DirectoryOutput {
  public:
    // report is given the problem of each file not written (kept, or failed), as it happens.
    DirectoryOutput(std::string directory, bool replace, std::function<void(const std::string&)> report)
        : m_directory(std::move(directory)), m_replace(replace), m_report(std::move(report)) {}

    void Write(const std::string& fileName, std::string_view bytes);

    // Every file given was written.
    bool AllWritten() const { return m_kept.empty() && m_failed.empty(); }

    // "3 materials, 1 note; into out: a.json, b.json; kept: c.json; not written: d.json", the parts after
    // "into" only where they have a file.
    std::string Summary(std::size_t materials, std::size_t notes) const;

  private:
    std::string m_directory;
    bool m_replace;
    std::function<void(const std::string&)> m_report;
    std::vector<std::string> m_written;
    std::vector<std::string> m_kept;
    std::vector<std::string> m_failed;
};

} // namespace QEL::Tool
