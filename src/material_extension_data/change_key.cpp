// The change-key contribution: the name, then the eight property types in the host's fixed order, each as its
// value (and its unit when it has one) or as the placeholder when absent. A material without a name
// contributes nothing.
#include "physical_material_impl.h"

namespace QEL::MaterialExtensionData {
namespace {

using Type = PhysicalMaterialExtensionData2::MaterialPropertyTypeEnum;

// Not ascending: this order is part of what keys already built by hosts contain.
constexpr Type kChangeKeyOrder[] = {
    PhysicalMaterialExtensionData2::Density,
    PhysicalMaterialExtensionData2::YoungsModulus,
    PhysicalMaterialExtensionData2::PoissonsRatio,
    PhysicalMaterialExtensionData2::ShearModulus,
    PhysicalMaterialExtensionData2::ThermalConductivity,
    PhysicalMaterialExtensionData2::SpecificHeatCapacity,
    PhysicalMaterialExtensionData2::CoefficientOfThermalExpansion,
    PhysicalMaterialExtensionData2::YieldStrength,
};

} // namespace

void PhysicalMaterialExtensionData2::ChangeKey(UTF8String& key, SnapshotVersionEnum /*version*/) const {
    const UTF16String name = MaterialName();
    if (name.IsEmpty()) {
        return;
    }
    ChangeKeyUtil::Append(key, name);
    const PropertyMap& properties = *m_impl->m_physicalMaterialProperties2;
    for (const Type type : kChangeKeyOrder) {
        const auto found = properties.find(type);
        if (found == properties.end()) {
            ChangeKeyUtil::AppendPlaceholder(key);
            continue;
        }
        ChangeKeyUtil::Append(key, found->second.physicalMaterialValue);
        if (!found->second.physicalMaterialUnit.IsEmpty()) {
            ChangeKeyUtil::Append(key, found->second.physicalMaterialUnit);
        }
    }
}

} // namespace QEL::MaterialExtensionData
