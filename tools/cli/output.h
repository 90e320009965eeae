// The tool's two streams: its result on standard output, and failures and warnings on standard error, each
// one line that begins with the tool's name.
#pragma once

#include <string_view>

namespace QEL::Tool {

// Writes to standard output; a failed write is a ToolError.
void PrintOut(std::string_view text);
void FinishOutput();

// "qel-material: " and the message, on one line whatever it holds: a file name may carry control bytes, which
// become '?'.
void PrintDiagnostic(std::string_view message);

} // namespace QEL::Tool
