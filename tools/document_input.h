// Reading a document: the bytes of a file or of standard input, and the carrier that holds them.
#pragma once

#include <qel/extension_data_content.h>

#include <optional>
#include <string>

namespace QEL::Tool {

// All bytes of the file, or of standard input when there is no file or it is "-". A file that cannot be
// opened or read is a ToolError naming the command that reads it and the file.
std::string ReadInput(const std::string& command, const std::optional<std::string>& file);

// A carrier holding the bytes as its data, as a host would hand it to the module. Its data is a
// NUL-terminated text, so the reader sees the bytes up to the first NUL; check reports what follows.
ExtensionDataContent CarrierOf(const std::string& bytes);

} // namespace QEL::Tool
