// Writing output files so that no reader ever sees one half-written: each goes to a temporary file beside it
// and is then renamed over its name. Names are UTF-8; on Windows they reach the file system as UTF-16.
#pragma once

#include <string>
#include <string_view>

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

} // namespace QEL::Tool
