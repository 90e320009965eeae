// The node model: hooks, text routines, creators, appenders, look-ups and deletion.
#include <json.h>

#include "comma_locale.h"
#include "failing_json_hooks.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace QEL::Json {
namespace {

using Testing::CountingJsonHooks;

// The children of a container, after checking that the chain is linked consistently both ways.
std::vector<JsonNode*> Children(const JsonNode* container) {
    std::vector<JsonNode*> children;
    // Null to begin with, so the first child is held to a null m_prev by the same check as the
    // others.
    JsonNode* previous = nullptr;
    for (JsonNode* child = container->m_child; child != nullptr; child = child->m_next) {
        // EXPECT rather than ASSERT: a bad back link is reported, yet the walk goes on along
        // m_next. ASSERT would not compile here anyway, since it returns without a value.
        EXPECT_EQ(child->m_prev, previous);
        children.push_back(child);
        previous = child;
    }
    return children;
}

// Reduces a result to -1, 0 or 1, so the cases below fix the order of two texts and not the size
// of the difference.
int Sign(std::int32_t value) { return (value > 0) - (value < 0); }

TEST(JsonStrCaseCmp, FoldsAsciiLettersOnly) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Two nulls are equal, but null against a text gives 1 from either side, so the result is no
    // ordering to sort by when nulls may occur. '[' and '{' (0x5B, 0x7B), '@' and '`' (0x40, 0x60)
    // and the two high bytes differ by 0x20 just as 'A' and 'a' do; folding by that bit without a
    // check for letters would make them equal.
    const Case cases[] = {
        {"m_name", "M_NAME", 0}, {"", "", 0},           {nullptr, nullptr, 0}, {nullptr, "null", 1},
        {"null", nullptr, 1},    {"false", "TRUE", -1}, {"true", "FALSE", 1},  {"ab", "abc", -1},
        {"\xC4", "\xE4", -1},    {"[", "{", -1},        {"@", "`", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(JsonStrCaseCmp(c.a, c.b)), c.sign)
            << (c.a ? c.a : "(null)") << " vs " << (c.b ? c.b : "(null)");
    }
}

TEST(JsonStrCaseCmp, IgnoresTheProcessLocale) {
    // In this locale tolower('I') is a dotless i and tolower(0xDD) is 'i': a locale-bound comparison would
    // miss "PHYSICALMATERIALUNIT" and match a byte that is no letter of the name.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string that the query returned.
    const std::string saved = previous != nullptr ? previous : "C";
    // The POSIX name, then the Windows C runtime's.
    if (std::setlocale(LC_ALL, "tr_TR.ISO-8859-9") == nullptr &&
        std::setlocale(LC_ALL, "Turkish_Turkey.1254") == nullptr) {
        // A failed setlocale leaves the locale as it was, so there is nothing to restore before
        // the skip ends the test.
        GTEST_SKIP()
            << "locale tr_TR.ISO-8859-9 is not installed (localedef -i tr_TR -f ISO-8859-9 tr_TR.ISO-8859-9)";
    }
    // Both results are taken under the Turkish locale but checked after the old one is back, so a
    // failing check cannot leave the locale changed for later tests.
    const int folded = JsonStrCaseCmp("PHYSICALMATERIALUNIT", "physicalMaterialUnit");
    const int foreign = JsonStrCaseCmp("\xDD", "i");
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(folded, 0);
    EXPECT_NE(foreign, 0);
}

TEST(JsonStrDup, CopiesTheTextWithItsTerminator) {
    char* copy = detail::JsonStrDup("abc");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "abc");
    // std::free matches because no custom hooks are installed here; a copy made under custom hooks
    // belongs to their release function.
    std::free(copy);
}

TEST(JsonCreateNumber, IntegerViewTruncatesOrTakesTheOutOfRangeValue) {
    struct Case {
        double value;
        std::int32_t view;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The limit applies after truncation: 2147483647.9 still becomes 2147483647, while
    // 2147483648.0 does not fit and yields INT32_MIN. -2147483648.9 truncates to that same number,
    // so INT32_MIN alone does not tell a reader that the value was out of range. A plain cast
    // would be undefined for the values that do not fit, infinities and NaN.
    const Case cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0.0, 0},
        {2147483647.0, 2147483647},
        {2147483647.9, 2147483647},
        {-2147483648.0, INT32_MIN},
        {-2147483648.9, INT32_MIN},
        {2147483648.0, INT32_MIN},
        {3e10, INT32_MIN},
        {inf, INT32_MIN},
        {-inf, INT32_MIN},
        {std::nan(""), INT32_MIN},
    };
    for (const Case& c : cases) {
        JsonTree node(JsonCreateNumber(c.value));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->m_type, JsonType::Number);
        EXPECT_EQ(node->m_valueInt, c.view) << c.value;
    }
}

