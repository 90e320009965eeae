// Comparing and printing the tool's known properties in expectations.
#pragma once

#include "material/quantities.h"

#include <ostream>

namespace QEL::Tool {

inline bool operator==(const KnownProperty& a, const KnownProperty& b) {
    return a.type == b.type && a.value == b.value && a.unit == b.unit;
}

inline void PrintTo(const KnownProperty& property, std::ostream* os) {
    *os << property.type << "=" << property.value << " \"" << property.unit << '"';
}

} // namespace QEL::Tool
