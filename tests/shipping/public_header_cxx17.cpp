// Built as C++17 against the shared library, as a host program of an older standard would be: the public
// header must compile there, and the exported members must be usable from outside the module.
#include <material_extension_data/physical_material_extension_data2.h>

#include <cstdio>
#include <cstring>
#include <utility>

#if __cplusplus != 201703L
#error "this check is meant to be compiled as C++17"
#endif

namespace {

int g_failures = 0;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "failed: %s\n", what);
        ++g_failures;
    }
}

} // namespace

int main() {
    using QEL::MaterialExtensionData::PhysicalMaterialExtensionData2;
    using QEL::MaterialExtensionData::PhysicalMaterialProperty;

    PhysicalMaterialProperty density;
    density.physicalMaterialValue = 7850;
    density.physicalMaterialUnit = QEL::UTF16String(u"kg/m^3");
    PhysicalMaterialProperty moved(std::move(density));
    Check(density.physicalMaterialUnit == moved.physicalMaterialUnit, "a moved record keeps its unit");

    PhysicalMaterialExtensionData2 material;
    material.SetMaterialName(QEL::UTF16String(u"Steel"));
    material.SetMaterialProperty(PhysicalMaterialExtensionData2::Density, moved);
    PhysicalMaterialExtensionData2 copy(material);
    PhysicalMaterialExtensionData2 assigned;
    assigned = std::move(copy);
    Check(copy.MaterialName() == QEL::UTF16String(u"Steel"), "a moved object keeps its name");

    PhysicalMaterialProperty read;
    Check(assigned.MaterialProperty(PhysicalMaterialExtensionData2::Density, read) == QEL::ValueSpecified,
          "the density is found");
    Check(read.physicalMaterialValue == 7850, "the density's value");

    QEL::UTF8String key;
    assigned.ChangeKey(key, QEL::SnapshotVersionCurrent);
    Check(!key.IsEmpty(), "a named material contributes to the change key");
    return g_failures == 0 ? 0 : 1;
}