TEST(JsonCreators, MakeZeroFilledNodesOfTheirType) {
    JsonTree object(JsonCreateObject());
    JsonTree array(JsonCreateArray());
    JsonTree text(JsonCreateString("x"));
    ASSERT_TRUE(object && array && text);
    EXPECT_EQ(object->m_type, JsonType::Object);
    EXPECT_EQ(array->m_type, JsonType::Array);
    EXPECT_EQ(text->m_type, JsonType::String);
    EXPECT_STREQ(text->m_valueString, "x");
    // Null links matter beyond tidiness: a walk along a chain stops at a null m_next, so a new
    // node must bring one with it when it is appended.
    for (const JsonNode* node : {object.get(), array.get(), text.get()}) {
        EXPECT_EQ(node->m_next, nullptr);
        EXPECT_EQ(node->m_prev, nullptr);
        EXPECT_EQ(node->m_child, nullptr);
        EXPECT_EQ(node->m_key, nullptr);
        EXPECT_EQ(node->m_valueInt, 0);
        EXPECT_EQ(node->m_valueDouble, 0.0);
    }
}

TEST(JsonCreators, StringWithoutMemoryForItsTextKeepsTheNode) {
    // The second allocation fails: the first is the node, the second the copy of its text. Code
    // that reads a String node must therefore expect a null m_valueString. Being declared before
    // the tree, the hooks outlive it.
    CountingJsonHooks hooks(2);
    JsonTree text(JsonCreateString("x"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_type, JsonType::String);
    EXPECT_EQ(text->m_valueString, nullptr);
}

TEST(JsonCreators, FailWithoutLeavingAnythingBehind) {
    // The unary plus turns each captureless lambda into a plain function pointer; without it the
    // four would have different types and the list could not be deduced.
    for (auto create : {+[] { return JsonCreateObject(); }, +[] { return JsonCreateArray(); },
                        +[] { return JsonCreateString("abc"); }, +[] { return JsonCreateNumber(1.5); }}) {
        // Made anew in each round, so that the first allocation of each creator is the one that
        // fails.
        CountingJsonHooks hooks(1);
        EXPECT_EQ(create(), nullptr);
        EXPECT_EQ(hooks.LiveBlocks(), 0);
    }
}

TEST(JsonAppend, BuildsADoublyLinkedChainInOrder) {
    JsonTree array(JsonCreateArray());
    // A null item is ignored, here on an empty array and again below behind four items, where it
    // must not disturb the tail.
    JsonAddItemToArray(array.get(), nullptr);
    EXPECT_EQ(array->m_child, nullptr);
    for (int i = 0; i < 4; ++i) {
        JsonAddItemToArray(array.get(), JsonCreateNumber(i));
    }
    JsonAddItemToArray(array.get(), nullptr);
    const auto children = Children(array.get());
    ASSERT_EQ(children.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(children[i]->m_valueInt, i);
        EXPECT_EQ(children[i]->m_key, nullptr);
    }
    EXPECT_EQ(children.back()->m_next, nullptr);
}

TEST(JsonAppend, AfterATailLinksExactlyAsAppendingDoes) {
    JsonTree walked(JsonCreateArray());
    JsonTree linked(JsonCreateArray());
    // With neither tail nor item there is nothing to link, and the null tail comes back.
    JsonNode* tail = JsonAddItemToArrayAfter(linked.get(), nullptr, nullptr);
    EXPECT_EQ(tail, nullptr);
    for (int i = 0; i < 5; ++i) {
        JsonAddItemToArray(walked.get(), JsonCreateNumber(i));
        JsonNode* item = JsonCreateNumber(i);
        // The result is the tail for the next call. In the first round tail is null and the item
        // becomes the first child; after that it is linked behind the previous one. A null item
        // returns the old tail, so a caller can assign the result without testing the item first.
        tail = JsonAddItemToArrayAfter(linked.get(), tail, item);
        EXPECT_EQ(tail, item);
        EXPECT_EQ(JsonAddItemToArrayAfter(linked.get(), tail, nullptr), tail);
    }
    const auto a = Children(walked.get());
    const auto b = Children(linked.get());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->m_valueInt, b[i]->m_valueInt);
    }
    EXPECT_EQ(b.back(), tail);
}

