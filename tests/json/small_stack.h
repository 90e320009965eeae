// Test helper: runs work on a thread with a 256 KiB stack, the smallest on which the deepest tree the parser
// accepts must still parse, print and be deleted.
#pragma once

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>

namespace QEL::Testing {

inline void* RunFunctionOnThread(void* function) {
    (*static_cast<std::function<void()>*>(function))();
    return nullptr;
}

// Runs work on a new thread whose whole stack is 256 KiB and waits until it is done.
inline void RunOnSmallStack(std::function<void()> work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, &RunFunctionOnThread, &work), 0);
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
}

} // namespace QEL::Testing
