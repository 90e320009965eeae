// Process-wide allocation counters for the benchmarks: every call of the global operator new (replaced in
// allocation_counters.cpp) and the bytes it holds, every block the JSON library takes through its hooks while
// CountJsonAllocations is in force, and every block a peer library takes through CountedMalloc.
#pragma once

#include <cstddef>
#include <cstdint>

namespace QEL::Bench {

struct AllocationCounts {
    std::int64_t newCalls = 0;     // global operator new, all forms
    std::int64_t jsonBlocks = 0;   // JSON library hooks
    std::int64_t mallocBlocks = 0; // CountedMalloc / CountedRealloc of a peer's allocator
};

AllocationCounts CurrentAllocationCounts();

// The bytes that the global operator new has handed out and not yet had back, and the most of them at once
// since the last ResetPeakBytes (or the start), for what a step holds at its height.
std::int64_t LiveBytes();
std::int64_t PeakBytes();
void ResetPeakBytes();

// Installs counting JSON hooks (over malloc and free) for its lifetime, then the default hooks again.
class CountJsonAllocations {
  public:
    CountJsonAllocations();
    ~CountJsonAllocations();
    CountJsonAllocations(const CountJsonAllocations&) = delete;
    CountJsonAllocations& operator=(const CountJsonAllocations&) = delete;
};

// malloc, realloc and free that count, for a peer library's allocator.
void* CountedMalloc(std::size_t size);
void* CountedRealloc(void* block, std::size_t size);
void CountedFree(void* block);

} // namespace QEL::Bench
