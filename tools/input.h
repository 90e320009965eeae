// Reading documents: the bytes of a file or of standard input, each of several files in turn, and the carrier
// that holds a document's bytes.
#pragma once

#include <qel/extension_data_content.h>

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

// A carrier holding the bytes as its data, as a host would hand it to the module. Its data is a
// NUL-terminated text, so the reader sees the bytes up to the first NUL; check reports what follows.
ExtensionDataContent CarrierOf(const std::string& bytes);

} // namespace QEL::Tool
