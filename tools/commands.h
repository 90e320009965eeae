// The subcommands of qel-material. Each takes the arguments after its name, prints its result on standard
// output and returns the exit status; a problem with the arguments or the input is a ToolError.
#pragma once

#include "command_line.h"
#include "si_values.h"

#include <string>
#include <vector>

namespace QEL::Tool {

int RunShow(ArgumentCursor& arguments);
int RunWrite(ArgumentCursor& arguments);
int RunNormalize(ArgumentCursor& arguments);
int RunCheck(ArgumentCursor& arguments);
int RunTable(ArgumentCursor& arguments);
int RunImport(ArgumentCursor& arguments);
int RunExport(ArgumentCursor& arguments);

// The work of show and check on one document's bytes (the whole input, a NUL byte and what follows
// included): show's output, check's findings one per line.
// With units, show adds each known property's value in SI units and check judges units and values (without,
// only the values that need no conversion); file, when given, becomes the first member of show's JSON object.
std::string ShowDocument(const std::string& input, bool json, const SiValues* units = nullptr,
                         const std::string* file = nullptr);
std::vector<std::string> CheckDocument(const std::string& input, const SiValues* units = nullptr);

} // namespace QEL::Tool
