/*
 * Measures how many JSON allocations an operation makes, then repeats it with each of them failing
 * in turn.
 */
#pragma once

#include <gtest/gtest.h>

namespace QEL::Testing {

template <class Operation> void ForEachJsonAllocationFailure(Operation&& operation) {
    std::int64_t total = 0;
    {
        CountingJsonHooks hooks;
        operation(false);
        total = hooks.Allocations();
        ASSERT_EQ(hooks.LiveBlocks(), 0) << "blocks left behind without any failure";
    }
    // With a total of 3 the operation runs four times: once undisturbed, then with allocation 1, 2
    // and 3 failing.
    for (std::int64_t k = 1; k <= total; ++k) {
        CountingJsonHooks hooks(k);
        operation(true);
        ASSERT_TRUE(hooks.Failed()) << "allocation " << k << " was never made";
        ASSERT_EQ(hooks.LiveBlocks(), 0)
            << "blocks left behind when allocation " << k << " of " << total << " failed";
    }
}

} // namespace QEL::Testing
