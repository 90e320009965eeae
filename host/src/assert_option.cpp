// AssertOption: a process-wide switch, off by default, and a per-thread count of how often it was consulted.
#include <qel/assert_option.h>

#include <atomic>

namespace QEL {
namespace {

std::atomic<bool> g_assertEnabled{false};
thread_local std::uint64_t t_consultations = 0;

} // namespace

bool AssertOption::IsAssertEnabled() {
    ++t_consultations;
    return g_assertEnabled.load(std::memory_order_relaxed);
}

void AssertOption::SetAssertEnabled(bool enabled) {
    g_assertEnabled.store(enabled, std::memory_order_relaxed);
}

std::uint64_t AssertOption::ConsultationCount() { return t_consultations; }

} // namespace QEL