TEST(JsonAppend, ToObjectCopiesTheNameAndReplacesAnEarlierKey) {
    JsonTree object(JsonCreateObject());
    char name[] = "first";
    JsonNode* item = JsonCreateNumber(1);
    JsonAddItemToObject(object.get(), name, item);
    // Changing the caller's buffer after the call shows that the key is a copy and not a pointer
    // to it.
    name[0] = 'X';
    EXPECT_STREQ(item->m_key, "first");

    JsonTree other(JsonCreateObject());
    JsonNode* moved = JsonCreateNumber(2);
    JsonAddItemToObject(other.get(), "old", moved);
    JsonNode* detached = other->m_child;
    // The node is the only child, so its own links are already null and clearing m_child detaches
    // it. Without this step both trees would own the node and release it twice.
    other->m_child = nullptr;
    // Installed only now, so the count starts after the nodes and the key "old" exist: releasing
    // "old" gives -1 and copying "new" brings it back to 0. A leaked old key would leave 1.
    CountingJsonHooks hooks;
    JsonAddItemToObject(object.get(), "new", detached);
    EXPECT_STREQ(detached->m_key, "new");
    EXPECT_EQ(hooks.LiveBlocks(), 0) << "the old key was released and the new one taken";

    const auto members = Children(object.get());
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[1], detached);
}

TEST(JsonAppend, ToObjectWithoutMemoryForTheNameAppendsTheItemWithoutKey) {
    JsonTree object(JsonCreateObject());
    JsonNode* item = JsonCreateNumber(1);
    // The item already exists, so the copy of the name is the first allocation and the one that
    // fails. The item still passes to the object, and the caller must not delete it.
    CountingJsonHooks hooks(1);
    JsonAddItemToObject(object.get(), "k", item);
    EXPECT_EQ(object->m_child, item);
    EXPECT_EQ(item->m_key, nullptr);
}

TEST(JsonLookUp, ByPositionAndSize) {
    JsonTree array(JsonCreateArray());
    EXPECT_EQ(JsonGetArraySize(array.get()), 0);
    // An empty array gives null even for -1, whereas the filled array below treats a negative
    // position as its first item.
    for (int position : {-1, 0, 1}) {
        EXPECT_EQ(JsonGetArrayItem(array.get(), position), nullptr);
    }
    for (int i = 0; i < 3; ++i) {
        // Values start at 10 so that an item's value cannot be mistaken for its position.
        JsonAddItemToArray(array.get(), JsonCreateNumber(10 + i));
    }
    EXPECT_EQ(JsonGetArraySize(array.get()), 3);
    EXPECT_EQ(JsonGetArrayItem(array.get(), -1)->m_valueInt, 10);
    EXPECT_EQ(JsonGetArrayItem(array.get(), INT32_MIN)->m_valueInt, 10);
    EXPECT_EQ(JsonGetArrayItem(array.get(), 2)->m_valueInt, 12);
    EXPECT_EQ(JsonGetArrayItem(array.get(), 3), nullptr);
    EXPECT_EQ(JsonGetArrayItem(array.get(), INT32_MAX), nullptr);
}

TEST(JsonLookUp, ByNameIgnoresCaseAndFindsTheFirst) {
    JsonTree object(JsonCreateObject());
    JsonAddItemToObject(object.get(), "m_name", JsonCreateNumber(1));
    JsonAddItemToObject(object.get(), "true", JsonCreateNumber(2));
    // Equal to the key before it but for case; both members stay in the chain, and the look-up of
    // "True" stops at the earlier one, with value 2.
    JsonAddItemToObject(object.get(), "TRUE", JsonCreateNumber(3));
    EXPECT_EQ(JsonGetObjectItem(object.get(), "M_NAME")->m_valueInt, 1);
    EXPECT_EQ(JsonGetObjectItem(object.get(), "True")->m_valueInt, 2);
    EXPECT_EQ(JsonGetObjectItem(object.get(), "missing"), nullptr);
    EXPECT_EQ(JsonGetObjectItem(object.get(), nullptr), nullptr);

    JsonTree array(JsonCreateArray());
    EXPECT_EQ(JsonGetObjectItem(array.get(), nullptr), nullptr);
    JsonAddItemToArray(array.get(), JsonCreateNumber(7));
    // Array items have no key, and JsonStrCaseCmp calls two nulls equal, so a null name matches
    // the first item. The object above gave null for the same name because its members all have
    // keys.
    EXPECT_EQ(JsonGetObjectItem(array.get(), nullptr)->m_valueInt, 7);
    EXPECT_EQ(JsonGetObjectItem(array.get(), "x"), nullptr);

    JsonTree scalar(JsonCreateNumber(1));
    EXPECT_EQ(JsonGetObjectItem(scalar.get(), "x"), nullptr);
    EXPECT_EQ(JsonGetArraySize(scalar.get()), 0);
}

