// Tree editing: scalar creators, typed array builders, detaching, deleting and replacing children by position
// and by name, and references. Every test runs under counting hooks and ends with no block left allocated.
#include "failing_json_hooks.h"
#include "json_tree_description.h"

#include <json.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace QEL::Json {
namespace {

using Testing::DescribeJsonChildren;
using Testing::DescribeJsonNode;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A fresh fixture is made for each test, so the counting hooks are in place before the first node
// is created and remain until TearDown has looked at the count. Each test has to delete whatever
// it still owns before it ends.
class EditTest : public ::testing::Test {
  protected:
    void TearDown() override { EXPECT_EQ(m_hooks.LiveBlocks(), 0) << "a node or text was left allocated"; }

    Testing::CountingJsonHooks m_hooks;
};

// The builder makes a number node from each value and does not keep the table, so the temporary
// list may end with the call.
JsonNode* Numbers(std::initializer_list<std::int32_t> values) {
    return JsonCreateIntArray(values.begin(), static_cast<std::int32_t>(values.size()));
}

struct Member {
    const char* key; // null: appended without key
    double value;
};

// Builds the members in list order. Those without key go in through JsonAddItemToArray, which
// appends to the same child chain but gives no name; the tests of null names need such a member.
JsonNode* MakeObject(std::initializer_list<Member> members) {
    JsonNode* object = JsonCreateObject();
    for (const Member& member : members) {
        if (member.key != nullptr) {
            JsonAddItemToObject(object, member.key, JsonCreateNumber(member.value));
        } else {
            JsonAddItemToArray(object, JsonCreateNumber(member.value));
        }
    }
    return object;
}

JsonNode* StringWithKey(const char* text, const char* key) {
    JsonNode* node = JsonCreateString(text);
    // JsonDelete frees the key with the node, so it must be a block from JsonStrDup and never the
    // literal itself.
    node->m_key = detail::JsonStrDup(key);
    return node;
}

// A node outside any container must have no neighbours: a link left over would still lead into the
// list it came from.
void ExpectUnlinked(const JsonNode* node) {
    EXPECT_EQ(node->m_next, nullptr);
    EXPECT_EQ(node->m_prev, nullptr);
}

// child is what a detach gave: null where expected is "", else an unlinked node described as expected.
// Deletes it.
void ExpectDetachedAs(JsonNode* child, const char* expected) {
    if (*expected == '\0') {
        EXPECT_EQ(child, nullptr);
        return;
    }
    // A failed ASSERT leaves only this helper; the calling test continues with its own checks and
    // cleanup.
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(DescribeJsonNode(child), expected);
    ExpectUnlinked(child);
    JsonDelete(child);
}

// intView is what m_valueInt must hold: the value cut off toward zero, or INT32_MIN when that does
// not fit. Thus 2.9 gives 2 and 3e10 gives INT32_MIN.
struct ExpectedNumber {
    double value;
    std::int32_t intView;
};

// array was built from one input per expected number and a NaN after them: it holds those numbers in order,
// linked both ways, each with its integer view, and then the NaN.
void ExpectNumbersThenNaN(const JsonNode* array, const std::vector<ExpectedNumber>& expected) {
    ASSERT_NE(array, nullptr);
    // One more than expected, for the NaN at the end. The size is asserted because the accesses by
    // index below use their results without a null check.
    ASSERT_EQ(JsonGetArraySize(array), static_cast<std::int32_t>(expected.size() + 1));
    // The description marks a child whose m_prev does not point to its predecessor, so the absence
    // of the mark proves the backward links.
    EXPECT_EQ(DescribeJsonChildren(array).find("<bad m_prev>"), std::string::npos);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].value);
        const JsonNode* element = JsonGetArrayItem(array, static_cast<std::int32_t>(i));
        EXPECT_EQ(element->m_type, JsonType::Number);
        // Compared without tolerance: the builders must store the very value, and widening a float
        // to double loses nothing.
        EXPECT_EQ(element->m_valueDouble, expected[i].value);
        EXPECT_EQ(element->m_valueInt, expected[i].intView);
    }
    // NaN is unequal even to itself, so it cannot be one of the expected numbers and needs a check
    // of its own.
    const JsonNode* nan = JsonGetArrayItem(array, static_cast<std::int32_t>(expected.size()));
    EXPECT_TRUE(std::isnan(nan->m_valueDouble));
    EXPECT_EQ(nan->m_valueInt, INT32_MIN);
}

