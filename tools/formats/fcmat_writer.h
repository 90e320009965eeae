// Writing a FreeCAD material card: the keys that its reader takes, in the sections and the units of the
// program's own cards, so that the card opens there as one of them.
#pragma once

#include "units/target_units.h"

#include <string>

namespace QEL::Tool {

// The card of a material whose values are in FcmatUnits(); the shear modulus is written too.
std::string FcmatCard(const ConvertedMaterial& material);

} // namespace QEL::Tool
