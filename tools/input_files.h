// Commands that read several files: each is read in turn, and one that cannot be read is reported and passed
// over, so that one bad file in a library does not hide the rest.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace QEL::Tool {

// Calls visit with each file's name and bytes ("-" is standard input). A file that cannot be read gets its
// one-line message on stderr, naming the command. True when every file was read.
bool ForEachInput(const std::string& command, const std::vector<std::string>& files,
                  const std::function<void(const std::string& file, const std::string& bytes)>& visit);

} // namespace QEL::Tool
