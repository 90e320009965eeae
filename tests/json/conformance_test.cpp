// The JSON test suite's texts (QEL_TEST_DATA_DIR/json-test-suite): every file parses or fails without fault
// or leak (the sanitizer builds check both), every y_ file parses, and a sample of them gives the values its
// text means under this parser's rules (an escaped NUL writes nothing).
#include "parsed_tree_text.h"
#include "suite_files.h"

#include <json.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace QEL::Json {
namespace {

// Building the path does not touch the disk, so a missing directory is first noticed inside the
// tests, which then skip.
const std::filesystem::path kSuite = std::filesystem::path(QEL_TEST_DATA_DIR) / "json-test-suite";

TEST(Conformance, EveryFileParsesOrFailsCleanly) {
    if (!std::filesystem::is_directory(kSuite)) {
        GTEST_SKIP() << "test data not found at " << kSuite << " (set QEL_TEST_DATA_DIR)";
    }
    const std::vector<std::filesystem::path> files = Testing::SuiteFiles(kSuite);
    // With no files the loop would check nothing and the test would pass, so an empty list is a
    // failure.
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path& path : files) {
        const std::string text = Testing::FileBytes(path);
        const char* end = nullptr;
        // The end and error positions point into text, so text has to stay alive and unchanged
        // until the checks below are done.
        JsonNode* root = JsonParseWithEnd(text.c_str(), &end);
        const std::string name = path.filename().string();
        // Only the y_ files must parse. For all others either outcome is accepted, and just the
        // position is checked.
        if (name.starts_with("y_")) {
            EXPECT_NE(root, nullptr) << name << " failed at offset "
                                     << (JsonGetErrorPtr() != nullptr ? JsonGetErrorPtr() - text.c_str()
                                                                      : -1);
        }
        // Positions stay inside the text (up to its first NUL, where the parser's text ends).
        const char* last = text.c_str() + std::char_traits<char>::length(text.c_str());
        // Success reports where parsing ended and failure where it went wrong. A null position is
        // passed over.
        const char* position = root != nullptr ? end : JsonGetErrorPtr();
        if (position != nullptr) {
            // The position may equal last, the terminator itself, as happens when the text ends
            // too early or is read to its end.
            EXPECT_TRUE(position >= text.c_str() && position <= last) << name;
        }
        // This also runs after a failed parse, with a null root.
        JsonDelete(root);
    }
}

// The file opens more levels than the parser allows, so it has to fail although its brackets are
// well formed.
TEST(Conformance, FiveHundredNestedArraysStopAtTheBound) {
    const std::string text =
        Testing::FileBytes(kSuite / "test_parsing" / "i_structure_500_nested_arrays.json");
    // An empty result is taken to mean that the file is not there.
    if (text.empty()) {
        GTEST_SKIP() << "test data not found at " << kSuite << " (set QEL_TEST_DATA_DIR)";
    }
    EXPECT_EQ(JsonParse(text.c_str()), nullptr);
    // Offsets count from zero: if the bound were 3, the fourth bracket, at offset 3, would be the
    // first one refused.
    EXPECT_EQ(JsonGetErrorPtr(), text.c_str() + kJsonMaxDepth) << "the '[' that opens one level too many";
}

// The tree is compared as text, so one string covers types, values, member order and the sign of
// zero.
struct ValueCase {
    const char* file; // relative to the suite
    const char* tree; // ParsedRootText
};

