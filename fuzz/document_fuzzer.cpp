// Fuzz target for the extension data document: any bytes as a carrier's data are read into an object, which
// is written and keyed. What the writer produced must then be a fixed point: reading it and writing again
// gives the same text. The one exception is a value the printer could only write as null (an infinity or a
// NaN read from the bytes), which reads back as 0.0; from the second text on, the texts must agree.
#include <material_extension_data/physical_material_extension_data2.h>

#include <json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using QEL::ExtensionDataContent;
using QEL::UTF8String;
using QEL::MaterialExtensionData::PhysicalMaterialExtensionData2;

std::string Write(PhysicalMaterialExtensionData2& object) {
    const UTF8String data = object.AsExtensionDataContent().Data();
    return std::string(data.Value(), data.Length());
}

std::string ReadAndWrite(const std::string& text) {
    ExtensionDataContent content;
    content.SetData(UTF8String(text.data(), text.size()));
    PhysicalMaterialExtensionData2 object(content);
    return Write(object);
}

bool HoldsNull(const QEL::Json::JsonNode* node) {
    for (; node != nullptr; node = node->m_next) {
        if ((node->m_type & QEL::Json::JsonType::TypeMask) == QEL::Json::JsonType::Null ||
            HoldsNull(node->m_child)) {
            return true;
        }
    }
    return false;
}

// Whether the writer's text holds a null value; the writer's documents nest three levels deep at most.
bool WroteNull(const std::string& text) {
    struct TreeDeleter {
        void operator()(QEL::Json::JsonNode* root) const { QEL::Json::JsonDelete(root); }
    };
    const std::unique_ptr<QEL::Json::JsonNode, TreeDeleter> root(QEL::Json::JsonParse(text.c_str()));
    return HoldsNull(root.get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ExtensionDataContent content;
    content.SetData(UTF8String(reinterpret_cast<const char*>(data), size));
    PhysicalMaterialExtensionData2 object(content);

    const std::string first = Write(object);
    UTF8String key;
    object.ChangeKey(key, QEL::SnapshotVersionCurrent);

    const std::string second = ReadAndWrite(first);
    if (second != first) {
        if (!WroteNull(first) || ReadAndWrite(second) != second) {
            std::abort();
        }
    }
    return 0;
}
