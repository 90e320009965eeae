// The unit a datasheet's misspelling most likely means, as a hint for a unit that does not fit its quantity.
#pragma once

#include "units/si_values.h"

#include <optional>
#include <string>
#include <string_view>

namespace QEL::Tool {

// The first known rewrite of the text that parses and fits the quantity of the type (0 to 7): "W/(m K)" for
// "W/m K" or "W/mK", "GPa" for "Gpa", "" for a ratio's "-". Nothing when none does.
std::optional<std::string> UnitHint(const SiValues& si, int type, std::string_view unit);

} // namespace QEL::Tool
