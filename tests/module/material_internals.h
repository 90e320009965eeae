// White-box access to an object's private record for the module tests. The record pointer is reached through
// a pointer to member named in an explicit instantiation, where access checking does not apply; nothing in
// the module is changed for the tests' sake. Include in one test source of an executable only.
#pragma once

#include "physical_material_impl.h"

#include <ostream>
#include <string>
#include <vector>

namespace QEL::MaterialExtensionData::Testing {

struct ImplPointerTag {};
auto ImplPointerMember(ImplPointerTag);

template <auto Member> struct ImplPointerAccess {
    friend auto ImplPointerMember(ImplPointerTag) { return Member; }
};
template struct ImplPointerAccess<&PhysicalMaterialExtensionData2::m_impl>;

inline const PropertyMap& PropertiesOf(const PhysicalMaterialExtensionData2& object) {
    return *(object.*ImplPointerMember(ImplPointerTag{}))->m_physicalMaterialProperties2;
}

inline const void* RecordAddressOf(const PhysicalMaterialExtensionData2& object) {
    return object.*ImplPointerMember(ImplPointerTag{});
}

// The stored entries as comparable values: type, value, unit.
struct Entry {
    int type;
    double value;
    std::u16string unit;
    bool operator==(const Entry& other) const {
        return type == other.type && value == other.value && unit == other.unit;
    }
};

inline void PrintTo(const Entry& entry, std::ostream* out) {
    *out << "{" << entry.type << ", " << entry.value << ", \""
         << UTF8String(UTF16String(entry.unit.data(), entry.unit.size())).Value() << "\"}";
}

inline std::vector<Entry> EntriesOf(const PhysicalMaterialExtensionData2& object) {
    std::vector<Entry> entries;
    for (const auto& [type, property] : PropertiesOf(object)) {
        entries.push_back(
            {static_cast<int>(type), property.physicalMaterialValue,
             std::u16string(property.physicalMaterialUnit.Value(), property.physicalMaterialUnit.Length())});
    }
    return entries;
}

inline std::u16string NameOf(const PhysicalMaterialExtensionData2& object) {
    const UTF16String name = object.MaterialName();
    return std::u16string(name.Value(), name.Length());
}

} // namespace QEL::MaterialExtensionData::Testing
