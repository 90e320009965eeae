// Tree editing as the printer sees it: built arrays, edited chains and references each print as one compact
// text.
#include "printed_text.h"

#include <json.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

namespace QEL::Json {
namespace {

// Prints and deletes root.
std::string PrintAndDelete(JsonNode* root) {
    // The text is a string of its own and remains valid after the tree is gone.
    std::string text = Testing::Print(root);
    JsonDelete(root);
    return text;
}

// Members are appended in list order, which is also the order in which they print.
JsonNode* Object(std::initializer_list<std::pair<const char*, double>> members) {
    JsonNode* object = JsonCreateObject();
    for (const auto& [key, value] : members) {
        JsonAddItemToObject(object, key, JsonCreateNumber(value));
    }
    return object;
}

TEST(EditPrintTest, BuildersAndEditsPrintAsExpected) {
    const std::int32_t ints[] = {1, -2, 2147483647};
    // The floats are widened to double before printing, so 0.1f shows the digits of the nearest
    // float, 0.10000000149011612. NaN and the infinities have no JSON number and print as null.
    const float floats[] = {0.1f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()};
    const double doubles[] = {0.5, 3e10, -std::numeric_limits<double>::infinity()};
    const char* const texts[] = {"a", "b"};
    struct Case {
        const char* description;
        // All tables are passed to each builder and a lambda names just the one it reads; without
        // captures the lambdas convert to this one pointer type.
        JsonNode* (*build)(const std::int32_t*, const float*, const double*, const char* const*);
        const char* expected;
    };
    const Case cases[] = {
        {"int array", [](auto i, auto, auto, auto) { return JsonCreateIntArray(i, 3); }, "[1,-2,2147483647]"},
        {"int array, count 0", [](auto, auto, auto, auto) { return JsonCreateIntArray(nullptr, 0); }, "[]"},
        {"int array, count -3", [](auto, auto, auto, auto) { return JsonCreateIntArray(nullptr, -3); }, "[]"},
        {"float array, non-finite as null",
         [](auto, auto f, auto, auto) { return JsonCreateFloatArray(f, 3); },
         "[0.10000000149011612,null,null]"},
        {"double array", [](auto, auto, auto d, auto) { return JsonCreateDoubleArray(d, 3); },
         "[0.5,30000000000,null]"},
        {"string array", [](auto, auto, auto, auto t) { return JsonCreateStringArray(t, 2); },
         "[\"a\",\"b\"]"},
        {"scalars",
         [](auto, auto, auto, auto) {
             // Each node belongs to the array once added. Bool(-1) prints true because any nonzero
             // argument counts as true.
             JsonNode* array = JsonCreateArray();
             for (JsonNode* node :
                  {JsonCreateTrue(), JsonCreateFalse(), JsonCreateBool(-1), JsonCreateNull()}) {
                 JsonAddItemToArray(array, node);
             }
             return array;
         },
         "[true,false,true,null]"},
        {"replace by position",
         [](auto i, auto, auto, auto) {
             JsonNode* array = JsonCreateIntArray(i, 3);
             // Positions count from 0, so the -2 between its two neighbours is replaced.
             JsonReplaceItemInArray(array, 1, JsonCreateString("x"));
             return array;
         },
         "[1,\"x\",2147483647]"},
        {"replace by name takes the caller's spelling",
         [](auto, auto, auto, auto) {
             JsonNode* object = Object({{"a", 1}, {"B", 2}});
             // The search ignores letter case and finds B; the printed key is the b given here.
             JsonReplaceItemInObject(object, "b", JsonCreateNumber(3));
             return object;
         },
         "{\"a\":1,\"b\":3}"},
        {"replace by position among members leaves no key",
         [](auto, auto, auto, auto) {
             JsonNode* object = Object({{"a", 1}, {"b", 2}});
             // Replacing by position gives the new node no name, and the key b goes with the old
             // member. The printer then writes nothing before the colon.
             JsonReplaceItemInArray(object, 1, JsonCreateNumber(3));
             return object;
         },
         "{\"a\":1,:3}"},
        {"detach and delete",
         [](auto, auto, auto, auto) {
             JsonNode* object = Object({{"a", 1}, {"b", 2}, {"c", 3}});
             // A detached member belongs to the caller, so it is deleted here;
             // JsonDeleteItemFromObject does both steps in one. Both names match in spite of their
             // letter case.
             JsonDelete(JsonDetachItemFromObject(object, "B"));
             JsonDeleteItemFromObject(object, "A");
             return object;
         },
         "{\"c\":3}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(PrintAndDelete(c.build(ints, floats, doubles, texts)), c.expected);
    }
}

// References borrow from array and member, so their holders are printed and deleted first. The two
// owners are printed last to show that they kept everything.
TEST(EditPrintTest, ReferencesPrintAsTheNodesTheyShare) {
    const std::int32_t values[] = {1, 2};
    JsonNode* array = JsonCreateIntArray(values, 2);
    JsonNode* member = Object({{"x", 7}});
    JsonNode* holder = JsonCreateArray();
    JsonAddItemReferenceToArray(holder, array);
    EXPECT_EQ(PrintAndDelete(holder), "[[1,2]]");

    JsonNode* object = JsonCreateObject();
    JsonAddItemReferenceToObject(object, "k", array);
    // The referenced number is the member x itself, yet it prints as "m":7, since a reference
    // carries its own name.
    JsonAddItemReferenceToObject(object, "m", member->m_child);
    // The reference points to the first child, 1, and the append links 3 behind 2 in that same
    // chain. With an empty array there would have been no first child to share.
    JsonAddItemToArray(array, JsonCreateNumber(3)); // seen through the reference
    EXPECT_EQ(PrintAndDelete(object), "{\"k\":[1,2,3],\"m\":7}");

    EXPECT_EQ(PrintAndDelete(array), "[1,2,3]");
    EXPECT_EQ(PrintAndDelete(member), "{\"x\":7}");
}

} // namespace
} // namespace QEL::Json
