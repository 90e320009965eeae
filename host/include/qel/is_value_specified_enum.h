#pragma once

namespace QEL {

// Whether a query found the value it asked for.
enum IsValueSpecifiedEnum : int {
    ValueNotSpecified = 0,
    ValueSpecified = 1,
};

} // namespace QEL
