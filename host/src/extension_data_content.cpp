// ExtensionDataContent: the host's carrier of a type identifier and a data text, both held as copies.
#include <qel/extension_data_content.h>

namespace QEL {

ExtensionDataContent::ExtensionDataContent() = default;
ExtensionDataContent::ExtensionDataContent(const ExtensionDataContent& other) = default;
ExtensionDataContent& ExtensionDataContent::operator=(const ExtensionDataContent& other) = default;
ExtensionDataContent::~ExtensionDataContent() = default;

UTF8String ExtensionDataContent::TypeId() const { return m_typeId; }

void ExtensionDataContent::SetTypeId(const UTF8String& typeId) { m_typeId = typeId; }

UTF8String ExtensionDataContent::Data() const { return m_data; }

void ExtensionDataContent::SetData(const UTF8String& data) { m_data = data; }

} // namespace QEL
