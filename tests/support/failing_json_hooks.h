// JSON allocation hooks that count what the library allocates and can fail the k-th allocation.
#pragma once

#include <cstdint>

namespace QEL::Testing {

// Installs counting hooks for its lifetime and puts the default hooks back when it ends.
class CountingJsonHooks {
  public:
    // failAt: the 1-based number of the allocation that returns null; 0 fails none.
    explicit CountingJsonHooks(std::int64_t failAt = 0);
    ~CountingJsonHooks();
    CountingJsonHooks(const CountingJsonHooks&) = delete;
    CountingJsonHooks& operator=(const CountingJsonHooks&) = delete;

    std::int64_t Allocations() const; // attempts, the failed one included
    std::int64_t LiveBlocks() const;  // allocated and not yet freed
    bool Failed() const;              // whether the armed failure was reached
};

// Runs operation with no failure to learn how many allocations it makes, then once for every k failing the
// k-th, and checks that no block is left behind each time. operation(bool failureInjected) does the work and
// checks its result; it must release everything it receives.
template <class Operation> void ForEachJsonAllocationFailure(Operation&& operation);

} // namespace QEL::Testing

#include "failing_json_hooks_impl.h"
