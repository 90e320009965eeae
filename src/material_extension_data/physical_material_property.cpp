// PhysicalMaterialProperty: a value and a unit text. The move members copy, so the source keeps both fields.
#include <material_extension_data/physical_material_extension_data2.h>

namespace QEL::MaterialExtensionData {

PhysicalMaterialProperty::PhysicalMaterialProperty() : physicalMaterialValue(0.0), physicalMaterialUnit() {}

PhysicalMaterialProperty::PhysicalMaterialProperty(const PhysicalMaterialProperty& other)
    : physicalMaterialValue(other.physicalMaterialValue), physicalMaterialUnit(other.physicalMaterialUnit) {}

PhysicalMaterialProperty::PhysicalMaterialProperty(PhysicalMaterialProperty&& other)
    : physicalMaterialValue(other.physicalMaterialValue), physicalMaterialUnit(other.physicalMaterialUnit) {}

// No test for self-assignment: copying the value onto itself is harmless and the unit's own assignment leaves
// a text assigned to itself unchanged.
PhysicalMaterialProperty& PhysicalMaterialProperty::operator=(const PhysicalMaterialProperty& other) {
    physicalMaterialValue = other.physicalMaterialValue;
    physicalMaterialUnit = other.physicalMaterialUnit;
    return *this;
}

PhysicalMaterialProperty& PhysicalMaterialProperty::operator=(PhysicalMaterialProperty&& other) {
    physicalMaterialValue = other.physicalMaterialValue;
    physicalMaterialUnit = other.physicalMaterialUnit;
    return *this;
}

PhysicalMaterialProperty::~PhysicalMaterialProperty() = default;

} // namespace QEL::MaterialExtensionData
