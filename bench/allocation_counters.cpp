// Counting allocation for the benchmarks: a replacement of the global operator new that counts its calls, and
// counting JSON hooks. Benchmarks run on one thread, but the counters are atomics all the same, since the
// benchmark library may allocate from a thread of its own.
#include "allocation_counters.h"

#include <json.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace QEL::Bench {
namespace {

std::atomic<std::int64_t> g_newCalls{0};
std::atomic<std::int64_t> g_jsonBlocks{0};
std::atomic<std::int64_t> g_mallocBlocks{0};
std::atomic<std::int64_t> g_liveBytes{0};
std::atomic<std::int64_t> g_peakBytes{0};

// Each block of operator new carries its size before it, so that its delete knows what comes back; the
// header keeps the block aligned as malloc aligns.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* CountingJsonAllocate(std::size_t size) {
    g_jsonBlocks.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void* CountingNew(std::size_t size) {
    g_newCalls.fetch_add(1, std::memory_order_relaxed);
    auto* block = static_cast<unsigned char*>(std::malloc(kHeader + size));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    std::memcpy(block, &size, sizeof size);
    const std::int64_t live =
        g_liveBytes.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed) +
        static_cast<std::int64_t>(size);
    std::int64_t peak = g_peakBytes.load(std::memory_order_relaxed);
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return block + kHeader;
}

void CountingDelete(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    unsigned char* block = static_cast<unsigned char*>(pointer) - kHeader;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    g_liveBytes.fetch_sub(static_cast<std::int64_t>(size), std::memory_order_relaxed);
    std::free(block);
}

} // namespace

AllocationCounts CurrentAllocationCounts() {
    return {g_newCalls.load(std::memory_order_relaxed), g_jsonBlocks.load(std::memory_order_relaxed),
            g_mallocBlocks.load(std::memory_order_relaxed)};
}

std::int64_t LiveBytes() { return g_liveBytes.load(std::memory_order_relaxed); }

std::int64_t PeakBytes() { return g_peakBytes.load(std::memory_order_relaxed); }

void ResetPeakBytes() {
    g_peakBytes.store(g_liveBytes.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

CountJsonAllocations::CountJsonAllocations() {
    const Json::JsonHooks hooks{&CountingJsonAllocate, &std::free};
    Json::JsonInitHooks(&hooks);
}

CountJsonAllocations::~CountJsonAllocations() { Json::JsonInitHooks(nullptr); }

void* CountedMalloc(std::size_t size) {
    g_mallocBlocks.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void* CountedRealloc(void* block, std::size_t size) {
    g_mallocBlocks.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(block, size);
}

void CountedFree(void* block) { std::free(block); }

} // namespace QEL::Bench

// Replaced in the executable, so that the host library's strings and the module's map are counted too: the
// default visibility lets the shared host library bind to these definitions.
#define QEL_BENCH_VISIBLE __attribute__((visibility("default")))

QEL_BENCH_VISIBLE void* operator new(std::size_t size) { return QEL::Bench::CountingNew(size); }
QEL_BENCH_VISIBLE void* operator new[](std::size_t size) { return QEL::Bench::CountingNew(size); }
QEL_BENCH_VISIBLE void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return QEL::Bench::CountingNew(size);
    } catch (...) {
        return nullptr;
    }
}
QEL_BENCH_VISIBLE void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return QEL::Bench::CountingNew(size);
    } catch (...) {
        return nullptr;
    }
}
QEL_BENCH_VISIBLE void operator delete(void* block) noexcept { QEL::Bench::CountingDelete(block); }
QEL_BENCH_VISIBLE void operator delete[](void* block) noexcept { QEL::Bench::CountingDelete(block); }
QEL_BENCH_VISIBLE void operator delete(void* block, std::size_t) noexcept {
    QEL::Bench::CountingDelete(block);
}
QEL_BENCH_VISIBLE void operator delete[](void* block, std::size_t) noexcept {
    QEL::Bench::CountingDelete(block);
}
QEL_BENCH_VISIBLE void operator delete(void* block, const std::nothrow_t&) noexcept {
    QEL::Bench::CountingDelete(block);
}
QEL_BENCH_VISIBLE void operator delete[](void* block, const std::nothrow_t&) noexcept {
    QEL::Bench::CountingDelete(block);
}
