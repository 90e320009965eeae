// A probe of the stand-in alone, for tests, not part of the host's interface: it sees every UTF8String built
// from a text and every UTF8String destroyed, so that a test can watch in which order a module loaded into
// the process builds its constant texts and, when unloaded, destroys them.
#pragma once

#include <qel/qel_api_export.h>

namespace QEL::StandIn {

enum class TextEvent { Built, Destroyed };
using TextProbe = void (*)(TextEvent event, const char* text);

// Null stops the probe. Set it only while no other thread builds or destroys texts.
QEL_API_EXPORT void SetTextProbe(TextProbe probe);

} // namespace QEL::StandIn
