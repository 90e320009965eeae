// Example: build a material, then print its name, its properties and its change-key contribution.
#include <material_extension_data/physical_material_extension_data2.h>

#include <iostream>

namespace {

using QEL::UTF16String;
using QEL::UTF8String;
using QEL::MaterialExtensionData::PhysicalMaterialExtensionData2;
using QEL::MaterialExtensionData::PhysicalMaterialProperty;

// Pairs each property type with the label printed for it. The code sets two properties on a
// material, then uses a table of these pairs to ask the material for every listed type and prints
// those it reports as specified. Text is held as UTF-16 in the material and converted to UTF-8 for
// output.
struct NamedType {
    PhysicalMaterialExtensionData2::MaterialPropertyTypeEnum type;
    const char* name;
};

// The order here is the order of the output, whatever order the properties were set in; a type
// left out of this table would be skipped silently.
constexpr NamedType kTypes[] = {
    {PhysicalMaterialExtensionData2::Density, "density"},
    {PhysicalMaterialExtensionData2::YoungsModulus, "Young's modulus"},
    {PhysicalMaterialExtensionData2::SpecificHeatCapacity, "specific heat capacity"},
    {PhysicalMaterialExtensionData2::ThermalConductivity, "thermal conductivity"},
    {PhysicalMaterialExtensionData2::PoissonsRatio, "Poisson's ratio"},
    {PhysicalMaterialExtensionData2::ShearModulus, "shear modulus"},
    {PhysicalMaterialExtensionData2::CoefficientOfThermalExpansion, "coefficient of thermal expansion"},
    {PhysicalMaterialExtensionData2::YieldStrength, "yield strength"},
};

// Goes through UTF8String because the unit field is UTF-16; value is stored as given, so it must
// already be expressed in unit.
PhysicalMaterialProperty MakeProperty(double value, const char* unit) {
    PhysicalMaterialProperty property;
    property.physicalMaterialValue = value;
    property.physicalMaterialUnit = UTF16String(UTF8String(unit));
    return property;
}

} // namespace

int main() {
    PhysicalMaterialExtensionData2 steel;
    steel.SetMaterialName(UTF16String(u"Steel"));
    steel.SetMaterialProperty(PhysicalMaterialExtensionData2::Density, MakeProperty(7850, "kg/m^3"));
    steel.SetMaterialProperty(PhysicalMaterialExtensionData2::ThermalConductivity,
                              MakeProperty(45, "W/(m K)"));

    // The temporary UTF8String lives until the end of the full statement, so the pointer from
    // Value() stays valid while it is streamed.
    std::cout << "name: " << UTF8String(steel.MaterialName()).Value() << '\n';
    for (const NamedType& named : kTypes) {
        PhysicalMaterialProperty property;
        // Only density and thermal conductivity were set, so two of the eight passes print, the
        // first as "density: 7850 kg/m^3".
        if (steel.MaterialProperty(named.type, property) == QEL::ValueSpecified) {
            std::cout << named.name << ": " << property.physicalMaterialValue << ' '
                      << UTF8String(property.physicalMaterialUnit).Value() << '\n';
        }
    }

    UTF8String key;
    // The result comes back through key, which starts out empty.
    steel.ChangeKey(key, QEL::SnapshotVersionCurrent);
    std::cout << "change key: " << key.Value() << '\n';
    return 0;
}
