/*
 * Counts the JSON library's allocations and frees in file-wide atomics and can make one chosen
 * allocation return null. The constructor resets the counters before it installs the hooks, and
 * the destructor puts the defaults back. All instances share these counters, so scopes must not
 * overlap.
 */
#include "failing_json_hooks.h"

#include <json.h>

#include <atomic>
#include <cstdlib>

namespace QEL::Testing {
namespace {

std::atomic<std::int64_t> g_allocations{0};
std::atomic<std::int64_t> g_live{0};
std::atomic<std::int64_t> g_failAt{0};
std::atomic<bool> g_failed{false};

void* CountingAllocate(std::size_t size) {
    const std::int64_t number = ++g_allocations;
    // Numbering starts at 1, so a failAt of 0 never matches; allocations after the failed one go
    // through again.
    if (number == g_failAt.load()) {
        g_failed = true;
        return nullptr;
    }
    void* block = std::malloc(size);
    if (block != nullptr) {
        ++g_live;
    }
    return block;
}

void CountingFree(void* block) {
    if (block != nullptr) {
        --g_live;
    }
    std::free(block);
}

} // namespace

CountingJsonHooks::CountingJsonHooks(std::int64_t failAt) {
    g_allocations = 0;
    g_live = 0;
    g_failAt = failAt;
    g_failed = false;
    const Json::JsonHooks hooks{&CountingAllocate, &CountingFree};
    Json::JsonInitHooks(&hooks);
}

CountingJsonHooks::~CountingJsonHooks() { Json::JsonInitHooks(nullptr); }

std::int64_t CountingJsonHooks::Allocations() const { return g_allocations; }
std::int64_t CountingJsonHooks::LiveBlocks() const { return g_live; }
bool CountingJsonHooks::Failed() const { return g_failed; }

} // namespace QEL::Testing