// ---- Creators ----

TEST_F(EditTest, ScalarCreatorsMakeBareNodesWithAZeroIntegerView) {
    struct Case {
        const char* description;
        JsonNode* (*create)();
        std::int32_t type;
    };
    // Any nonzero argument gives True, negative ones included; there is no separate meaning for 1.
    const Case cases[] = {
        {"True", &JsonCreateTrue, JsonType::True},
        {"False", &JsonCreateFalse, JsonType::False},
        {"Null", &JsonCreateNull, JsonType::Null},
        {"Bool(0)", [] { return JsonCreateBool(0); }, JsonType::False},
        {"Bool(1)", [] { return JsonCreateBool(1); }, JsonType::True},
        {"Bool(2)", [] { return JsonCreateBool(2); }, JsonType::True},
        {"Bool(-1)", [] { return JsonCreateBool(-1); }, JsonType::True},
        {"Bool(INT32_MIN)", [] { return JsonCreateBool(INT32_MIN); }, JsonType::True},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        JsonNode* node = c.create();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->m_type, c.type);
        // The integer view stays 0 even for True, so m_type is the one field that tells these
        // nodes apart.
        EXPECT_EQ(node->m_valueInt, 0);
        EXPECT_EQ(node->m_valueDouble, 0.0);
        EXPECT_EQ(node->m_child, nullptr);
        EXPECT_EQ(node->m_valueString, nullptr);
        EXPECT_EQ(node->m_key, nullptr);
        ExpectUnlinked(node);
        JsonDelete(node);
    }
}

// ---- Typed array builders ----

TEST_F(EditTest, IntArrayHoldsEachIntegerExactlyInOrder) {
    // Includes both ends of the 32-bit range. A double represents every such integer exactly, so
    // both views of an element must equal the input.
    const std::int32_t values[] = {1, -2, 2147483647, INT32_MIN, 0};
    JsonNode* array = JsonCreateIntArray(values, 5);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->m_type, JsonType::Array);
    ExpectUnlinked(array);
    EXPECT_EQ(DescribeJsonNode(array), "[1,-2,2147483647,-2147483648,0]");
    const JsonNode* element = array->m_child;
    // Follows m_next instead of asking by index, so the order and the links of the chain are
    // tested along with the values.
    for (std::int32_t value : values) {
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->m_type, JsonType::Number);
        EXPECT_EQ(element->m_valueInt, value);
        EXPECT_EQ(element->m_valueDouble, static_cast<double>(value));
        EXPECT_EQ(element->m_key, nullptr);
        element = element->m_next;
    }
    JsonDelete(array);
}

TEST_F(EditTest, ArrayBuildersWithoutEntriesGiveEmptyArraysAndReadNothing) {
    // A null table stands for one that must not be read: any access would crash.
    for (std::int32_t count : {0, -3, INT32_MIN}) {
        SCOPED_TRACE(count);
        // Zero and negative counts alike mean no entries, for each of the four builders. The
        // result is an empty array, not null, so null is left to mean a failed allocation.
        JsonNode* arrays[] = {JsonCreateIntArray(nullptr, count), JsonCreateFloatArray(nullptr, count),
                              JsonCreateDoubleArray(nullptr, count), JsonCreateStringArray(nullptr, count)};
        for (JsonNode* array : arrays) {
            ASSERT_NE(array, nullptr);
            EXPECT_EQ(array->m_type, JsonType::Array);
            EXPECT_EQ(array->m_child, nullptr);
            JsonDelete(array);
        }
    }
}

