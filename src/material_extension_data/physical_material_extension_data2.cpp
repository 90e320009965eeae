// PhysicalMaterialExtensionData2: construction, deep copying, assignment, destruction and the accessors of
// the name and the properties. The carrier conversions and the change key live in files of their own.
#include "physical_material_impl.h"

#include <utility>

namespace QEL::MaterialExtensionData {

PhysicalMaterialExtensionData2::PhysicalMaterialExtensionData2Impl::PhysicalMaterialExtensionData2Impl()
    : m_name(), m_physicalMaterialProperties2(std::make_unique<PropertyMap>()) {}

// Should the name's assignment throw, the members built so far (the copied map with its entries, the name)
// are destroyed on the way out.
PhysicalMaterialExtensionData2::PhysicalMaterialExtensionData2Impl::PhysicalMaterialExtensionData2Impl(
    const PhysicalMaterialExtensionData2Impl& other)
    : m_name(),
      m_physicalMaterialProperties2(std::make_unique<PropertyMap>(*other.m_physicalMaterialProperties2)) {
    m_name = other.m_name;
}

// The map (its entries, then the map itself) goes before the name, being declared after it.
PhysicalMaterialExtensionData2::PhysicalMaterialExtensionData2Impl::~PhysicalMaterialExtensionData2Impl() =
    default;

PhysicalMaterialExtensionData2::PhysicalMaterialExtensionData2()
    : m_impl(new PhysicalMaterialExtensionData2Impl()) {}

PhysicalMaterialExtensionData2::PhysicalMaterialExtensionData2(const PhysicalMaterialExtensionData2& other)
    : m_impl(new PhysicalMaterialExtensionData2Impl(*other.m_impl)) {}

PhysicalMaterialExtensionData2::~PhysicalMaterialExtensionData2() { delete m_impl; }

PhysicalMaterialExtensionData2&
PhysicalMaterialExtensionData2::operator=(const PhysicalMaterialExtensionData2& other) {
    if (this == &other) {
        return *this;
    }
    m_impl->m_name = other.m_impl->m_name;
    PropertyMap& properties = *m_impl->m_physicalMaterialProperties2;
    properties.clear();
    // The copies are made aside and then handed over in one step that cannot fail: a failure while copying
    // destroys the copies made so far and leaves this map empty, and the map object itself stays the same.
    PropertyMap copies(*other.m_impl->m_physicalMaterialProperties2);
    properties.swap(copies);
    return *this;
}

UTF16String PhysicalMaterialExtensionData2::MaterialName() const { return m_impl->m_name; }

void PhysicalMaterialExtensionData2::SetMaterialName(const UTF16String& name) { m_impl->m_name = name; }

IsValueSpecifiedEnum
PhysicalMaterialExtensionData2::MaterialProperty(MaterialPropertyTypeEnum type,
                                                 PhysicalMaterialProperty& property) const {
    const PropertyMap& properties = *m_impl->m_physicalMaterialProperties2;
    const auto found = properties.find(type);
    if (found == properties.end()) {
        return ValueNotSpecified;
    }
    property.physicalMaterialValue = found->second.physicalMaterialValue;
    property.physicalMaterialUnit = found->second.physicalMaterialUnit;
    return ValueSpecified;
}

void PhysicalMaterialExtensionData2::SetMaterialProperty(MaterialPropertyTypeEnum type,
                                                         const PhysicalMaterialProperty& property) {
    // The entry is made in a map of its own before the search; merging links it in when the type is absent
    // and otherwise leaves it behind, to be freed with that map. Nothing here can fail once the entry exists,
    // so a failure while copying leaves the stored properties as they were, and a stored type keeps its first
    // record.
    const PropertyMap::value_type pair(type, property);
    PropertyMap entry;
    entry.insert(pair);
    m_impl->m_physicalMaterialProperties2->merge(entry);
}

} // namespace QEL::MaterialExtensionData
