// Reading documents: the bytes of a file or of standard input, and each of several files in turn.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace QEL::Tool {

// All bytes of the file, or of standard input when it is "-". A file that cannot be opened or read is a
// ToolError naming the command that reads it and the file.
std::string ReadInput(const std::string& command, const std::string& file);

// Calls visit with each file's name and bytes ("-" is standard input). A file that cannot be read gets its
// one-line message on stderr, naming the command, and is passed over, so that one bad file in a library does
// not hide the rest. True when every file was read.
bool ForEachInput(const std::string& command, const std::vector<std::string>& files,
                  const std::function<void(const std::string& file, const std::string& bytes)>& visit);

} // namespace QEL::Tool
