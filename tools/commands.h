// The subcommands of qel-material. Each takes the arguments after its name, prints its result on standard
// output and returns the exit status; a problem with the arguments or the input is a ToolError.
#pragma once

#include "command_line.h"

namespace QEL::Tool {

int RunShow(ArgumentCursor& arguments);
int RunWrite(ArgumentCursor& arguments);
int RunNormalize(ArgumentCursor& arguments);
int RunCheck(ArgumentCursor& arguments);
int RunTable(ArgumentCursor& arguments);

} // namespace QEL::Tool
