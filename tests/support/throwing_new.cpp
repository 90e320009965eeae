/*
 * Routes the replaceable global new and delete operators through one malloc-and-free pair that
 * keeps process-wide atomic counters. A scope object restarts the call count and arms one failing
 * call, and its destructor disarms it. The live-block count is not reset by a scope, so callers
 * compare it before and after.
 */
#include "throwing_new.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace QEL::Testing {
namespace {

std::atomic<std::int64_t> g_calls{0};
std::atomic<std::int64_t> g_failAt{0};
std::atomic<std::int64_t> g_live{0};
std::atomic<bool> g_thrown{false};

void* Allocate(std::size_t size) {
    const std::int64_t number = ++g_calls;
    // The count is at least 1 here, so a g_failAt of 0 matches no call. A failing call is counted
    // but adds no live block.
    if (number == g_failAt.load()) {
        g_thrown = true;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like exhaustion, so an empty request takes one
    // byte.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    ++g_live;
    return block;
}

void Release(void* block) noexcept {
    if (block != nullptr) {
        --g_live;
        std::free(block);
    }
}

} // namespace

ThrowingNewScope::ThrowingNewScope(std::int64_t failAt) {
    g_thrown = false;
    // The count restarts before the failure is armed; otherwise an old count of 5 with failAt 6
    // could fail another thread's allocation too early.
    g_calls = 0;
    g_failAt = failAt;
}

ThrowingNewScope::~ThrowingNewScope() { g_failAt = 0; }

std::int64_t ThrowingNewScope::Calls() const { return g_calls; }
bool ThrowingNewScope::Thrown() const { return g_thrown; }

std::int64_t LiveNewBlocks() { return g_live; }

} // namespace QEL::Testing

void* operator new(std::size_t size) { return QEL::Testing::Allocate(size); }
void* operator new[](std::size_t size) { return QEL::Testing::Allocate(size); }
// An injected failure reaches nothrow callers as null, yet it still counts as a call and sets
// g_thrown.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return QEL::Testing::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return QEL::Testing::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* block) noexcept { QEL::Testing::Release(block); }
void operator delete[](void* block) noexcept { QEL::Testing::Release(block); }
void operator delete(void* block, std::size_t) noexcept { QEL::Testing::Release(block); }
void operator delete[](void* block, std::size_t) noexcept { QEL::Testing::Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { QEL::Testing::Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { QEL::Testing::Release(block); }
