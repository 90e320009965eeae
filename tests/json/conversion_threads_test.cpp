// Parsing, printing and deleting on several threads at once, each thread on trees of its own: the library
// keeps no shared state that these operations write (the error position is per thread, numbers touch no
// locale), so every thread gets exactly what it gets alone. Run under ThreadSanitizer too.
#include "printed_text.h"

#include <json.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace QEL::Json {
namespace {

constexpr int kThreads = 8;

std::string TextFor(int thread) {
    std::string text = "{\"thread\":" + std::to_string(thread) + ",\"values\":[";
    for (int i = 0; i < 50; ++i) {
        text += std::to_string(thread * 1000 + i) + ".25e-3," + std::to_string(i) + ",0x1p" +
                std::to_string(i) + ",\"\\u00e9\\ud83d\\ude00 " + std::to_string(i) + "\\n\",";
    }
    text += "true,null,{\"nested\":[[],{}]}],\"negative zero\":-0}";
    return text;
}

TEST(ConversionThreads, ParsePrintAndDeleteOwnTreesAtOnce) {
    std::vector<std::string> texts;
    std::vector<std::string> expected;
    for (int t = 0; t < kThreads; ++t) {
        texts.push_back(TextFor(t));
        JsonNode* root = JsonParse(texts.back().c_str());
        ASSERT_NE(root, nullptr);
        expected.push_back(Testing::Print(root));
        JsonDelete(root);
    }
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                JsonNode* root = JsonParse(texts[t].c_str());
                const std::string printed = root != nullptr ? Testing::Print(root) : std::string();
                JsonNode* again = JsonParse(printed.c_str());
                if (printed != expected[t] || again == nullptr || Testing::Print(again) != printed) {
                    ++wrong;
                }
                JsonDelete(again);
                JsonDelete(root);
                if (JsonParse("[1,") != nullptr || JsonGetErrorPtr() == nullptr) {
                    ++wrong;
                }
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
