// Messages on standard error: failures (from main) and warnings (from commands that go on), each one line
// that begins with the tool's name.
#pragma once

#include <string_view>

namespace QEL::Tool {

// "qel-material: " and the message, on one line whatever it holds: a file name may carry control bytes, which
// become '?'.
void PrintDiagnostic(std::string_view message);

} // namespace QEL::Tool
