// Tree editing when memory runs out: every allocation of each creator, builder, reference and replace
// operation is failed in turn. The result must be complete or absent (or, where the rules allow, lack only a
// text), and no block may be left behind or freed twice.
#include "failing_json_hooks.h"
#include "json_tree_description.h"

#include <json.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace QEL::Json {
namespace {

using Testing::DescribeJsonChildren;
using Testing::DescribeJsonNode;
using Testing::ForEachJsonAllocationFailure;

// Fixture trees are built under the failing hooks too; each maker gives a complete tree or null, so that an
// operation runs only on the tree it expects.
JsonNode* ObjectOrNull(std::initializer_list<const char*> keys) {
    JsonNode* object = JsonCreateObject();
    double value = 1;
    // Values count up from 1 in key order, so {"a", "B"} gives a:1 and B:2; the expected texts of
    // the tests below rely on this numbering.
    for (const char* key : keys) {
        if (object == nullptr) {
            return nullptr;
        }
        JsonNode* member = JsonCreateNumber(value++);
        // The member is added before it is checked: a node that got no key then already belongs to
        // the object, and deleting the object frees it as well. The add must therefore accept a
        // null member.
        JsonAddItemToObject(object, key, member);
        if (member == nullptr || member->m_key == nullptr) {
            JsonDelete(object);
            return nullptr;
        }
    }
    return object;
}

// Gives a node only when it has its text and, if a key was asked for, its key too. Whatever was
// made before a failure is freed here, so a null result leaves the caller nothing to clean up. A
// null key means a node without key.
JsonNode* StringOrNull(const char* text, const char* key) {
    JsonNode* node = JsonCreateString(text);
    if (node != nullptr && node->m_valueString != nullptr && key != nullptr) {
        // The node owns its key and JsonDelete releases it, so the key has to be a copy made by
        // JsonStrDup and not the caller's pointer.
        node->m_key = detail::JsonStrDup(key);
        if (node->m_key == nullptr) {
            JsonDelete(node);
            return nullptr;
        }
    }
    // JsonCreateString can give a node whose text could not be copied; for a fixture that counts
    // as a failure.
    if (node != nullptr && node->m_valueString == nullptr) {
        JsonDelete(node);
        return nullptr;
    }
    return node;
}

// A scalar is a single node without text or key, so there is no partial result: a run with a
// failure must give null and a run without one must give the node.
TEST(EditMemoryTest, ScalarCreatorsGiveANodeOrNull) {
    struct Case {
        const char* description;
        JsonNode* (*create)();
        std::int32_t type;
    };
    const Case cases[] = {
        {"True", &JsonCreateTrue, JsonType::True},
        {"False", &JsonCreateFalse, JsonType::False},
        {"Null", &JsonCreateNull, JsonType::Null},
        {"Bool(3)", [] { return JsonCreateBool(3); }, JsonType::True},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        ForEachJsonAllocationFailure([&](bool failureInjected) {
            JsonNode* node = c.create();
            // The comparison demands both directions at once: null without a failure is as wrong
            // as a node in spite of one.
            ASSERT_EQ(node == nullptr, failureInjected);
            if (node != nullptr) {
                EXPECT_EQ(node->m_type, c.type);
            }
            // Reached with null on the failing runs, which JsonDelete has to accept.
            JsonDelete(node);
        });
    }
}

TEST(EditMemoryTest, NumberArrayBuildersGiveTheWholeArrayOrNull) {
    const std::int32_t ints[] = {1, -2, 3};
    const float floats[] = {0.5f, -2.0f, 3.0f};
    const double doubles[] = {0.5, -2, 3e10};
    struct Case {
        const char* description;
        // Each builder receives all three tables and uses one, so lambdas without captures fit a
        // single function pointer type.
        JsonNode* (*build)(const std::int32_t*, const float*, const double*);
        const char* expected;
    };
    const Case cases[] = {
        {"ints", [](const std::int32_t* i, const float*, const double*) { return JsonCreateIntArray(i, 3); },
         "[1,-2,3]"},
        {"floats",
         [](const std::int32_t*, const float* f, const double*) { return JsonCreateFloatArray(f, 3); },
         "[0.5,-2,3]"},
        {"doubles",
         [](const std::int32_t*, const float*, const double* d) { return JsonCreateDoubleArray(d, 3); },
         "[0.5,-2,30000000000]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        ForEachJsonAllocationFailure([&](bool failureInjected) {
            JsonNode* array = c.build(ints, floats, doubles);
            // Every allocation is a node here, so any failure takes the whole array.
            ASSERT_EQ(array == nullptr, failureInjected);
            if (array != nullptr) {
                EXPECT_EQ(DescribeJsonNode(array), c.expected);
            }
            JsonDelete(array);
        });
    }
}

