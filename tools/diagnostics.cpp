// Standard error is unbuffered, so each line goes out whole and in order with what the tool prints there.
#include "diagnostics.h"

#include <cstdio>
#include <string>

namespace QEL::Tool {

void PrintDiagnostic(std::string_view message) {
    std::string line = "qel-material: ";
    for (const char c : message) {
        line += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    }
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

} // namespace QEL::Tool
