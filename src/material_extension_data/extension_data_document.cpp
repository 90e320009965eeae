// The extension data document: the writer AsExtensionDataContent, which turns an object into a carrier
// holding a compact JSON text, and the constructor from a carrier, which reads such a text back with the
// document reader. The writer always produces the whole document.
//
// The document is {"m_name":<name>,"m_physicalMaterialProperties2":[<type>,{"physicalMaterialValue":<value>,
// "physicalMaterialUnit":<unit>},...]} with the pairs flat in one array, in ascending order of type.
#include "constants.h"
#include "document_format.h"
#include "document_reader.h"
#include "physical_material_impl.h"

#include <json.h>

#include <cstdint>

namespace QEL::MaterialExtensionData {
namespace {

using Json::JsonNode;
using Json::JsonText;
using Json::JsonTree;

// Adds item to object under name, or leaves it out whole when memory ran out for the item, for its text or
// for the copy of its name: a string without text or a member without name would print as text that is not
// JSON, and the reader would then lose the whole document instead of one item. Answers whether the item was
// added.
bool AddMember(JsonNode* object, const char* name, JsonNode* item) {
    if (item == nullptr) {
        return false;
    }
    if ((item->m_type & Json::JsonType::TypeMask) == Json::JsonType::String &&
        item->m_valueString == nullptr) {
        Json::JsonDelete(item);
        return false;
    }
    Json::JsonAddItemToObject(object, name, item);
    if (item->m_key == nullptr) {
        // The item is the last member; objects here hold two members at most, so finding it is cheap.
        Json::JsonDelete(Json::JsonDetachItemFromArray(object, Json::JsonGetArraySize(object) - 1));
        return false;
    }
    return true;
}

} // namespace

ExtensionDataContent PhysicalMaterialExtensionData2::AsExtensionDataContent() {
    ExtensionDataContent content;
    JsonTree root(Json::JsonCreateObject());
    if (root == nullptr) {
        ConsultAssertSwitch();
        return content;
    }

    // When memory runs out for a node, its item is left out of the document and the rest is written.
    const UTF8String name(m_impl->m_name);
    AddMember(root.get(), kNameMember, Json::JsonCreateString(name.Value()));

    JsonNode* const properties = Json::JsonCreateArray();
    // Without the array the properties have nowhere to go and are all left out.
    if (AddMember(root.get(), kPropertiesMember, properties)) {
        // Appending after the last element keeps the writer linear in the number of properties.
        JsonNode* last = nullptr;
        for (const auto& [type, property] : *m_impl->m_physicalMaterialProperties2) {
            JsonNode* const typeNode = Json::JsonCreateNumber(static_cast<double>(type));
            JsonNode* const object = Json::JsonCreateObject();
            if (typeNode == nullptr || object == nullptr) {
                // The whole pair is left out: a type without its object, or an object without its type, would
                // make every later pair read askew.
                Json::JsonDelete(typeNode);
                Json::JsonDelete(object);
                continue;
            }
            last = Json::JsonAddItemToArrayAfter(properties, last, typeNode);
            last = Json::JsonAddItemToArrayAfter(properties, last, object);
            AddMember(object, kValueMember, Json::JsonCreateNumber(property.physicalMaterialValue));
            const UTF8String unit(property.physicalMaterialUnit);
            AddMember(object, kUnitMember, Json::JsonCreateString(unit.Value()));
        }
    }

    // Stamped before printing, so that a carrier whose text could not be printed still says whose it is.
    content.SetTypeId(kPhysicalMaterialTypeId);
    const JsonText text(Json::JsonPrintUnformatted(root.get()));
    if (text != nullptr) {
        content.SetData(UTF8String(text.get()));
    }
    return content;
}

// Delegating to the default constructor makes the object whole first, so that an exception while filling it
// in destroys it again.
PhysicalMaterialExtensionData2::PhysicalMaterialExtensionData2(const ExtensionDataContent& content)
    : PhysicalMaterialExtensionData2() {
    ReadDocumentInto(content.Data(), m_impl->m_name, *m_impl->m_physicalMaterialProperties2);
}

} // namespace QEL::MaterialExtensionData