TEST_F(EditTest, FloatArrayWidensEachFloatExactly) {
    struct Case {
        float input;
        double value;
        std::int32_t intView;
    };
    // value is the float after widening: 0.1f becomes 0.10000000149011612, not 0.1. The integer
    // view is taken from it, so -2.9f gives -2, while 2.5e9 and -2.5e9 both lie outside the 32-bit
    // range and give INT32_MIN.
    const Case cases[] = {
        {0.1f, 0.10000000149011612, 0},      {-2.9f, static_cast<double>(-2.9f), -2},
        {16777216.0f, 16777216.0, 16777216}, {2.5e9f, 2.5e9, INT32_MIN},
        {-2.5e9f, -2.5e9, INT32_MIN},        {std::numeric_limits<float>::infinity(), kInfinity, INT32_MIN},
    };
    std::vector<float> inputs;
    std::vector<ExpectedNumber> expected;
    for (const Case& c : cases) {
        inputs.push_back(c.input);
        expected.push_back({c.value, c.intView});
    }
    // Has no entry in expected; ExpectNumbersThenNaN counts on exactly one extra input, in last
    // place.
    inputs.push_back(std::numeric_limits<float>::quiet_NaN());
    JsonNode* array = JsonCreateFloatArray(inputs.data(), static_cast<std::int32_t>(inputs.size()));
    ExpectNumbersThenNaN(array, expected);
    JsonDelete(array);
}

TEST_F(EditTest, DoubleArrayKeepsValuesAndTakesTheIntegerViewOfEach) {
    struct Case {
        double input;
        std::int32_t intView;
    };
    // The fraction is dropped before the range matters: 2147483647.9 still gives 2147483647, and
    // -2147483648.9 gives INT32_MIN as its true integer part. From 2147483648.0 upward the result
    // is INT32_MIN too, so a large positive number has a negative integer view.
    const Case cases[] = {
        {0.5, 0},
        {2.9, 2},
        {-2.9, -2},
        {2147483647.9, 2147483647},
        {-2147483648.9, INT32_MIN},
        {2147483648.0, INT32_MIN},
        {3e10, INT32_MIN},
        {-3e10, INT32_MIN},
        {kInfinity, INT32_MIN},
        {-kInfinity, INT32_MIN},
    };
    std::vector<double> inputs;
    std::vector<ExpectedNumber> expected;
    for (const Case& c : cases) {
        inputs.push_back(c.input);
        expected.push_back({c.input, c.intView});
    }
    // Last again, as the check below requires.
    inputs.push_back(kNaN);
    JsonNode* array = JsonCreateDoubleArray(inputs.data(), static_cast<std::int32_t>(inputs.size()));
    ExpectNumbersThenNaN(array, expected);
    JsonDelete(array);
}

TEST_F(EditTest, StringArrayHoldsCopiesOfTheTexts) {
    char first[] = "a";
    // The first text lies in a writable buffer so that it can be changed later. The last is one
    // character of two UTF-8 bytes, which must come back unchanged.
    const char* const texts[] = {first, "b", "", "\xC3\xA9"};
    JsonNode* array = JsonCreateStringArray(texts, 4);
    ASSERT_NE(array, nullptr);
    first[0] = 'z'; // the element holds its own copy
    EXPECT_EQ(DescribeJsonNode(array), "[\"a\",\"b\",\"\",\"\xC3\xA9\"]");
    for (const JsonNode* element = array->m_child; element != nullptr; element = element->m_next) {
        EXPECT_EQ(element->m_type, JsonType::String);
        EXPECT_EQ(element->m_key, nullptr);
    }
    // A literal cannot be altered to prove the copy, so here the pointers are compared instead.
    EXPECT_NE(array->m_child->m_next->m_valueString, texts[1]);
    JsonDelete(array);
}

// ---- Detach and delete ----

