// How a run of qel-material ends, as the operating system sees it: its exit statuses, and the error that ends
// it with a one-line message. Any layer of the tool may throw it; main prints it.
#pragma once

#include <stdexcept>

namespace QEL::Tool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFindings = 1; // check found something, import had notes, chart left a document out
inline constexpr int kExitFailure = 2;  // bad usage, or input that cannot be read

// Ends the run with status 2; main prints the message on stderr as one line.
class ToolError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace QEL::Tool
