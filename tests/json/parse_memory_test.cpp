// Parsing when allocations fail: every failure, at every allocation, gives a null result and no error
// position, and leaves no block behind; nothing is freed twice (the counting hooks would go below zero).
#include "failing_json_hooks.h"
#include "parsed_tree_text.h"

#include <json.h>

#include <gtest/gtest.h>

namespace QEL::Json {
namespace {

struct MemoryCase {
    const char* description;
    const char* text;
    const char* tree; // the tree without failures
};

TEST(ParseMemory, EveryAllocationFailureFreesEverything) {
    const MemoryCase cases[] = {
        {"scalar", "42", "42"},
        {"string", "\"plain\"", "\"plain\""},
        {"escaped string", "\"a\\n\\u00e9\\uD83D\\uDE00\"", "\"a\\x0A\\xC3\\xA9\\xF0\\x9F\\x98\\x80\""},
        {"empty string", "\"\"", "\"\""},
        {"nested containers", "[[[]],{},[{}]]", "[[[]],{},[{}]]"},
        {"document",
         "{\"name\":\"steel\",\"values\":[1,2.5,-3e2,true,false,null,{\"k\":\"v\"}],\"empty\":{},\"list\":[],"
         "\"deep\":{\"a\":{\"b\":[\"c\",{\"d\":\"e\"}]}}}",
         "{\"name\":\"steel\",\"values\":[1,2.5,-300,true,false,null,{\"k\":\"v\"}],\"empty\":{},\"list\":[],"
         "\"deep\":{\"a\":{\"b\":[\"c\",{\"d\":\"e\"}]}}}"},
    };
    for (const MemoryCase& c : cases) {
        SCOPED_TRACE(c.description);
        Testing::ForEachJsonAllocationFailure([&c](bool failureInjected) {
            JsonNode* root = JsonParse(c.text);
            if (failureInjected) {
                EXPECT_EQ(root, nullptr);
                EXPECT_EQ(JsonGetErrorPtr(), nullptr) << "an allocation failure sets no error position";
            } else {
                EXPECT_EQ(Testing::ParsedRootText(root), c.tree);
            }
            JsonDelete(root);
        });
    }
}

// Malformed texts fail either way; the partial trees built before the fault or the failed allocation are
// freed.
TEST(ParseMemory, FailuresInMalformedTextsFreeEverything) {
    for (const char* text :
         {"[1,\"a\",{\"b\":[2,3]},]", "{\"a\":\"x\",\"b\" 1}", "[\"unterminated", "{\"k\":[{\"m\":tru}]}"}) {
        SCOPED_TRACE(text);
        Testing::ForEachJsonAllocationFailure([text](bool) {
            JsonNode* root = JsonParse(text);
            EXPECT_EQ(root, nullptr);
            JsonDelete(root);
        });
    }
}

} // namespace
} // namespace QEL::Json
