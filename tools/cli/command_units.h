// The units a command reads with: the unit database, opened once per run, and the SI values read with it,
// owned together since the one borrows the other.
#pragma once

#include "units/si_values.h"
#include "units/units.h"

#include <optional>
#include <string>

namespace QEL::Tool {

// What a command needs of the units.
enum class UnitsNeed {
    Required,       // no database is a ToolError: what the command was asked for needs it
    WarnWhenAbsent, // no database is said once on stderr, and the command goes on without units
    Off,            // the database is not opened
};

class CommandUnits {
  public:
    // The message that a missing database gives is "<context>: " and why it is missing, e.g. "show: --si:
    // cannot read the unit database ...".
    CommandUnits(UnitsNeed need, const std::string& context);
    CommandUnits(const CommandUnits&) = delete;
    CommandUnits& operator=(const CommandUnits&) = delete;

    // Nothing when the units are off or the database could not be read.
    const SiValues* Si() const { return m_si ? &*m_si : nullptr; }

  private:
    std::optional<UnitDatabase> m_database;
    std::optional<SiValues> m_si;
};

} // namespace QEL::Tool
