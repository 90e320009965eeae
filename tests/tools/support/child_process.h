// Starting the tool as a child process is the one part of the runner that differs between platforms: POSIX
// spawning, or CreateProcessW on Windows (UTF-8 texts given to it as UTF-16). Each platform has its own
// source file implementing this.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace QEL::Testing {

struct ChildEnd {
    int status = -1;       // the exit status, when the program exited
    int signal = 0;        // the signal (on Windows: the exception status) that ended it, 0 when it exited
    bool timedOut = false; // killed after the time limit
};

// Runs program with arguments, its standard input read from inPath and its output and error written to
// outPath and errPath, and waits for it, at most timeLimit.
ChildEnd RunChild(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& inPath, const std::string& outPath, const std::string& errPath,
                  std::chrono::seconds timeLimit);

} // namespace QEL::Testing
