// A units file that reaches up into formats, which the layer check must name; its include of a layer below
// must pass.
#pragma once

#include "formats/deck.h"
#include "material/quantities.h"