TEST(Conformance, SampleValues) {
    if (!std::filesystem::is_directory(kSuite)) {
        GTEST_SKIP() << "test data not found at " << kSuite << " (set QEL_TEST_DATA_DIR)";
    }
    // The doubled backslashes put a literal \x22 into the expected text, which is how the dump
    // shows a quote, a control character or a byte outside ASCII. Numbers are doubles: 1e-999
    // underflows to 0, and 10000000000000000999 becomes 1e+19. Members with the same key are all
    // kept, in their order. The expected foobar and AB show that an escaped NUL adds nothing and
    // does not end the string.
    const ValueCase cases[] = {
        {"test_parsing/y_string_accepted_surrogate_pairs.json",
         "[\"\\xF0\\x9F\\x98\\xB9\\xF0\\x9F\\x92\\x8D\"]"},
        {"test_parsing/y_string_allowed_escapes.json", "[\"\\x22\\x5C/\\x08\\x0C\\x0A\\x0D\\x09\"]"},
        {"test_parsing/y_string_backslash_and_u_escaped_zero.json", "[\"\\x5Cu0000\"]"},
        {"test_parsing/y_string_null_escape.json", "[\"\"]"},
        {"test_parsing/y_object_escaped_null_in_key.json", "{\"foobar\":42}"},
        {"test_parsing/y_object_extreme_numbers.json",
         "{\"min\":-9.9999999999999996e+27,\"max\":9.9999999999999996e+27}"},
        {"test_parsing/y_string_last_surrogates_1_and_2.json", "[\"\\xF4\\x8F\\xBF\\xBF\"]"},
        {"test_parsing/y_string_unicodeEscapedBackslash.json", "[\"\\x5C\"]"},
        {"test_parsing/y_string_escaped_control_character.json", "[\"\\x12\"]"},
        {"test_parsing/y_number.json", "[1.2300000000000001e+67]"},
        {"test_parsing/y_number_real_capital_e_neg_exp.json", "[0.01]"},
        {"test_parsing/y_number_real_fraction_exponent.json", "[1.23456e+80]"},
        {"test_parsing/y_number_negative_zero.json", "[-0]"},
        {"test_parsing/y_number_minus_zero.json", "[-0]"},
        {"test_parsing/y_number_double_close_to_zero.json", "[-1e-78]"},
        {"test_parsing/y_object_duplicated_key.json", "{\"a\":\"b\",\"a\":\"c\"}"},
        {"test_parsing/y_string_surrogates_U+1D11E_MUSICAL_SYMBOL_G_CLEF.json", "[\"\\xF0\\x9D\\x84\\x9E\"]"},
        {"test_parsing/y_string_nonCharacterInUTF-8_U+10FFFF.json", "[\"\\xF4\\x8F\\xBF\\xBF\"]"},
        {"test_parsing/y_array_heterogeneous.json", "[null,1,\"1\",{}]"},
        {"test_parsing/y_string_comments.json", "[\"a/*b*/c/*d//e\"]"},
        {"test_parsing/y_structure_whitespace_array.json", "[]"},
        {"test_parsing/y_string_unicode_escaped_double_quote.json", "[\"\\x22\"]"},
        {"test_parsing/y_object_empty_key.json", "{\"\":0}"},
        {"test_parsing/y_string_uescaped_newline.json", "[\"new\\x0Aline\"]"},
        {"test_parsing/y_string_utf8.json", "[\"\\xE2\\x82\\xAC\\xF0\\x9D\\x84\\x9E\"]"},
        {"test_parsing/y_object_basic.json", "{\"asd\":\"sdf\"}"},
        {"test_parsing/y_object_long_strings.json",
         "{\"x\":[{\"id\":\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"}],\"id\":"
         "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"}"},
        {"test_parsing/y_string_unicode_2.json", "[\"\\xE2\\x8D\\x82\\xE3\\x88\\xB4\\xE2\\x8D\\x82\"]"},
        {"test_parsing/y_string_escaped_noncharacter.json", "[\"\\xEF\\xBF\\xBF\"]"},
        {"test_parsing/y_structure_lonely_true.json", "true"},
        {"test_parsing/y_structure_lonely_negative_real.json", "-0.10000000000000001"},
        {"test_parsing/y_string_1_2_3_bytes_UTF-8_sequences.json", "[\"`\\xC4\\xAA\\xE1\\x8A\\xAB\"]"},
        {"test_parsing/y_array_arraysWithSpaces.json", "[[]]"},
        {"test_parsing/y_object.json", "{\"asd\":\"sdf\",\"dfg\":\"fgh\"}"},
        {"test_parsing/y_string_in_array_with_leading_space.json", "[\"asd\"]"},
        {"test_parsing/y_string_double_escape_n.json", "[\"\\x5Cn\"]"},
        {"test_transform/string_with_escaped_NULL.json", "[\"AB\"]"},
        {"test_transform/number_1e-999.json", "[0]"},
        {"test_transform/number_-9223372036854775809.json", "[-9.2233720368547758e+18]"},
        {"test_transform/number_10000000000000000999.json", "[1e+19]"},
        {"test_transform/number_1.000000000000000005.json", "[1]"},
        {"test_transform/object_same_key_unclear_values.json", "{\"a\":0,\"a\":-0}"},
    };
    for (const ValueCase& c : cases) {
        const std::string text = Testing::FileBytes(kSuite / c.file);
        // The suite was found above, so one absent file is an error and not a reason to skip.
        // Stopping here leaks nothing, as this row's tree is not yet parsed and earlier ones are
        // deleted.
        ASSERT_FALSE(text.empty()) << c.file << " is missing";
        JsonNode* root = JsonParse(text.c_str());
        // EXPECT lets the test go on after a mismatch, so the tree is still deleted and the
        // remaining rows still run.
        EXPECT_EQ(Testing::ParsedRootText(root), c.tree) << c.file;
        JsonDelete(root);
    }
}

} // namespace
} // namespace QEL::Json
