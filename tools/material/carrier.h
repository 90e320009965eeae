// The carrier that holds a document's bytes, as a host would hand it to the module.
#pragma once

#include <qel/extension_data_content.h>

#include <string>

namespace QEL::Tool {

// Its data is a NUL-terminated text, so the reader sees the bytes up to the first NUL; check reports what
// follows.
ExtensionDataContent CarrierOf(const std::string& bytes);

} // namespace QEL::Tool