TEST_F(EditTest, DetachByPositionUnlinksThatChildAndClosesTheGap) {
    struct Case {
        std::int32_t position;
        const char* detached; // "" when none is
        const char* remaining;
    };
    const Case cases[] = {
        {0, "1", "2,3"},         {1, "2", "1,3"},  {2, "3", "1,2"},          {-1, "1", "2,3"},
        {INT32_MIN, "1", "2,3"}, {3, "", "1,2,3"}, {INT32_MAX, "", "1,2,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        JsonNode* array = Numbers({1, 2, 3});
        // The helper also deletes the child. If the list still pointed to it, the description that
        // follows and the final delete would read freed memory.
        ExpectDetachedAs(JsonDetachItemFromArray(array, c.position), c.detached);
        // Because the description marks bad backward links, this also shows that the neighbours
        // were joined in both directions: without 2, the 3 must point back to 1.
        EXPECT_EQ(DescribeJsonChildren(array), c.remaining);
        JsonDelete(array);
    }
}

TEST_F(EditTest, DetachingTheOnlyChildEmptiesTheContainer) {
    JsonNode* array = Numbers({7});
    JsonNode* child = JsonDetachItemFromArray(array, 0);
    ASSERT_NE(child, nullptr);
    // The container must forget its last child. Otherwise the child, now owned by the caller,
    // would be freed once more with the array.
    EXPECT_EQ(array->m_child, nullptr);
    EXPECT_EQ(JsonDetachItemFromArray(array, 0), nullptr);
    JsonDelete(child);
    JsonDelete(array);
}

TEST_F(EditTest, DetachedChildKeepsItsKeyAndItsChildren) {
    JsonNode* object = JsonCreateObject();
    JsonAddItemToObject(object, "list", Numbers({1, 2}));
    JsonAddItemToObject(object, "n", JsonCreateNumber(3));
    // Positions work on objects as well, counting members in the order they were added.
    JsonNode* child = JsonDetachItemFromArray(object, 0);
    // Only the links to siblings are cut. The key and the subtree move with the child, so one
    // JsonDelete frees them all.
    EXPECT_EQ(DescribeJsonNode(child), "list:[1,2]");
    EXPECT_EQ(DescribeJsonNode(object), "{n:3}");
    JsonDelete(child);
    JsonDelete(object);
}

// The object {"m_name":1,"a":2,"A":3, 4 without key,"b":5}, and which member each name designates.
struct NameCase {
    const char* description;
    const char* name;
    const char* removed; // "" when no member matches
    const char* remaining;
};
// A name must match in full but not in letter case, and the first match in chain order wins even
// over a later one with the exact spelling: A takes a:2 and not A:3. A null name matches a member
// without key, so it passes over m_name, a and A and takes 4.
const NameCase kNameCases[] = {
    {"other letter case", "M_NAME", "m_name:1", "a:2,A:3,4,b:5"},
    {"first of two equal names", "a", "a:2", "m_name:1,A:3,4,b:5"},
    {"first of two, other case", "A", "a:2", "m_name:1,A:3,4,b:5"},
    {"null name: first member without key", nullptr, "4", "m_name:1,a:2,A:3,b:5"},
    {"last member", "B", "b:5", "m_name:1,a:2,A:3,4"},
    {"no such name", "zz", "", "m_name:1,a:2,A:3,4,b:5"},
    {"prefix of a name", "m_nam", "", "m_name:1,a:2,A:3,4,b:5"},
    {"name longer than a key", "m_names", "", "m_name:1,a:2,A:3,4,b:5"},
    {"empty name", "", "", "m_name:1,a:2,A:3,4,b:5"},
};

// Made anew for each case, since the operations under test change the object.
JsonNode* NameCaseObject() { return MakeObject({{"m_name", 1}, {"a", 2}, {"A", 3}, {nullptr, 4}, {"b", 5}}); }

TEST_F(EditTest, DetachByNameTakesTheFirstMemberItDesignates) {
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.description);
        JsonNode* object = NameCaseObject();
        // The helper checks that the member is unlinked and then deletes it; the object is
        // responsible only for the rest.
        ExpectDetachedAs(JsonDetachItemFromObject(object, c.name), c.removed);
        EXPECT_EQ(DescribeJsonChildren(object), c.remaining);
        JsonDelete(object);
    }
}

TEST_F(EditTest, DeleteByNameFreesTheFirstMemberItDesignates) {
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.description);
        JsonNode* object = NameCaseObject();
        // Counted once the object is complete, so the difference afterwards is just what the
        // delete released.
        const std::int64_t before = m_hooks.LiveBlocks();
        JsonDeleteItemFromObject(object, c.name);
        // A member with key is two blocks, one without key (the number 4) is one.
        const std::int64_t freed = *c.removed == '\0' ? 0 : (c.name == nullptr ? 1 : 2);
        // Taking a member out of the list without freeing it would pass the description below but
        // not this count.
        EXPECT_EQ(before - m_hooks.LiveBlocks(), freed);
        EXPECT_EQ(DescribeJsonChildren(object), c.remaining);
        JsonDelete(object);
    }
}

