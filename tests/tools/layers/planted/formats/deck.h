// A formats file that includes a layer below: allowed.
#pragma once

#include "units/findings.h"
