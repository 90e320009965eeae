// The printer's use of the allocate hook: a failure at any allocation gives a null result with nothing left
// behind and the tree untouched, and the blocks requested have the sizes the design fixes.
#include "printed_text.h"

#include <failing_json_hooks.h>
#include <json.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace QEL::Json {
namespace {

using Testing::Print;

// The type is stored whole, so a caller can pass flags along with it, as in Array | IsReference.
// The caller fills in any other field it needs.
JsonNode* NewNode(std::int32_t type) {
    JsonNode* node = detail::JsonNewNode();
    node->m_type = type;
    return node;
}

// Every field of every node that the printer could touch, links as addresses, so that any change shows.
void Snapshot(const JsonNode* node, std::string& out) {
    // Siblings are walked by the loop and children by recursion, in document order. A null node
    // ends the walk, so an empty container adds nothing.
    for (; node != nullptr; node = node->m_next) {
        char line[256];
        // %a writes the double in hexadecimal without rounding, so a change in the last bit or in
        // the sign of a zero would show.
        std::snprintf(line, sizeof line, "%p %p %p %p %d %p %d %a %p|", static_cast<const void*>(node),
                      static_cast<const void*>(node->m_next), static_cast<const void*>(node->m_prev),
                      static_cast<const void*>(node->m_child), node->m_type,
                      static_cast<const void*>(node->m_valueString), node->m_valueInt, node->m_valueDouble,
                      static_cast<const void*>(node->m_key));
        out += line;
        // The characters are recorded as well as the address, because a write into the string in
        // place would leave the pointer the same.
        out += node->m_valueString != nullptr ? node->m_valueString : "";
        out += '|';
        out += node->m_key != nullptr ? node->m_key : "";
        out += '\n';
        // A reference's children belong to another node and are recorded there. Its m_child
        // address is already in the line above, so a changed link still shows.
        if ((node->m_type & JsonType::IsReference) == 0) {
            Snapshot(node->m_child, out);
        }
    }
}

std::string Snapshot(const JsonNode* root) {
    std::string out;
    Snapshot(root, out);
    return out;
}

void ExpectEveryFailureHandled(const JsonNode* root, const std::string& expected) {
    // Taken before the first print, so the comparison at the end covers the successful print as
    // well as the runs with a failure.
    const std::string before = Snapshot(root);
    ASSERT_EQ(Print(root), expected);
    // The callback prints once per call. A run without an injected failure must give the whole
    // text again, which also shows that earlier failures did no lasting harm.
    Testing::ForEachJsonAllocationFailure([&](bool failureInjected) {
        char* text = JsonPrintUnformatted(root);
        if (failureInjected) {
            EXPECT_EQ(text, nullptr);
        } else {
            EXPECT_STREQ(text, expected.c_str());
        }
        // Tests the pointer and not failureInjected, so a text that came back against expectation
        // is freed too.
        if (text != nullptr) {
            JsonFree(text);
        }
    });
    EXPECT_EQ(Snapshot(root), before);
}

TEST(PrintMemoryTest, EveryAllocationFailureGivesNullAndLeavesNothing) {
    // Nested arrays and objects with strings that need escapes, numbers of each form, names, every scalar
    // type.
    JsonNode* root = JsonCreateObject();
    JsonAddItemToObject(root, "name", JsonCreateString("Steel \"S235\"\n"));
    JsonNode* properties = JsonCreateArray();
    for (int kind = 0; kind < 3; ++kind) {
        JsonNode* property = JsonCreateObject();
        JsonAddItemToObject(property, "kind", JsonCreateNumber(kind));
        // Kinds 0 and 2 give the whole number 7850 and kind 1 the fraction 16.2, so both forms
        // appear inside the same array.
        JsonAddItemToObject(property, "value", JsonCreateNumber(kind == 1 ? 16.2 : 7850));
        JsonAddItemToObject(property, "unit", JsonCreateString("kg/m\xc2\xb3"));
        JsonAddItemToArray(properties, property);
    }
    JsonAddItemToObject(root, "properties", properties);
    JsonNode* nested = JsonCreateArray();
    JsonNode* inner = JsonCreateArray();
    JsonAddItemToArray(inner, JsonCreateArray());
    JsonAddItemToArray(inner, JsonCreateObject());
    JsonAddItemToArray(inner, JsonCreateNumber(1e300));
    JsonAddItemToArray(nested, inner);
    JsonAddItemToArray(nested, NewNode(JsonType::True));
    JsonAddItemToArray(nested, NewNode(JsonType::False));
    JsonAddItemToArray(nested, NewNode(JsonType::Null));
    JsonAddItemToArray(nested, JsonCreateString(""));
    JsonAddItemToObject(root, "nested", nested);
    JsonNode* reference = NewNode(JsonType::Array | JsonType::IsReference);
    // Copied after inner has its children; before that there would be no first child to share. The
    // text under "again" therefore equals that of inner: [[],{},1.0000000000000001e+300].
    reference->m_child = inner->m_child;
    JsonAddItemToObject(root, "again", reference);

    ExpectEveryFailureHandled(
        root,
        "{\"name\":\"Steel "
        "\\\"S235\\\"\\n\",\"properties\":[{\"kind\":0,\"value\":7850,\"unit\":\"kg/m\xc2\xb3\"},"
        "{\"kind\":1,\"value\":16.199999999999999,\"unit\":\"kg/m\xc2\xb3\"},{\"kind\":2,\"value\":7850,"
        "\"unit\":\"kg/m\xc2\xb3\"}],\"nested\":[[[],{},1.0000000000000001e+300],true,false,null,\"\"],"
        "\"again\":[[],{},1.0000000000000001e+300]}");
    JsonDelete(root);
}

// With a scalar as the root there is no container around it, so a failure here strikes the
// scalar's own text and must reach the caller directly.
TEST(PrintMemoryTest, ScalarsFailAlone) {
    JsonNode* number = JsonCreateNumber(0.25);
    JsonNode* text = JsonCreateString("a\tb");
    JsonNode* flag = NewNode(JsonType::True);
    ExpectEveryFailureHandled(number, "0.25");
    ExpectEveryFailureHandled(text, "\"a\\tb\"");
    ExpectEveryFailureHandled(flag, "true");
    JsonDelete(number);
    JsonDelete(text);
    JsonDelete(flag);
}

// ---- Sizes requested ----

std::vector<std::size_t> g_requested;

// The hook is a plain function pointer and cannot capture, hence the global list. The vector takes
// its memory from operator new, not from this hook, so recording does not call back into it.
void* RecordingAllocate(std::size_t size) {
    g_requested.push_back(size);
    return std::malloc(size);
}

TEST(PrintMemoryTest, BlockSizesFollowTheSizingRules) {
    JsonNode* root = JsonCreateObject();
    JsonNode* list = JsonCreateArray();
    JsonAddItemToArray(list, NewNode(JsonType::True));
    JsonAddItemToArray(list, JsonCreateString("a\n\x01"));
    JsonAddItemToArray(list, JsonCreateNumber(-12.5));
    JsonAddItemToObject(root, "k", list);
    JsonAddItemToObject(root, "n", NewNode(JsonType::Null));

    // The tree is complete by now, and the hook is in place only around the print, so the list
    // holds the printer's requests alone.
    g_requested.clear();
    const JsonHooks hooks{&RecordingAllocate, nullptr};
    JsonInitHooks(&hooks);
    char* text = JsonPrintUnformatted(root);
    // Reset before the first assertion, since a failed ASSERT leaves the test and would otherwise
    // leave the recorder installed for later tests.
    JsonInitHooks(nullptr);
    ASSERT_NE(text, nullptr);
    const std::string printed = text;
    // The block came from std::malloc through the recording hook, so std::free is its match.
    std::free(text);
    EXPECT_EQ(printed, "{\"k\":[true,\"a\\n\\u0001\",-12.5],\"n\":null}");

    // The order matters as much as the sizes: a container's tables come first, then its children,
    // each name ahead of its value, and the container's own block last, when the lengths are
    // known. The 24 in the last line is the array's real length: texts of 4, 11 and 5, two commas
    // and two brackets. Its block of 31 is larger, because the rule allows 2 per element.
    const std::vector<std::size_t> expected = {
        2 * sizeof(char*),              // object: value table
        2 * sizeof(char*),              // object: name table
        4,                              // "k" quoted
        3 * sizeof(char*),              // array: table
        5,                              // true
        3 + 1 + 5 + 3,                  // "a\n\u0001": 3 bytes, 1 + 5 added by the escapes, quotes and NUL
        6,                              // -12.5
        5 + 6 + 13 + 7,                 // array: 5 + (4 + 2) + (11 + 2) + (5 + 2)
        4,                              // "n" quoted
        5,                              // null
        7 + (3 + 24 + 2) + (3 + 4 + 2), // object: 7 + (name + value + 2) per member
    };
    EXPECT_EQ(g_requested, expected);
    JsonDelete(root);
}

} // namespace
} // namespace QEL::Json
