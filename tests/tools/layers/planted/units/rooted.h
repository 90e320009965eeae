// A units file that reaches up into cli by its path from the project's root, which is on the include path of
// the layers that reach into the module, so it compiles as well.
#pragma once

#include "tools/cli/options.h"
