// Parsing on several threads at once: each thread's error position reports its own last failed parse,
// whatever the other threads parse meanwhile.
#include "parsed_tree_text.h"

#include <json.h>

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <string>
#include <thread>
#include <vector>

namespace QEL::Json {
namespace {

constexpr int kThreads = 8;

// Distinct per thread: the fault lies after a thread-specific number of elements.
struct ThreadTexts {
    std::string failing; // fails at failing.size() - 2, the 'x'
    std::string succeeding;
    std::string succeedingTree;
};

ThreadTexts TextsFor(int thread) {
    ThreadTexts texts;
    texts.failing = "[";
    texts.succeeding = "{\"thread\":" + std::to_string(thread) + ",\"items\":[";
    for (int i = 0; i <= thread; ++i) {
        texts.failing += std::to_string(i) + ',';
        texts.succeeding += (i > 0 ? "," : "") + std::string("\"s") + std::to_string(i) + '"';
    }
    texts.failing += "x]";
    texts.succeeding += "]}";
    texts.succeedingTree = texts.succeeding;
    return texts;
}

// Every thread fails, then half of them parse successfully while the other half check that their positions
// survived; the roles swap every round.
TEST(ParseThreads, EachThreadKeepsItsOwnErrorPosition) {
    std::barrier sync(kThreads);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &sync, &wrong] {
            const ThreadTexts texts = TextsFor(t);
            const char* expectedError = texts.failing.c_str() + texts.failing.size() - 2;
            for (int round = 0; round < 200; ++round) {
                if (JsonParse(texts.failing.c_str()) != nullptr || JsonGetErrorPtr() != expectedError) {
                    ++wrong;
                }
                sync.arrive_and_wait();
                if ((t + round) % 2 == 0) {
                    JsonNode* root = JsonParse(texts.succeeding.c_str());
                    if (Testing::ParsedRootText(root) != texts.succeedingTree ||
                        JsonGetErrorPtr() != nullptr) {
                        ++wrong;
                    }
                    JsonDelete(root);
                } else if (JsonGetErrorPtr() != expectedError) {
                    ++wrong;
                }
                sync.arrive_and_wait();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

// Free-running: no rendezvous, so failures and successes of different threads interleave arbitrarily.
TEST(ParseThreads, InterleavedFailuresAndSuccesses) {
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &wrong] {
            const ThreadTexts texts = TextsFor(t);
            const char* expectedError = texts.failing.c_str() + texts.failing.size() - 2;
            for (int round = 0; round < 2000; ++round) {
                JsonNode* bad = JsonParse(texts.failing.c_str());
                const char* error = JsonGetErrorPtr();
                JsonNode* good = JsonParse(texts.succeeding.c_str());
                if (bad != nullptr || error != expectedError || good == nullptr ||
                    JsonGetErrorPtr() != nullptr) {
                    ++wrong;
                }
                JsonDelete(good);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
} // namespace QEL::Json
