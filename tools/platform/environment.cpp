/*
 * Sets, overwrites or removes one variable of this process, by _putenv_s on Windows, setenv or
 * unsetenv elsewhere.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace QEL::Tool {

void SetEnvironmentValue(const char* name, const char* value) {
#if defined(_WIN32)
    _putenv_s(name, value != nullptr ? value : "");
#else
    if (value != nullptr) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
#endif
}

} // namespace QEL::Tool
