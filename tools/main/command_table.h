// The command table: every command of qel-material, in the order of the tool's --help.
#pragma once

#include "cli/command.h"

#include <span>
#include <string>

namespace QEL::Tool {

std::span<const Command* const> Commands();

// The tool's --help: what it does, each command's synopsis and summary, the options it takes itself.
std::string ToolUsage();

} // namespace QEL::Tool