// Array elements have no keys, so no text can match them: the name "1" means neither the value 1
// nor a position. A null name matches each of them and therefore takes the first, 1 and then 2.
TEST_F(EditTest, NameOperationsOnAnArrayMatchOnlyANullName) {
    JsonNode* array = Numbers({1, 2, 3});
    EXPECT_EQ(JsonDetachItemFromObject(array, "1"), nullptr);
    EXPECT_EQ(JsonDetachItemFromObject(array, ""), nullptr);
    JsonDeleteItemFromObject(array, "x");
    EXPECT_EQ(DescribeJsonChildren(array), "1,2,3");
    JsonDeleteItemFromObject(array, nullptr);
    EXPECT_EQ(DescribeJsonChildren(array), "2,3");
    JsonNode* child = JsonDetachItemFromObject(array, nullptr);
    EXPECT_EQ(DescribeJsonNode(child), "2");
    EXPECT_EQ(DescribeJsonChildren(array), "3");
    JsonDelete(child);
    JsonDelete(array);

    JsonNode* empty = JsonCreateObject();
    // Without children even a null name finds nothing, so detaching gives null and deleting does
    // nothing.
    EXPECT_EQ(JsonDetachItemFromObject(empty, nullptr), nullptr);
    JsonDeleteItemFromObject(empty, nullptr);
    EXPECT_EQ(empty->m_child, nullptr);
    JsonDelete(empty);
}

// ---- Replace ----

