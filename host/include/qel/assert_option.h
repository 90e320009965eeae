// AssertOption: the host's assertion switch, consulted at the points where code expects something that may
// not hold. It is off unless a caller switches it on.
#pragma once

#include <qel/qel_api_export.h>

#include <cstdint>

namespace QEL {

class QEL_API_EXPORT AssertOption {
  public:
    static bool IsAssertEnabled();

    static void SetAssertEnabled(bool enabled);
    // How often the calling thread has consulted the switch; lets tests see where it is consulted.
    static std::uint64_t ConsultationCount();
};

} // namespace QEL
