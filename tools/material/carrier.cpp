#include "material/carrier.h"

#include <qel/utf8_string.h>

namespace QEL::Tool {

ExtensionDataContent CarrierOf(const std::string& bytes) {
    ExtensionDataContent carrier;
    carrier.SetData(UTF8String(bytes.data(), bytes.size()));
    return carrier;
}

} // namespace QEL::Tool