TEST(JsonLookUp, ByNameAgreesWithJsonStrCaseCmp) {
    // Every name of up to three bytes over letters of both cases, their neighbours in ASCII ('@', '[', '`',
    // '{'), '_' and two bytes that differ by 0x20 above ASCII, as keys and as looked-up names: the look-up
    // must find the first member that JsonStrCaseCmp calls equal.
    const char alphabet[] = {'a', 'A', 'z', 'Z', '@', '[', '`', '{', '_', '\xC4', '\xE4'};
    std::vector<std::string> names = {""};
    // Each pass extends only the names added by the pass before, those in [from, to). Starting
    // from the empty name, the passes add 11, 121 and 1331 names, 1464 in all; the loop ends once
    // the last name has three bytes.
    for (std::size_t from = 0, to = 1; names.back().size() < 3; from = to, to = names.size()) {
        // Bounded by to and indexed, because names grows inside the loop: a size() bound would not
        // end the pass, and iterators would be invalidated.
        for (std::size_t i = from; i < to; ++i) {
            for (const char c : alphabet) {
                names.push_back(names[i] + c);
            }
        }
    }
    JsonTree object(JsonCreateObject());
    for (const std::string& name : names) {
        JsonAddItemToObject(object.get(), name.c_str(), JsonCreateNumber(0));
    }
    const std::vector<JsonNode*> members = Children(object.get());
    for (const std::string& name : names) {
        JsonNode* expected = nullptr;
        for (JsonNode* member : members) {
            // A plain linear search serves as the reference: the first member in chain order that
            // compares equal. For "A" that is the member "a", which was added earlier.
            if (JsonStrCaseCmp(member->m_key, name.c_str()) == 0) {
                expected = member;
                break;
            }
        }
        ASSERT_NE(expected, nullptr);
        // Compares node addresses, since all members hold the value 0 and a wrong duplicate would
        // otherwise go unnoticed.
        ASSERT_EQ(JsonGetObjectItem(object.get(), name.c_str()), expected) << "name \"" << name << '"';
    }
}

TEST(JsonDelete, ReleasesEverythingAndLeavesWhatAReferenceShares) {
    // In place before the first node is made, so the final count covers each block of this test.
    CountingJsonHooks hooks;
    JsonDelete(nullptr);
    JsonNode* shared = JsonCreateArray();
    JsonAddItemToArray(shared, JsonCreateString("kept"));
    JsonNode* text = JsonCreateString("shared text");

    JsonNode* root = JsonCreateObject();
    JsonNode* reference = detail::JsonNewNode();
    *reference = *shared;
    // The copy above is shallow: reference now holds the same m_child pointer as shared. The mark
    // must be set after the copy, which overwrites m_type, and it is what keeps JsonDelete from
    // releasing the shared children.
    reference->m_type |= JsonType::IsReference;
    // The key "ref" belongs to the reference node itself and must go with it, although the
    // children stay; the zero count at the end depends on that.
    JsonAddItemToObject(root, "ref", reference);
    JsonNode* textReference = detail::JsonNewNode();
    *textReference = *text;
    textReference->m_type |= JsonType::IsReference;
    JsonAddItemToObject(root, "text", textReference);
    JsonNode* nested = JsonCreateArray();
    JsonAddItemToArray(nested, JsonCreateObject());
    JsonAddItemToObject(root, "nested", nested);
    // Deleted before shared and text, so the checks that follow read memory that a deletion
    // ignoring the mark would already have released.
    JsonDelete(root);

    ASSERT_NE(shared->m_child, nullptr);
    EXPECT_STREQ(shared->m_child->m_valueString, "kept");
    EXPECT_STREQ(text->m_valueString, "shared text");
    JsonDelete(shared);
    JsonDelete(text);
    EXPECT_EQ(hooks.LiveBlocks(), 0);
}

TEST(JsonInitHooks, EachFieldFallsBackToTheDefaultOnItsOwn) {
    // Static because a lambda converted to a function pointer cannot capture locals.
    static int allocations = 0;
    static int frees = 0;
    // Static initialisers run once per process, so a repeated run of the test needs this reset.
    allocations = frees = 0;
    auto allocate = +[](std::size_t size) -> void* {
        ++allocations;
        return std::malloc(size);
    };
    auto release = +[](void* block) {
        ++frees;
        std::free(block);
    };
    const JsonHooks onlyAllocate{allocate, nullptr};
    JsonInitHooks(&onlyAllocate);
    char* copy = detail::JsonStrDup("x");
    std::free(copy); // the free hook is free again
    EXPECT_EQ(allocations, 1);

    const JsonHooks onlyFree{nullptr, release};
    // Installing hooks replaces both fields, so allocation returns to the default and its count
    // stays at 1. A number node without a key is a single block, hence one release.
    JsonInitHooks(&onlyFree);
    JsonDelete(JsonCreateNumber(1));
    EXPECT_EQ(allocations, 1);
    EXPECT_EQ(frees, 1);

    // Null restores both defaults, as the unchanged counts below show. It also keeps this test's
    // counting hooks from staying installed for later tests.
    JsonInitHooks(nullptr);
    JsonDelete(JsonCreateNumber(1));
    EXPECT_EQ(allocations, 1);
    EXPECT_EQ(frees, 1);
}

} // namespace
} // namespace QEL::Json
