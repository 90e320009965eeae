// Number reading and parsing under a comma-decimal, digit-grouping global locale: the results are those of
// the "C" locale, and no conversion ever switches the process's locale, not even for a moment another thread
// could see.
#include "comma_locale.h"
#include "parsed_tree_text.h"

#include <json.h>

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <clocale>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace QEL::Json {
namespace {

// Inputs where a locale could matter, such as "1,5", beside partial or odd ones such as "-" and
// "0x1.8p1". No expected values are listed: the readings under the "C" locale serve as the
// reference.
const char* const kNumbers[] = {
    "1.5",  "-2.25e3",  "1,5",   "1.234,5",  "1 000",
    "0.1",  "-.5",      "1e400", "4.9e-324", "0x1.8p1",
    "-inf", "-nan(12)", "007",   "-",        "123456789.123456789e-5",
};

// Numbers are followed directly by separating commas, and the string "1,5" holds one that must
// stay text.
const char* const kDocument =
    "{\"a\":[1.5,-2.25e3,1e-2,0x10],\"b\":{\"c\":3.14159,\"d\":-0.0},\"e\":\"1,5\"}";

// The value is kept as bits so that NaN and -0.0 compare exactly, and end is the count of
// characters consumed.
struct Reading {
    std::uint64_t bits;
    std::ptrdiff_t end;
};

// Readings come back in the order of kNumbers, so the same index in two results refers to the same
// text.
std::vector<Reading> ReadAll() {
    std::vector<Reading> readings;
    for (const char* text : kNumbers) {
        double value = 0.0;
        const char* end = JsonReadNumber(text, &value);
        readings.push_back({std::bit_cast<std::uint64_t>(value), end - text});
    }
    return readings;
}

std::string ParseDocument(const char* text) {
    JsonNode* root = JsonParse(text);
    // The tree is rendered to an independent string before it is deleted, so results from
    // different locales can be compared later.
    std::string tree = Testing::ParsedRootText(root);
    JsonDelete(root);
    return tree;
}

// The C++ global locale and the C locale are recorded separately, since std::setlocale changes the
// second without touching the first.
struct LocaleNames {
    std::string cpp;
    std::string c;
    bool operator==(const LocaleNames&) const = default;
};

// A null locale argument makes setlocale a query that changes nothing.
LocaleNames CurrentLocaleNames() { return {std::locale().name(), std::setlocale(LC_ALL, nullptr)}; }

TEST(ParseLocale, CommaLocaleChangesNothing) {
    const auto comma = Testing::FindCommaDecimalLocale();
    if (!comma) {
        GTEST_SKIP()
            << "no comma-decimal locale installed; make one with `localedef -i de_DE -f UTF-8 de_DE.UTF-8`";
    }
    // The reference results have to be taken before the scope below installs the comma locale.
    const std::vector<Reading> inC = ReadAll();
    const std::string treeInC = ParseDocument(kDocument);

    Testing::GlobalLocaleScope scope(*comma);
    const LocaleNames before = CurrentLocaleNames();
    // Without this check the test could pass while still running under a point-decimal locale.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the comma locale did not become global";
    const std::vector<Reading> inComma = ReadAll();
    for (std::size_t i = 0; i < std::size(kNumbers); ++i) {
        EXPECT_EQ(inComma[i].bits, inC[i].bits) << kNumbers[i];
        EXPECT_EQ(inComma[i].end, inC[i].end) << kNumbers[i];
    }
    EXPECT_EQ(ParseDocument(kDocument), treeInC);
    // Reading stops at the comma and the rest is ignored, giving 1; a comma taken as the decimal
    // point would give 1.5.
    EXPECT_EQ(ParseDocument("1,5"), "1");
    EXPECT_EQ(CurrentLocaleNames(), before) << "a conversion left another global locale behind";
}

// A watcher reads the global locale's names over and over while this thread converts and parses.
TEST(ParseLocaleThreads, GlobalLocaleNeverSwitchesDuringConversions) {
    const auto comma = Testing::FindCommaDecimalLocale();
    if (!comma) {
        GTEST_SKIP()
            << "no comma-decimal locale installed; make one with `localedef -i de_DE -f UTF-8 de_DE.UTF-8`";
    }
    Testing::GlobalLocaleScope scope(*comma);
    // Taken after the scope is entered, so the comma locale itself is the state the watcher
    // expects.
    const LocaleNames expected = CurrentLocaleNames();

    std::atomic<bool> done{false};
    std::atomic<bool> started{false};
    std::atomic<int> changes{0};
    std::thread watcher([&] {
        while (!done.load()) {
            if (!(CurrentLocaleNames() == expected)) {
                ++changes;
            }
            started = true;
        }
    });
    // Waits until the watcher has finished one comparison; otherwise the conversions could be over
    // before it begins to look.
    while (!started.load()) {
        std::this_thread::yield();
    }
    // The results are discarded, as the rounds only give the watcher many chances to catch a
    // switch.
    for (int round = 0; round < 2000; ++round) {
        ReadAll();
        ParseDocument(kDocument);
    }
    // The flag must be set before the join, because the watcher loops until it sees it. After the
    // join the count is final.
    done = true;
    watcher.join();
    EXPECT_EQ(changes.load(), 0) << "the global locale changed while numbers were read";
}

} // namespace
} // namespace QEL::Json
