// A text without the blanks around it, which do not change what a unit, a card's line or a cell says.
#pragma once

#include <string_view>

namespace QEL::Tool {

// Spaces and tabs: around a unit and in a card's lines.
std::string_view TrimBlanks(std::string_view text);

// Spaces alone: around a value in a CSV cell, where a tab is part of the cell.
std::string_view TrimSpaces(std::string_view text);

} // namespace QEL::Tool
