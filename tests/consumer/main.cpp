// The installed module's consumer: builds an object, prints it and its change key, and fails when what it
// reads back differs from what it set.
#include <material_extension_data/physical_material_extension_data2.h>

#include <cstring>
#include <iostream>

// The exit status is the verdict: a failed check writes a line to the error stream and returns 1,
// and 0 is reached only after the change key has been printed.
int main() {
    using QEL::MaterialExtensionData::PhysicalMaterialExtensionData2;
    using QEL::MaterialExtensionData::PhysicalMaterialProperty;

    PhysicalMaterialExtensionData2 material;
    material.SetMaterialName(QEL::UTF16String(u"Steel"));
    PhysicalMaterialProperty density;
    density.physicalMaterialValue = 7850;
    density.physicalMaterialUnit = QEL::UTF16String(u"kg/m^3");
    material.SetMaterialProperty(PhysicalMaterialExtensionData2::Density, density);

    // The copy constructor duplicates the property map, so reading from the copy exercises both
    // the setter and the deep copy.
    const PhysicalMaterialExtensionData2 copy(material);
    PhysicalMaterialProperty read;
    // The lookup comes first because it fills read only when the type is stored. 7850 is exact as
    // a double, so a plain comparison will do. The converted unit is a temporary that lives until
    // the whole condition is evaluated, which keeps its pointer valid for strcmp.
    if (copy.MaterialProperty(PhysicalMaterialExtensionData2::Density, read) != QEL::ValueSpecified ||
        read.physicalMaterialValue != 7850 ||
        std::strcmp(QEL::UTF8String(read.physicalMaterialUnit).Value(), "kg/m^3") != 0) {
        std::cerr << "the density did not come back\n";
        return 1;
    }

    // The document: what the writer stores in a carrier, the reader takes back.
    const QEL::ExtensionDataContent content = material.AsExtensionDataContent();
    // This constructor returns no status: text that does not parse leaves the object empty, so
    // only the comparison below can notice it.
    const PhysicalMaterialExtensionData2 stored(content);
    PhysicalMaterialProperty storedDensity;
    if (stored.MaterialProperty(PhysicalMaterialExtensionData2::Density, storedDensity) !=
            QEL::ValueSpecified ||
        storedDensity.physicalMaterialValue != 7850 || stored.MaterialName() != copy.MaterialName()) {
        std::cerr << "the document did not read back\n";
        return 1;
    }
    std::cout << "document: " << content.Data().Value() << '\n';

    QEL::UTF8String key;
    copy.ChangeKey(key, QEL::SnapshotVersionCurrent);
    if (key.IsEmpty()) {
        std::cerr << "empty change key\n";
        return 1;
    }
    std::cout << "material: " << QEL::UTF8String(copy.MaterialName()).Value() << ", density "
              << read.physicalMaterialValue << ' ' << QEL::UTF8String(read.physicalMaterialUnit).Value()
              << '\n';
    std::cout << "change key: " << key.Value() << '\n';
    return 0;
}
