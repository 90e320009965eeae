// Reading a document: the bytes of a file or of standard input, and the text the reader sees in them.
#pragma once

#include <qel/extension_data_content.h>

#include <optional>
#include <string>
#include <string_view>

namespace QEL::Tool {

// All bytes of the file, or of standard input when there is no file or it is "-". A file that cannot be
// opened or read is a ToolError naming it.
std::string ReadInput(const std::optional<std::string>& file);

// A carrier's data is a NUL-terminated text, so a document ends at its first NUL byte: this is the part of
// the input that the reader sees. check reports the bytes after it.
std::string_view DocumentText(const std::string& input);

// A carrier holding the text as its data, as a host would hand it to the module.
ExtensionDataContent CarrierOf(std::string_view text);

} // namespace QEL::Tool
