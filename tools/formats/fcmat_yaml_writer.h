// Writing a FreeCAD 1.x material card (YAML): General with the card's UUID and name, and Models laid out as
// the program's own library lays them out, each model with its UUID, values in the units of its cards.
#pragma once

#include "units/target_units.h"

#include <string>
#include <string_view>

namespace QEL::Tool {

// The card of a material whose values are in FcmatYamlUnits(): one LinearElastic model for density, the
// moduli, Poisson's ratio and yield strength where any but density is there (else a Density model of its
// own), one Thermal model for the thermal three, "Models: {}" where there is nothing. Written by libyaml's
// emitter (a ToolError where the build has none), so that every name reads back as it is.
std::string FcmatYamlCard(const ConvertedMaterial& material, std::string_view uuid);

// The UUID of the card of a material of that name: version 5, in the tool's namespace, so that a name gives
// the same UUID on every run. The second card of one name in a run takes the name followed by "#2".
std::string FcmatYamlUuid(std::string_view name);

} // namespace QEL::Tool
