// The document comes from the module's own writer, so an imported material reads back as any other.
#include "material/material.h"

#include "material/carrier.h"
#include "material/host_text.h"

namespace QEL::Tool {

Material MaterialOf(const std::string& documentBytes) {
    const MaterialExtensionData::PhysicalMaterialExtensionData2 material(CarrierOf(documentBytes));
    return {ToUtf8(material.MaterialName()), KnownProperties(material)};
}

std::string DocumentOf(const Material& material) {
    using MaterialExtensionData::PhysicalMaterialExtensionData2;
    PhysicalMaterialExtensionData2 data;
    data.SetMaterialName(FromUtf8(material.name));
    // The cast takes the stored number as the enumerator's value, so each type must be one of the
    // module's own property numbers.
    for (const KnownProperty& known : material.properties) {
        MaterialExtensionData::PhysicalMaterialProperty property;
        property.physicalMaterialValue = known.value;
        property.physicalMaterialUnit = FromUtf8(known.unit);
        data.SetMaterialProperty(
            static_cast<PhysicalMaterialExtensionData2::MaterialPropertyTypeEnum>(known.type), property);
    }
    // The argument is the module's object, so this picks the overload below and does not recurse.
    return DocumentOf(data);
}

std::string DocumentOf(MaterialExtensionData::PhysicalMaterialExtensionData2& material) {
    // BytesOf copies the text into a string before the temporary content object is destroyed at
    // the end of the statement, so the result depends on neither.
    return BytesOf(material.AsExtensionDataContent().Data());
}

} // namespace QEL::Tool
