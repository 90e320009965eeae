/*
 * Wraps a document's bytes in a carrier by way of the host's UTF-8 string.
 */
#include "material/carrier.h"

#include "material/host_text.h"

namespace QEL::Tool {

ExtensionDataContent CarrierOf(const std::string& bytes) {
    ExtensionDataContent carrier;
    carrier.SetData(HostUtf8Of(bytes));
    return carrier;
}

} // namespace QEL::Tool
