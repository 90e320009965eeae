// A units file that reaches up into cli by a path relative to its own folder, which compiles as well.
#pragma once

#include "../cli/options.h"
