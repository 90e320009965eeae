// A replaced global operator new that counts its calls and can throw std::bad_alloc on the k-th one. Link the
// qel_test_throwing_new library to get it; the replacement then serves the whole process, the host and the
// module included.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

namespace QEL::Testing {

// Arms the failure for its lifetime: the failAt-th call of operator new from now (1-based) throws; 0 throws
// none.
class ThrowingNewScope {
  public:
    explicit ThrowingNewScope(std::int64_t failAt = 0);
    ~ThrowingNewScope();
    ThrowingNewScope(const ThrowingNewScope&) = delete;
    ThrowingNewScope& operator=(const ThrowingNewScope&) = delete;

    std::int64_t Calls() const; // calls since the scope began, the failing one included
    bool Thrown() const;
};

// Blocks obtained from operator new and not yet given back, over the whole process.
std::int64_t LiveNewBlocks();

// Runs operation once with no failure to count its calls of operator new, then once for every k throwing on
// the k-th call. operation(bool failureInjected) does the work and checks what it left behind; a
// std::bad_alloc that escapes it is expected and caught here. After each run no block may be left behind.
template <class Operation> void ForEachNewFailure(Operation&& operation) {
    std::int64_t total = 0;
    const std::int64_t before = LiveNewBlocks();
    {
        ThrowingNewScope scope;
        operation(false);
        total = scope.Calls();
    }
    ASSERT_EQ(LiveNewBlocks(), before) << "blocks left behind without any failure";
    for (std::int64_t k = 1; k <= total; ++k) {
        {
            ThrowingNewScope scope(k);
            try {
                operation(true);
            } catch (const std::bad_alloc&) {
                // expected: whether it escaped is the operation's own affair, what it left behind is not
            }
            ASSERT_TRUE(scope.Thrown()) << "call " << k << " of operator new was never made";
        }
        ASSERT_EQ(LiveNewBlocks(), before)
            << "blocks left behind when call " << k << " of " << total << " threw";
    }
}

} // namespace QEL::Testing
