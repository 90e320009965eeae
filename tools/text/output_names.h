// The file names that documents written into a directory get: safe on every file system the tool runs on,
// unique among themselves, and never a path that leaves the directory.
#pragma once

#include "text/numbered_names.h"

#include <string>
#include <string_view>

namespace QEL::Tool {

// A file name's bytes at most, suffix and extension included, well within every file system's limit and short
// enough to read in a listing.
inline constexpr std::size_t kMaxOutputNameBytes = 100;

// Hands out one name per document in the order asked, each new one compared with those before without ASCII
// letter case.
class OutputFileNames {
  public:
    explicit OutputFileNames(std::string extension)
        : m_names('-', kMaxOutputNameBytes, std::move(extension)) {}

    // The material's name made safe, or else the source file's stem, else "material"; "-2", "-3" ... where
    // it collides with an earlier one; then the extension (".json").
    std::string Next(std::string_view materialName, std::string_view sourceStem);

  private:
    NumberedNames m_names;
};

// The stem alone: ASCII letters, digits, '-', '_' and '.' kept, each other character one '_'; never ".",
// "..", a name that starts with '.' or '-' (its first character becomes '_'), or a name that Windows
// reserves. Empty only for an empty text.
std::string SafeStem(std::string_view text);

// The file's name without its directories and its last extension: "lib/Steel.FCMat" -> "Steel". Both '/' and
// '\\' end a directory, as on Windows.
std::string_view FileStem(std::string_view path);

// The file's last extension without its dot: "lib/Steel.FCMat" -> "FCMat"; empty where its name has no dot.
std::string_view FileExtension(std::string_view path);

} // namespace QEL::Tool