TEST_F(EditTest, ReplaceByPositionPutsTheNewNodeInTheOldOnesPlace) {
    struct Case {
        std::int32_t position;
        bool placed;
        const char* result;
    };
    // Negative positions replace the first child, as in detaching. A position past the end changes
    // nothing and does not append: both 3 and 5 leave 1,2,3.
    const Case cases[] = {
        {0, true, "\"x\",2,3"},  {1, true, "1,\"x\",3"},         {2, true, "1,2,\"x\""},
        {-4, true, "\"x\",2,3"}, {INT32_MIN, true, "\"x\",2,3"}, {3, false, "1,2,3"},
        {5, false, "1,2,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        JsonNode* array = Numbers({1, 2, 3});
        JsonNode* item = JsonCreateString("x");
        // Counted with the new string already allocated, so the replacement itself can only lower
        // the number. It frees one block, the node of the old number, which has no key or text.
        const std::int64_t before = m_hooks.LiveBlocks();
        JsonReplaceItemInArray(array, c.position, item);
        EXPECT_EQ(DescribeJsonChildren(array), c.result);
        // Ownership depends on the outcome. A placed item belongs to the array and must not be
        // deleted here; one that was not placed is still the caller's, or its blocks would be left
        // over.
        if (c.placed) {
            EXPECT_EQ(m_hooks.LiveBlocks(), before - 1) << "the replaced number is freed at once";
        } else {
            ExpectUnlinked(item); // still the caller's
            EXPECT_EQ(m_hooks.LiveBlocks(), before);
            JsonDelete(item);
        }
        JsonDelete(array);
    }
}

TEST_F(EditTest, ReplaceByPositionLeavesTheNewNodesKeyAlone) {
    JsonNode* array = Numbers({1, 2, 3});
    // The key comes along into the array although elements there normally have none; replacing by
    // position neither adds nor removes one.
    JsonReplaceItemInArray(array, 1, StringWithKey("x", "k"));
    EXPECT_EQ(DescribeJsonChildren(array), "1,k:\"x\",3");
    JsonDelete(array);

    JsonNode* object = MakeObject({{"a", 1}, {"b", 2}});
    // The new node has no key and gets none, so the name b disappears from the object. A caller
    // who wants to keep the name has to replace by name.
    JsonReplaceItemInArray(object, 1, JsonCreateNumber(3));
    EXPECT_EQ(DescribeJsonChildren(object), "a:1,3");
    // The key other arrives with the node and stands where a was; the old member's key is not
    // passed on.
    JsonReplaceItemInArray(object, 0, StringWithKey("y", "other"));
    EXPECT_EQ(DescribeJsonChildren(object), "other:\"y\",3");
    JsonDelete(object);
}

TEST_F(EditTest, ReplaceByNameTakesTheCallersSpellingOfTheName) {
    struct Case {
        const char* name;
        bool placed;
        const char* result;
    };
    // On {"a":1,"B":2,"A":3}.
    const Case cases[] = {
        {"b", true, "a:1,b:9,A:3"}, {"B", true, "a:1,B:9,A:3"},  {"a", true, "a:9,B:2,A:3"},
        {"A", true, "A:9,B:2,A:3"}, {"c", false, "a:1,B:2,A:3"}, {"", false, "a:1,B:2,A:3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonNode* object = MakeObject({{"a", 1}, {"B", 2}, {"A", 3}});
        JsonNode* item = JsonCreateNumber(9);
        JsonReplaceItemInObject(object, c.name, item);
        EXPECT_EQ(DescribeJsonChildren(object), c.result);
        if (c.placed) {
            // The item may still be read after the call because the object holds the node itself,
            // not a copy of it.
            EXPECT_NE(item->m_key, c.name) << "the key is a copy";
        } else {
            // Without a match the name is not copied either; the item comes back exactly as it was
            // passed.
            EXPECT_EQ(item->m_key, nullptr);
            ExpectUnlinked(item); // still the caller's
            JsonDelete(item);
        }
        JsonDelete(object);
    }
}

TEST_F(EditTest, ReplaceByNameReleasesAKeyTheNewNodeHad) {
    JsonNode* object = MakeObject({{"a", 1}, {"b", 2}});
    JsonNode* item = StringWithKey("x", "old");
    // Eight blocks at this point: the object, two for each of its two members, and node, text and
    // key of the item. After the replacement six remain: the object, two for b, and three for the
    // item under its new key.
    const std::int64_t before = m_hooks.LiveBlocks();
    JsonReplaceItemInObject(object, "A", item);
    EXPECT_EQ(DescribeJsonChildren(object), "A:\"x\",b:2");
    // Freed: the old member (node and key) and the old key of the new node; made: the copy of the name.
    EXPECT_EQ(before - m_hooks.LiveBlocks(), 2);
    JsonDelete(object);
}

// The old key of the new node may be released only once a member has been found. Otherwise a
// failed search would take the key from a node that still belongs to the caller.
TEST_F(EditTest, ReplaceByNameWithoutMatchLeavesTheNewNodeAsItWas) {
    JsonNode* object = MakeObject({{"a", 1}});
    JsonNode* item = StringWithKey("x", "old");
    JsonReplaceItemInObject(object, "b", item);
    EXPECT_EQ(DescribeJsonChildren(object), "a:1");
    EXPECT_EQ(DescribeJsonNode(item), "old:\"x\"");
    ExpectUnlinked(item);
    JsonDelete(item);
    JsonDelete(object);
}

// ---- References ----

TEST_F(EditTest, ReferenceSharesChildrenAndTextAndCopiesValues) {
    JsonNode* array = Numbers({1, 2});
    JsonNode* text = JsonCreateString("shared");
    JsonNode* number = JsonCreateNumber(-2.5);
    JsonNode* holder = JsonCreateArray();
    JsonAddItemReferenceToArray(holder, array);
    JsonAddItemReferenceToArray(holder, text);
    JsonAddItemReferenceToArray(holder, number);
    // The & marks a node with the reference flag. The values shown are reached through the shared
    // child chain and text, or, for the number, through its own copy.
    EXPECT_EQ(DescribeJsonNode(holder), "[&[1,2],&\"shared\",&-2.5]");

    const JsonNode* toArray = JsonGetArrayItem(holder, 0);
    // The flag is added to the type bits, so comparing m_type with a plain type fails for a
    // reference unless the flag is masked out first.
    EXPECT_EQ(toArray->m_type, JsonType::Array | JsonType::IsReference);
    // The same pointers, not equal copies: this is why a reference must not free its children or
    // text, and why it must not be used after the referenced node is gone.
    EXPECT_EQ(toArray->m_child, array->m_child);
    EXPECT_EQ(JsonGetArrayItem(holder, 1)->m_valueString, text->m_valueString);
    EXPECT_EQ(JsonGetArrayItem(holder, 2)->m_valueInt, -2);
    // What is linked into the holder is the new reference node. The referenced nodes keep their
    // own links and flags, so they may be members of another container at the same time.
    for (JsonNode* referenced : {array, text, number}) {
        ExpectUnlinked(referenced);
        EXPECT_EQ(referenced->m_type & JsonType::IsReference, 0);
    }

    JsonDelete(holder); // frees the three references only
    EXPECT_EQ(DescribeJsonNode(array), "[1,2]");
    EXPECT_EQ(DescribeJsonNode(text), "\"shared\"");
    JsonDelete(array);
    JsonDelete(text);
    JsonDelete(number);
}

TEST_F(EditTest, ReferenceMadeFromALinkedMemberHasNoLinksAndNoKey) {
    JsonNode* object = MakeObject({{"a", 1}, {"b", 2}, {"c", 3}});
    JsonNode* middle = JsonGetObjectItem(object, "b");
    // The member b stands between a and c and has a key. Copying its links would tie the reference
    // to those siblings, and sharing its key would let two nodes free one block.
    JsonNode* reference = detail::JsonCreateReference(middle);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(DescribeJsonNode(reference), "&2");
    ExpectUnlinked(reference);
    // A reference to a reference keeps the flag and still owns nothing shared.
    JsonNode* again = detail::JsonCreateReference(reference);
    EXPECT_EQ(again->m_type, JsonType::Number | JsonType::IsReference);
    JsonDelete(again);
    JsonDelete(reference);
    // The object was not touched: its three members are still linked and b still has its key.
    EXPECT_EQ(DescribeJsonChildren(object), "a:1,b:2,c:3");
    JsonDelete(object);
}

// A reference takes over the child pointer as it is at that moment. For filled this is the node 1,
// and the later 2 is linked behind it and thus visible. For empty it is null, and the later 3 is
// stored only in the original array, so the reference remains [].
TEST_F(EditTest, ReferenceSeesLaterAppendsOnlyWhenTheChainWasNotEmpty) {
    JsonNode* filled = Numbers({1});
    JsonNode* empty = JsonCreateArray();
    JsonNode* holder = JsonCreateArray();
    JsonAddItemReferenceToArray(holder, filled);
    JsonAddItemReferenceToArray(holder, empty);
    JsonAddItemToArray(filled, JsonCreateNumber(2));
    JsonAddItemToArray(empty, JsonCreateNumber(3));
    EXPECT_EQ(DescribeJsonNode(holder), "[&[1,2],&[]]");
    // The references are released before the arrays they share with; 1, 2 and 3 are then freed
    // once each by their real owners.
    JsonDelete(holder);
    EXPECT_EQ(DescribeJsonNode(filled), "[1,2]");
    EXPECT_EQ(DescribeJsonNode(empty), "[3]");
    JsonDelete(filled);
    JsonDelete(empty);
}

TEST_F(EditTest, ReferenceInAnObjectCarriesItsOwnCopyOfTheName) {
    JsonNode* other = JsonCreateObject();
    JsonAddItemToObject(other, "x", Numbers({1, 2}));
    // A member of another object, with a key and two children, so that the test covers what must
    // be shared, the children, next to what must be separate, the key.
    JsonNode* referenced = JsonGetObjectItem(other, "x");
    const char* referencedKey = referenced->m_key;

    // A writable buffer: it is changed after the call, and the reference must still be found to be
    // named k.
    char name[] = "k";
    JsonNode* container = MakeObject({{"first", 0}});
    JsonAddItemReferenceToObject(container, name, referenced);
    name[0] = 'z';
    EXPECT_EQ(DescribeJsonChildren(container), "first:0,&k:[1,2]");
    // The pointer shows that the referenced node kept the same key block; the next check shows
    // that its text was not overwritten.
    EXPECT_EQ(referenced->m_key, referencedKey);
    EXPECT_STREQ(referenced->m_key, "x");

    JsonDelete(container); // frees the reference and its key
    EXPECT_EQ(DescribeJsonNode(other), "{x:[1,2]}");
    JsonDelete(other);
}

TEST_F(EditTest, DetachedReferenceIsDeletedWithoutTouchingTheReferencedNode) {
    JsonNode* text = JsonCreateString("t");
    JsonNode* holder = JsonCreateObject();
    JsonAddItemReferenceToObject(holder, "r", text);
    // The name finds the reference in spite of its letter case and frees the node and its key. The
    // text t is shared and stays with its owner, which is described and deleted afterwards.
    JsonDeleteItemFromObject(holder, "R");
    EXPECT_EQ(holder->m_child, nullptr);
    EXPECT_EQ(DescribeJsonNode(text), "\"t\"");
    JsonDelete(holder);
    JsonDelete(text);
}

} // namespace
} // namespace QEL::Json
