// The rules of the document that its writer, its reader and qel-material share: the member names, the range
// of the known property types and the consulted assertion switch. Internal to the module and its tool.
#pragma once

#include <material_extension_data/physical_material_extension_data2.h>

#include <qel/assert_option.h>

#include <cstdint>

namespace QEL::MaterialExtensionData {

// Written exactly so; read ignoring ASCII letter case.
inline constexpr char kNameMember[] = "m_name";
inline constexpr char kPropertiesMember[] = "m_physicalMaterialProperties2";
inline constexpr char kValueMember[] = "physicalMaterialValue";
inline constexpr char kUnitMember[] = "physicalMaterialUnit";

// The eight kinds that the enumeration names. Other types are stored, found and written like these, but take
// no part in the change key.
inline constexpr std::int32_t kFirstKnownType = PhysicalMaterialExtensionData2::Density;
inline constexpr std::int32_t kLastKnownType = PhysicalMaterialExtensionData2::YieldStrength;
constexpr bool IsKnownPropertyType(std::int32_t type) {
    return type >= kFirstKnownType && type <= kLastKnownType;
}

// The consulted switch does not change the course of either conversion.
inline void ConsultAssertSwitch() { static_cast<void>(AssertOption::IsAssertEnabled()); }

} // namespace QEL::MaterialExtensionData
