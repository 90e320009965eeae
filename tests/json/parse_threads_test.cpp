// Parsing on several threads at once: each thread's error position reports its own last failed parse,
// whatever the other threads parse meanwhile.
#include "parsed_tree_text.h"

#include <json.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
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

// A reusable rendezvous of a fixed number of threads. Not std::barrier: MinGW's libstdc++ 12 builds its
// waiting on a fallback that can miss a wake-up and hang.
class Rendezvous {
  public:
    explicit Rendezvous(int count) : m_count(count) {}

    void ArriveAndWait() {
        std::unique_lock<std::mutex> lock(m_mutex);
        const unsigned generation = m_generation;
        if (++m_arrived == m_count) {
            m_arrived = 0;
            ++m_generation;
            m_changed.notify_all();
            return;
        }
        m_changed.wait(lock, [&] { return m_generation != generation; });
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const int m_count;
    int m_arrived = 0;
    unsigned m_generation = 0;
};

// Every thread fails, then half of them parse successfully while the other half check that their positions
// survived; the roles swap every round.
TEST(ParseThreads, EachThreadKeepsItsOwnErrorPosition) {
    Rendezvous sync(kThreads);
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
                sync.ArriveAndWait();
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
                sync.ArriveAndWait();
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
