// The printer under a global locale with a decimal comma and digit grouping: the text is the one the C locale
// gives, and printing never changes the global locale, not even for a moment that another thread could see.
#include "printed_text.h"

#include <comma_locale.h>
#include <json.h>

#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <locale>
#include <string>
#include <thread>

namespace QEL::Json {
namespace {

using Testing::Print;

// Numbers of every form: whole and small, whole and beyond grouping width, fractions, exponents.
JsonNode* NumbersTree() {
    JsonNode* list = JsonCreateArray();
    for (const double value :
         {0.5, 1234567.0, 2147483647.0, 16.2, -3.75, 1e-7, 2.1e11, 1e20, 1234567.25, -0.0}) {
        JsonAddItemToArray(list, JsonCreateNumber(value));
    }
    JsonNode* root = JsonCreateObject();
    JsonAddItemToObject(root, "numbers", list);
    JsonAddItemToObject(root, "one", JsonCreateNumber(1));
    return root;
}

// A null second argument makes setlocale a query that changes nothing. The answer is copied into a
// std::string because a later setlocale call may overwrite the C library's own buffer.
std::string CurrentCLocale() { return std::setlocale(LC_ALL, nullptr); }

TEST(PrintLocaleTest, CommaDecimalLocaleGivesTheSameText) {
    const auto comma = Testing::FindCommaDecimalLocale();
    if (!comma) {
        // The skip leaves the test before a tree exists, so there is nothing to delete on this
        // path.
        GTEST_SKIP()
            << "no comma-decimal locale installed (make one with `localedef -i de_DE -f UTF-8 de_DE.UTF-8`)";
    }
    JsonNode* root = NumbersTree();
    // Printed before the comma locale is set, then pinned to a literal, so the later comparison
    // cannot pass merely because both texts are wrong in the same way.
    const std::string expected = Print(root);
    EXPECT_EQ(expected,
              "{\"numbers\":[0.5,1234567,2147483647,16.199999999999999,-3.75,9.9999999999999995e-08,"
              "210000000000,1e+20,1234567.25,-0],\"one\":1}");
    char buffer[detail::kJsonNumberBufferSize];
    const int expectedLength = detail::JsonFormatNumber(1234567.25, 6, buffer);
    // The buffer is used again under the comma locale, so the first result must be copied out
    // here. The returned length sets the end of the copy.
    const std::string expectedShort(buffer, static_cast<std::size_t>(expectedLength));
    {
        Testing::GlobalLocaleScope scope(*comma);
        const std::string globalBefore = std::locale().name();
        const std::string cBefore = CurrentCLocale();
        EXPECT_EQ(Print(root), expected);
        // Both names are compared because a plain setlocale call changes the C locale without
        // touching the C++ global one; either check alone could miss a switch.
        EXPECT_EQ(std::locale().name(), globalBefore);
        EXPECT_EQ(CurrentCLocale(), cBefore);

        const int length = detail::JsonFormatNumber(1234567.25, 6, buffer);
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length)), expectedShort);
        EXPECT_EQ(std::locale().name(), globalBefore);
    }
    JsonDelete(root);
}

TEST(PrintLocaleThreadsTest, WatcherNeverSeesTheGlobalLocaleChange) {
    const auto comma = Testing::FindCommaDecimalLocale();
    if (!comma) {
        GTEST_SKIP()
            << "no comma-decimal locale installed (make one with `localedef -i de_DE -f UTF-8 de_DE.UTF-8`)";
    }
    Testing::GlobalLocaleScope scope(*comma);
    const std::string globalName = std::locale().name();
    const std::string cName = CurrentCLocale();
    JsonNode* root = NumbersTree();

    // These three are shared between the threads, so they are atomic; the locale names and the
    // tree are not written while the watcher runs.
    std::atomic<bool> stop{false};
    std::atomic<int> changesSeen{0};
    std::atomic<bool> watched{false};
    std::thread watcher([&] {
        while (!stop.load()) {
            if (std::locale().name() != globalName || CurrentCLocale() != cName) {
                ++changesSeen;
            }
            // Set after the comparison, so the flag means that one full sample has been taken.
            watched = true;
        }
    });
    // Without this wait the printing loop could be over before the watcher is first scheduled, and
    // a count of zero would prove nothing.
    while (!watched.load()) {
        std::this_thread::yield();
    }
    for (int round = 0; round < 2000; ++round) {
        char* text = JsonPrintUnformatted(root);
        ASSERT_NE(text, nullptr);
        JsonFree(text);
    }
    // The watcher leaves its loop only on this flag, so it must be set before the join. Reading
    // the count after the join takes in its last sample.
    stop = true;
    watcher.join();
    EXPECT_EQ(changesSeen.load(), 0);
    JsonDelete(root);
}

} // namespace
} // namespace QEL::Json