// An element needs a node and a text copy, and the two fail differently: a missing node takes the
// whole array, while a missing text leaves the element in its place.
TEST(EditMemoryTest, StringArrayBuilderLosesAtMostTheTextOfAnElement) {
    const char* const texts[] = {"a", "bc", "d"};
    ForEachJsonAllocationFailure([&](bool failureInjected) {
        JsonNode* array = JsonCreateStringArray(texts, 3);
        if (!failureInjected) {
            ASSERT_NE(array, nullptr);
            EXPECT_EQ(DescribeJsonNode(array), "[\"a\",\"bc\",\"d\"]");
        } else if (array != nullptr) {
            // Only a text copy failed: that element stays, without text.
            const std::string description = DescribeJsonNode(array);
            // One allocation fails per run, so just one of the three texts can be missing, and its
            // neighbours must be untouched.
            EXPECT_TRUE(description == "[<no text>,\"bc\",\"d\"]" ||
                        description == "[\"a\",<no text>,\"d\"]" || description == "[\"a\",\"bc\",<no text>]")
                << description;
        }
        JsonDelete(array);
    });
}

// The reference is a single node added behind the 1 that holder already has: [1] becomes
// [1,&[1,2]] or stays [1]. A half-made reference, such as one without its children, matches
// neither text.
TEST(EditMemoryTest, ReferenceToArrayIsAppendedWholeOrNotAtAll) {
    ForEachJsonAllocationFailure([](bool failureInjected) {
        const std::int32_t values[] = {1, 2};
        JsonNode* target = JsonCreateIntArray(values, 2);
        JsonNode* holder = JsonCreateIntArray(values, 1);
        if (target != nullptr && holder != nullptr) {
            JsonAddItemReferenceToArray(holder, target);
            const std::string description = DescribeJsonNode(holder);
            if (failureInjected && description == "[1]") {
                SUCCEED() << "the reference could not be made";
            } else {
                EXPECT_EQ(description, "[1,&[1,2]]");
            }
            // The holder goes first and the target is described afterwards, which shows that
            // deleting a reference leaves the shared children 1 and 2 alive.
            JsonDelete(holder);
            EXPECT_EQ(DescribeJsonNode(target), "[1,2]");
            // Already deleted above; null keeps the common cleanup below from freeing it a second
            // time.
            holder = nullptr;
        }
        JsonDelete(holder);
        JsonDelete(target);
    });
}

TEST(EditMemoryTest, ReferenceToObjectMayLackOnlyItsKey) {
    ForEachJsonAllocationFailure([](bool failureInjected) {
        JsonNode* other = ObjectOrNull({"x"});
        JsonNode* holder = ObjectOrNull({"a"});
        if (other != nullptr && holder != nullptr) {
            // The target is a linked member with a key of its own, x:1. Its reference must be
            // named k without changing that key.
            JsonNode* target = other->m_child;
            const char* targetKey = target->m_key;
            JsonAddItemReferenceToObject(holder, "k", target);
            const std::string description = DescribeJsonChildren(holder);
            if (!failureInjected) {
                EXPECT_EQ(description, "a:1,&k:1");
            } else {
                // Either no reference was made (and no name copied) or only the copy of the name failed.
                EXPECT_TRUE(description == "a:1" || description == "a:1,&1") << description;
            }
            // Compares pointers and not texts, so a key that was released and copied again would
            // be noticed too.
            EXPECT_EQ(target->m_key, targetKey);
            JsonDelete(holder);
            EXPECT_EQ(DescribeJsonNode(other), "{x:1}");
            holder = nullptr;
        }
        JsonDelete(holder);
        JsonDelete(other);
    });
}

