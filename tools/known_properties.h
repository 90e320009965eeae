// The properties of types 0 to 7 that a material holds, with their units as UTF-8: what the unit judgements,
// show --si and table work on.
#pragma once

#include <string>
#include <vector>

namespace QEL::MaterialExtensionData {
class PhysicalMaterialExtensionData2;
}

namespace QEL::Tool {

struct KnownProperty {
    int type;
    double value;
    std::string unit;
};

// In ascending type order, each type once, as the module's accessor gives them.
std::vector<KnownProperty>
KnownProperties(const MaterialExtensionData::PhysicalMaterialExtensionData2& material);

} // namespace QEL::Tool
