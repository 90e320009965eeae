#pragma once

namespace QEL {

// The version of a snapshot for which a change key is built.
enum SnapshotVersionEnum : int {
    SnapshotVersionInitial = 0,
    SnapshotVersionCurrent = 1,
};

} // namespace QEL
