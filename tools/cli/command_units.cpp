// The one place where a command's need of the units becomes an error, a warning or nothing.
#include "cli/command_units.h"

#include "cli/output.h"
#include "platform/tool_error.h"

namespace QEL::Tool {

CommandUnits::CommandUnits(UnitsNeed need, const std::string& context) {
    if (need == UnitsNeed::Off) {
        return;
    }
    m_database.emplace();
    if (m_database->Loaded()) {
        m_si.emplace(*m_database);
    } else if (need == UnitsNeed::Required) {
        throw ToolError(context + ": " + m_database->Problem());
    } else {
        PrintDiagnostic(context + ": " + m_database->Problem());
    }
}

} // namespace QEL::Tool
