// Writing a FreeCAD material card: the keys that its reader takes, in the sections and the units of the
// program's own cards, so that the card opens there as one of them.
#pragma once

#include "units/target_units.h"

#include <string>
#include <string_view>

namespace QEL::Tool {

// The name as a card line holds it, which the card reader reads back as such: as it stands, but with control
// characters other than a tab escaped as show escapes them and without blanks at its ends.
std::string FcmatName(std::string_view name);

// The card of a material whose values are in FcmatUnits(); the shear modulus is written too.
std::string FcmatCard(const ConvertedMaterial& material);

} // namespace QEL::Tool
