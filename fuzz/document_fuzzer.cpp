// Fuzz target for the extension data document: any bytes as a carrier's data are read into an object, which
// is written and keyed. What the writer produced must then be a fixed point: reading it and writing again
// gives the same text. The one exception is a value the printer could only write as null (an infinity or a
// NaN read from the bytes), which reads back as 0.0; from the second text on, the texts must agree. The
// reader also runs with an observer (all of check's work, the parse that tells what it tolerates included) on
// the same bytes: it must store what the plain reader stores, its reports of stored properties must add up to
// that and to where it says each came from, a repeated type must name the pair stored before, and every byte
// it reports must lie within the text.
#include <material_extension_data/physical_material_extension_data2.h>

#include <document_reader.h>
#include <json.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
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
    const QEL::Json::JsonTree root(QEL::Json::JsonParse(text.c_str()));
    return HoldsNull(root.get());
}

// Replays the stored reports into a map of its own, and where each came from into another.
class StoringObserver final : public QEL::MaterialExtensionData::DocumentObserver {
  public:
    explicit StoringObserver(std::size_t textSize) : m_textSize(textSize) {}
    QEL::MaterialExtensionData::PropertyMap replayed;
    std::map<std::int32_t, std::size_t> storedFrom;
    void Tolerated(QEL::MaterialExtensionData::Tolerance, std::size_t offset, std::size_t length,
                   const QEL::MaterialExtensionData::TokenReading&) override {
        if (length == 0 || offset + length > m_textSize) {
            std::abort();
        }
    }
    void MemberInOtherCase(std::optional<std::size_t>, const char*, const char*,
                           std::size_t offset) override {
        if (offset >= m_textSize) {
            std::abort();
        }
    }
    // The earlier pair of a type is the one last stored under it.
    void TypeRepeated(std::size_t, std::int32_t type, std::size_t earlier) override {
        const auto found = storedFrom.find(type);
        if (found == storedFrom.end() || found->second != earlier) {
            std::abort();
        }
    }
    void PropertyStored(std::size_t element, std::int32_t type,
                        const QEL::MaterialExtensionData::PhysicalMaterialProperty& property) override {
        replayed[static_cast<PhysicalMaterialExtensionData2::MaterialPropertyTypeEnum>(type)] = property;
        storedFrom[type] = element;
    }

  private:
    std::size_t m_textSize; // up to the first NUL, where the text ends
};

bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool SameMaps(const QEL::MaterialExtensionData::PropertyMap& a,
              const QEL::MaterialExtensionData::PropertyMap& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first ||
            !SameValue(i->second.physicalMaterialValue, j->second.physicalMaterialValue) ||
            !(UTF8String(i->second.physicalMaterialUnit) == UTF8String(j->second.physicalMaterialUnit))) {
            return false;
        }
    }
    return true;
}

// written: what the writer wrote for the plain reader's object.
void CheckObservedReading(const UTF8String& data, const std::string& written) {
    StoringObserver observer(std::strlen(data.Value()));
    const QEL::MaterialExtensionData::DocumentReading reading =
        QEL::MaterialExtensionData::ReadDocument(data, &observer);
    PhysicalMaterialExtensionData2 copy = QEL::MaterialExtensionData::MakeMaterial(reading);
    if (Write(copy) != written || !SameMaps(observer.replayed, reading.properties) ||
        observer.storedFrom != reading.storedFrom) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ExtensionDataContent content;
    content.SetData(UTF8String(reinterpret_cast<const char*>(data), size));
    PhysicalMaterialExtensionData2 object(content);

    const std::string first = Write(object);
    CheckObservedReading(content.Data(), first);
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
