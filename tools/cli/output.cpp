// Standard output is checked on each write and at the end, so that a full disk or a closed pipe is a failure.
// Standard error is unbuffered, so each line goes out whole and in order with what the tool prints there.
#include "cli/output.h"

#include "platform/tool_error.h"
#include "text/ascii_case.h"

#include <cstdio>
#include <string>

namespace QEL::Tool {

void PrintOut(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        throw ToolError("cannot write to standard output");
    }
}

void FinishOutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        throw ToolError("cannot write to standard output");
    }
}

void PrintDiagnostic(std::string_view message) {
    std::string line = "qel-material: ";
    for (const char c : message) {
        line += IsAsciiControl(c) ? '?' : c;
    }
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

} // namespace QEL::Tool
