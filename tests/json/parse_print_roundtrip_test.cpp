// Parser and printer together: for every text that parses (the JSON test suite and the benchmark corpus),
// print, parse the printed text and print again gives the same text; the deepest trees also print on a 256
// KiB stack.
#include "printed_text.h"
#include "small_stack.h"
#include "suite_files.h"

#include <json.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace QEL::Json {
namespace {

using Testing::FileBytes;
using Testing::Print;
using Testing::SuiteFiles;

const std::filesystem::path kData(QEL_TEST_DATA_DIR);

// Parses text; if it parses, checks that its printed form is a fixed point of parse and print.
void ExpectPrintedFormIsStable(const std::string& text, const std::string& name) {
    JsonNode* root = JsonParse(text.c_str());
    if (root == nullptr) {
        return;
    }
    const std::string first = Print(root);
    JsonDelete(root);
    JsonNode* again = JsonParse(first.c_str());
    ASSERT_NE(again, nullptr) << name << ": the printed text does not parse: " << first.substr(0, 200);
    const std::string second = Print(again);
    JsonDelete(again);
    EXPECT_EQ(second, first) << name;
}

TEST(ParsePrintRoundTrip, ConformanceSuite) {
    const std::filesystem::path suite = kData / "json-test-suite";
    if (!std::filesystem::is_directory(suite)) {
        GTEST_SKIP() << "test data not found at " << suite << " (set QEL_TEST_DATA_DIR)";
    }
    for (const std::filesystem::path& path : SuiteFiles(suite)) {
        ExpectPrintedFormIsStable(FileBytes(path), path.filename().string());
    }
}

TEST(ParsePrintRoundTrip, Corpus) {
    const std::filesystem::path corpus = kData / "corpus";
    if (!std::filesystem::is_directory(corpus)) {
        GTEST_SKIP() << "test data not found at " << corpus << " (set QEL_TEST_DATA_DIR)";
    }
    for (const char* name : {"canada.json", "citm_catalog.json", "twitter.json"}) {
        const std::string text = FileBytes(corpus / name);
        ASSERT_FALSE(text.empty()) << name << " is missing";
        JsonNode* root = JsonParse(text.c_str());
        ASSERT_NE(root, nullptr) << name;
        JsonDelete(root);
        ExpectPrintedFormIsStable(text, name);
    }
}

TEST(ParsePrintRoundTrip, DeepestTreesPrintOnASmallStack) {
    std::string arrays;
    std::string objects;
    std::string mixed = "0";
    for (int level = 0; level < kJsonMaxDepth; ++level) {
        arrays = '[' + arrays + ']';
        objects = "{\"k\":" + (objects.empty() ? std::string("1") : objects) + '}';
        mixed = level % 2 == 0 ? '[' + mixed + ",\"s\"]" : "{\"k\":" + mixed + '}';
    }
    Testing::RunOnSmallStack([&] {
        for (const std::string* text : {&arrays, &objects, &mixed}) {
            JsonNode* root = JsonParse(text->c_str());
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(Print(root), *text);
            JsonDelete(root);
        }
    });
}

} // namespace
} // namespace QEL::Json
