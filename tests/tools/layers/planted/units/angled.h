// A units file that reaches up into cli in angle brackets, which the tools root on the include path lets
// compile as well.
#pragma once

#include <cli/options.h>
