// Asks the module's accessor for each known type, so that what is judged is what a host would get.
#include "known_properties.h"

#include "host_text.h"
#include "property_types.h"

#include <material_extension_data/physical_material_extension_data2.h>

namespace QEL::Tool {

std::vector<KnownProperty>
KnownProperties(const MaterialExtensionData::PhysicalMaterialExtensionData2& material) {
    using MaterialExtensionData::PhysicalMaterialExtensionData2;
    std::vector<KnownProperty> properties;
    for (int type = 0; type < kKnownTypeCount; ++type) {
        MaterialExtensionData::PhysicalMaterialProperty property;
        if (material.MaterialProperty(
                static_cast<PhysicalMaterialExtensionData2::MaterialPropertyTypeEnum>(type), property) ==
            ValueSpecified) {
            properties.push_back(
                {type, property.physicalMaterialValue, ToUtf8(property.physicalMaterialUnit)});
        }
    }
    return properties;
}

} // namespace QEL::Tool
