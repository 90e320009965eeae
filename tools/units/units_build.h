// Whether this qel-material reads units at all: a build without UDUNITS-2 (the Windows cross build) says so
// in --version and in the help of the commands that would convert units, rather than describe what it cannot
// do.
#pragma once

#include <string_view>

namespace QEL::Tool {

inline constexpr bool kBuiltWithUnits = QEL_TOOL_UNITS;

// What --version adds in such a build, and the help of show's and table's --si there.
inline constexpr std::string_view kVersionWithoutUnits = "built without UDUNITS-2: units are not read\n";
inline constexpr std::string_view kSiHelpWithoutUnits =
    "refused: this qel-material was built without UDUNITS-2, so it converts no units";

} // namespace QEL::Tool