// The expected result is the same in every run: once the three fixtures exist, neither the add nor
// the replacement may depend on getting memory. The old child is an object with two named members,
// five blocks in all, so freeing just its own node would leave four behind.
TEST(EditMemoryTest, ReplaceByPositionFreesTheOldChildWithAllItOwns) {
    ForEachJsonAllocationFailure([](bool) {
        JsonNode* array = JsonCreateArray();
        JsonNode* old = ObjectOrNull({"p", "q"});
        JsonNode* item = StringOrNull("x", "k");
        if (array != nullptr && old != nullptr && item != nullptr) {
            JsonAddItemToArray(array, old);
            JsonReplaceItemInArray(array, 0, item);
            EXPECT_EQ(DescribeJsonChildren(array), "k:\"x\"");
            // The replacement has freed old, and item now belongs to the array. Both are cleared
            // so that the deletes below release only the array. When a fixture is missing nothing
            // was linked yet, and each part is deleted on its own.
            old = nullptr;
            item = nullptr;
        }
        JsonDelete(array);
        JsonDelete(old);
        JsonDelete(item);
    });
}

// The name b finds the member B, and the new node, which comes with the key old, is renamed to b.
// That copy is the one allocation of the operation; if it fails, the node still takes the place
// but has no key.
TEST(EditMemoryTest, ReplaceByNameMayLackOnlyTheNewKey) {
    ForEachJsonAllocationFailure([](bool failureInjected) {
        JsonNode* object = ObjectOrNull({"a", "B"});
        JsonNode* item = StringOrNull("x", "old");
        if (object != nullptr && item != nullptr) {
            JsonReplaceItemInObject(object, "b", item);
            const std::string description = DescribeJsonChildren(object);
            if (!failureInjected) {
                EXPECT_EQ(description, "a:1,b:\"x\"");
            } else {
                // The old key is released even when its replacement cannot be copied.
                EXPECT_TRUE(description == "a:1,b:\"x\"" || description == "a:1,\"x\"") << description;
            }
            // The object owns the item in both outcomes, with or without its key.
            item = nullptr;
        }
        JsonDelete(object);
        JsonDelete(item);
    });
}

TEST(EditMemoryTest, DeletingAReferenceByNameFreesOnlyTheReference) {
    ForEachJsonAllocationFailure([](bool) {
        JsonNode* target = StringOrNull("t", nullptr);
        JsonNode* holder = ObjectOrNull({"a"});
        if (target != nullptr && holder != nullptr) {
            JsonAddItemReferenceToObject(holder, "r", target);
            // The holder starts with the one member a, so a reference, if it could be made, is the
            // second child; otherwise this is null.
            JsonNode* reference = holder->m_child->m_next;
            // A reference whose name could not be copied cannot be found as R. It stays in the
            // holder and is freed with it.
            if (reference != nullptr && reference->m_key != nullptr) {
                JsonDeleteItemFromObject(holder, "R");
                EXPECT_EQ(DescribeJsonChildren(holder), "a:1");
            }
            // Checked whether or not the reference was made or deleted: the target keeps its text
            // in each of these cases.
            EXPECT_EQ(DescribeJsonNode(target), "\"t\"");
        }
        JsonDelete(holder);
        JsonDelete(target);
    });
}

} // namespace
} // namespace QEL::Json
