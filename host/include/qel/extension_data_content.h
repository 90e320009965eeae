// ExtensionDataContent: the host's generic carrier of typed extension data, a type identifier and a UTF-8
// text.
#pragma once

#include <qel/qel_api_export.h>
#include <qel/utf8_string.h>

namespace QEL {

class QEL_API_EXPORT ExtensionDataContent {
  public:
    ExtensionDataContent();
    ExtensionDataContent(const ExtensionDataContent& other);
    ExtensionDataContent& operator=(const ExtensionDataContent& other);
    ~ExtensionDataContent();

    UTF8String TypeId() const;
    void SetTypeId(const UTF8String& typeId);
    // The text last given to SetData; empty for a default carrier.
    UTF8String Data() const;
    void SetData(const UTF8String& data);

  private:
    UTF8String m_typeId;
    UTF8String m_data;
};

} // namespace QEL
