// Only a failure to read is caught here: anything that visit throws ends the run as usual.
#include "input_files.h"

#include "command_line.h"
#include "diagnostics.h"
#include "document_input.h"

#include <optional>

namespace QEL::Tool {

bool ForEachInput(const std::string& command, const std::vector<std::string>& files,
                  const std::function<void(const std::string& file, const std::string& bytes)>& visit) {
    bool allRead = true;
    for (const std::string& file : files) {
        std::optional<std::string> bytes;
        try {
            bytes = ReadInput(command, file);
        } catch (const ToolError& error) {
            PrintDiagnostic(error.what());
            allRead = false;
            continue;
        }
        visit(file, *bytes);
    }
    return allRead;
}

} // namespace QEL::Tool
