// Test helper for the module's tests: a property record made in one call, and a host text read back as a
// std::string (embedded NULs included), so that expectations compare plain values.
#pragma once

#include <material_extension_data/physical_material_extension_data2.h>

#include <string>

namespace QEL::MaterialExtensionData::Testing {

inline PhysicalMaterialProperty Property(double value, const char16_t* unit) {
    PhysicalMaterialProperty property;
    property.physicalMaterialValue = value;
    property.physicalMaterialUnit = UTF16String(unit);
    return property;
}

inline std::string Text(const UTF8String& text) { return std::string(text.Value(), text.Length()); }

} // namespace QEL::MaterialExtensionData::Testing
