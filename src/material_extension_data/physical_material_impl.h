// The private record behind PhysicalMaterialExtensionData2 and its property map, shared by the .cpp files of
// the module that define the class's members. Not part of the public interface.
#pragma once

#include <material_extension_data/physical_material_extension_data2.h>

#include <map>
#include <memory>

namespace QEL::MaterialExtensionData {

// Ordered by the property type as a signed int (the enumeration's underlying type), one entry per type; any
// integer is accepted as a type.
using PropertyMap =
    std::map<PhysicalMaterialExtensionData2::MaterialPropertyTypeEnum, PhysicalMaterialProperty>;

// Hidden although nested in an exported class: the record is not part of what the module exports. A DLL
// exports no nested class of an exported one, so only ELF needs the attribute.
#if defined(__GNUC__) && !defined(_WIN32)
#define QEL_PHYSICAL_MATERIAL_HIDDEN __attribute__((visibility("hidden")))
#else
#define QEL_PHYSICAL_MATERIAL_HIDDEN
#endif

struct QEL_PHYSICAL_MATERIAL_HIDDEN PhysicalMaterialExtensionData2::PhysicalMaterialExtensionData2Impl {
    UTF16String m_name;
    // A separate allocation, made with the record and never null while it lives.
    std::unique_ptr<PropertyMap> m_physicalMaterialProperties2;

    PhysicalMaterialExtensionData2Impl();
    // The name starts empty and is then assigned; the map is a deep copy.
    PhysicalMaterialExtensionData2Impl(const PhysicalMaterialExtensionData2Impl& other);
    PhysicalMaterialExtensionData2Impl& operator=(const PhysicalMaterialExtensionData2Impl&) = delete;
    ~PhysicalMaterialExtensionData2Impl();
};

} // namespace QEL::MaterialExtensionData
