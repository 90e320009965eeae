// The physical-material extension data of the QEL host framework: a material's name and its physical
// properties, carried inside an ExtensionDataContent as a compact JSON document, with a change-key
// contribution.
//
// This header compiles as C++17 and later, and names only host types.
#pragma once

#include <qel/change_key_util.h>
#include <qel/extension_data_content.h>
#include <qel/is_value_specified_enum.h>
#include <qel/snapshot_version_enum.h>
#include <qel/utf16_string.h>
#include <qel/utf8_string.h>

// Exported from the module's own build, imported by its users from a Windows DLL.
#if defined(_WIN32)
#if defined(QEL_PHYSICAL_MATERIAL_BUILDING)
#define QEL_PHYSICAL_MATERIAL_EXPORT __declspec(dllexport)
#else
#define QEL_PHYSICAL_MATERIAL_EXPORT __declspec(dllimport)
#endif
#elif defined(QEL_PHYSICAL_MATERIAL_BUILDING) && defined(__GNUC__)
#define QEL_PHYSICAL_MATERIAL_EXPORT __attribute__((visibility("default")))
#else
#define QEL_PHYSICAL_MATERIAL_EXPORT
#endif

namespace QEL::MaterialExtensionData {

// One physical property: a value and the text of its unit. Nothing ties the two together.
struct QEL_PHYSICAL_MATERIAL_EXPORT PhysicalMaterialProperty {
    double physicalMaterialValue;
    UTF16String physicalMaterialUnit;

    PhysicalMaterialProperty();
    PhysicalMaterialProperty(const PhysicalMaterialProperty& other);
    // Copies: the source keeps its value and its unit.
    PhysicalMaterialProperty(PhysicalMaterialProperty&& other);
    PhysicalMaterialProperty& operator=(const PhysicalMaterialProperty& other);
    // Copies: the source keeps its value and its unit.
    PhysicalMaterialProperty& operator=(PhysicalMaterialProperty&& other);
    ~PhysicalMaterialProperty();
};

class QEL_PHYSICAL_MATERIAL_EXPORT PhysicalMaterialExtensionData2 {
  public:
    // The kind of a property. Other values than these are stored and found like any other, and written to the
    // document, but take no part in the change key.
    enum MaterialPropertyTypeEnum : int {
        Density = 0,                       // kg/m^3
        YoungsModulus = 1,                 // N/m^2
        SpecificHeatCapacity = 2,          // J/(kg K)
        ThermalConductivity = 3,           // W/(m K)
        PoissonsRatio = 4,                 // dimensionless
        ShearModulus = 5,                  // N/m^2
        CoefficientOfThermalExpansion = 6, // /K
        YieldStrength = 7,                 // N/m^2
    };

    PhysicalMaterialExtensionData2();
    PhysicalMaterialExtensionData2(const PhysicalMaterialExtensionData2& other);
    // Reads the document a carrier holds, whatever its type identifier; what is missing or malformed is
    // passed over, so the result is always a usable object.
    explicit PhysicalMaterialExtensionData2(const ExtensionDataContent& content);
    ~PhysicalMaterialExtensionData2();
    // No move members: a move copies, and the source keeps its name and properties.
    PhysicalMaterialExtensionData2& operator=(const PhysicalMaterialExtensionData2& other);

    // The carrier holding this object's document and the module's type identifier.
    ExtensionDataContent AsExtensionDataContent();

    // Appends the name and the eight properties to key; nothing when the name is empty. version is not used.
    void ChangeKey(UTF8String& key, SnapshotVersionEnum version) const;

    UTF16String MaterialName() const;
    void SetMaterialName(const UTF16String& name);

    // Copies the stored property of that type into property and answers ValueSpecified; otherwise answers
    // ValueNotSpecified and leaves property as it was.
    IsValueSpecifiedEnum MaterialProperty(MaterialPropertyTypeEnum type,
                                          PhysicalMaterialProperty& property) const;
    // Stores a copy of property unless a property of that type is stored already: the first one stays.
    void SetMaterialProperty(MaterialPropertyTypeEnum type, const PhysicalMaterialProperty& property);

  private:
    struct PhysicalMaterialExtensionData2Impl;
    PhysicalMaterialExtensionData2Impl* m_impl;
};

} // namespace QEL::MaterialExtensionData
