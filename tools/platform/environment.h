// The process's environment variables, which the programs it starts inherit.
#pragma once

namespace QEL::Tool {

// Sets the variable to value, or removes it when value is null. The C runtime of Windows has only _putenv_s,
// for which an empty value removes the variable: there, an empty value removes it too.
void SetEnvironmentValue(const char* name, const char* value);

} // namespace QEL::Tool
