// Reading documents: the bytes of a file or of standard input, and each of several files in turn, a folder
// among them standing for the files in it that the command reads.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {

// All bytes of the file, or of standard input when it is "-". A file that cannot be opened or read is a
// ToolError naming the command that reads it and the file.
std::string ReadInput(const std::string& command, const std::string& file);

// What a folder of documents stands for.
inline constexpr std::string_view kDocumentExtensions[] = {".json"};

// One file to read: a FILE operand, or one of the files that a folder operand stands for. A folder that
// stands for none, or one below it that cannot be listed, is an input with a problem, which counts as a file
// that cannot be read.
struct InputFile {
    std::string path;
    std::string problem; // "folder 'lib' holds no .json file"; empty for a file to read
};

// The operands in their order, each folder among them (at any depth, as FilesInFolder finds them) replaced by
// its files whose names end in one of extensions; "-" and every other operand stay as they are.
std::vector<InputFile> InputFiles(const std::vector<std::string>& operands,
                                  std::span<const std::string_view> extensions);

// Calls visit with each file's name and bytes ("-" is standard input). A file that cannot be read, and an
// input with a problem, get their one-line message on stderr, naming the command, and are passed over, so
// that one bad file in a library does not hide the rest. True when every file was read.
bool ForEachInput(const std::string& command, const std::vector<InputFile>& inputs,
                  const std::function<void(const std::string& file, const std::string& bytes)>& visit);

} // namespace QEL::Tool
