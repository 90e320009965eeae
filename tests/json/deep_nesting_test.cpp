// The nesting bound: kJsonMaxDepth levels of arrays and objects parse, one more fails at the byte that opens
// it, and parsing and deleting the deepest trees, or failing inside them, fits a thread with a 256 KiB stack.
#include "small_stack.h"

#include <json.h>

#include <gtest/gtest.h>

#include <string>

namespace QEL::Json {
namespace {

using Testing::RunOnSmallStack;

enum class Shape { Arrays, Objects, Mixed };

// depth levels of the shape around inner; openings are recorded so a test can name the byte of a level.
std::string Nested(Shape shape, int depth, const std::string& inner = "") {
    std::string open;
    std::string close;
    for (int level = 0; level < depth; ++level) {
        const bool array = shape == Shape::Arrays || (shape == Shape::Mixed && level % 2 == 0);
        open += array ? "[" : "{\"k\":";
        close.insert(0, array ? "]" : "}");
    }
    // An object at the bottom needs a member for the inner value, or is empty.
    const bool objectAtBottom =
        depth > 0 && !(shape == Shape::Arrays || (shape == Shape::Mixed && (depth - 1) % 2 == 0));
    if (objectAtBottom && inner.empty()) {
        open.erase(open.size() - 4); // "{" with no member
    }
    return open + inner + close;
}

// Offset of the byte that opens level number `level` (1-based).
std::size_t OpeningOf(Shape shape, int level) {
    std::size_t offset = 0;
    for (int l = 0; l < level - 1; ++l) {
        const bool array = shape == Shape::Arrays || (shape == Shape::Mixed && l % 2 == 0);
        offset += array ? 1 : 5;
    }
    return offset;
}

int DepthOf(const JsonNode* node) {
    int depth = 0;
    while (node != nullptr && ((node->m_type & JsonType::TypeMask) == JsonType::Array ||
                               (node->m_type & JsonType::TypeMask) == JsonType::Object)) {
        ++depth;
        node = node->m_child;
    }
    return depth;
}

const Shape kShapes[] = {Shape::Arrays, Shape::Objects, Shape::Mixed};

TEST(DeepNesting, BoundIsAcceptedAndOneMoreFailsAtItsOpening) {
    for (const Shape shape : kShapes) {
        for (const std::string& inner : {std::string(), std::string("1"), std::string("\"s\"")}) {
            const std::string deepest = Nested(shape, kJsonMaxDepth, inner);
            JsonNode* root = JsonParse(deepest.c_str());
            ASSERT_NE(root, nullptr) << deepest.substr(0, 20) << " inner " << inner;
            EXPECT_EQ(DepthOf(root), kJsonMaxDepth);
            JsonDelete(root);

            const std::string tooDeep = Nested(shape, kJsonMaxDepth + 1, inner);
            EXPECT_EQ(JsonParse(tooDeep.c_str()), nullptr);
            EXPECT_EQ(JsonGetErrorPtr(), tooDeep.c_str() + OpeningOf(shape, kJsonMaxDepth + 1))
                << tooDeep.substr(0, 20) << " inner " << inner;
            EXPECT_EQ(JsonGetErrorFault(), JsonParseFault::TooDeep);
        }
    }
}

TEST(DeepNesting, SiblingsDoNotAddDepth) {
    // Many containers side by side at the deepest level, and a second deep branch after a first one.
    std::string wide = Nested(Shape::Arrays, kJsonMaxDepth - 1, "[],[],{},[]");
    std::string twoBranches =
        "[" + Nested(Shape::Mixed, kJsonMaxDepth - 1) + "," + Nested(Shape::Objects, kJsonMaxDepth - 1) + "]";
    for (const std::string& text : {wide, twoBranches}) {
        JsonNode* root = JsonParse(text.c_str());
        EXPECT_NE(root, nullptr);
        JsonDelete(root);
    }
}

TEST(DeepNesting, SyntaxErrorsAtTheBoundAreNotDepthFaults) {
    // A container that is not opened never counts against the bound, however deep the fault sits.
    const struct {
        std::string text;
        std::size_t errorAt;
    } cases[] = {
        {std::string(kJsonMaxDepth, '[') + "1 [", kJsonMaxDepth + 2},
        {std::string(kJsonMaxDepth - 1, '[') + "{\"a\" {", kJsonMaxDepth - 1 + 5},
        {std::string(kJsonMaxDepth, '[') + "x", kJsonMaxDepth},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonParse(c.text.c_str()), nullptr);
        EXPECT_EQ(JsonGetErrorPtr(), c.text.c_str() + c.errorAt) << c.text.substr(c.errorAt - 2);
        EXPECT_EQ(JsonGetErrorFault(), JsonParseFault::Syntax) << c.text.substr(c.errorAt - 2);
    }
    JsonNode* root = JsonParse("[1]");
    EXPECT_EQ(JsonGetErrorFault(), JsonParseFault::None) << "a successful parse clears the fault";
    JsonDelete(root);
}

TEST(DeepNesting, EndlessOpeningsFailAtTheBound) {
    const std::string text(1'000'000, '[');
    EXPECT_EQ(JsonParse(text.c_str()), nullptr);
    EXPECT_EQ(JsonGetErrorPtr(), text.c_str() + kJsonMaxDepth);
}

TEST(DeepNesting, DeepestTreesFitASmallStack) {
    RunOnSmallStack([] {
        for (const Shape shape : kShapes) {
            const std::string deepest = Nested(shape, kJsonMaxDepth, "\"\\u00e9\"");
            JsonNode* root = JsonParse(deepest.c_str());
            EXPECT_NE(root, nullptr);
            JsonDelete(root);

            // Failures deep down free the whole partial tree on the way out.
            for (const std::string& text :
                 {Nested(shape, kJsonMaxDepth + 1), Nested(shape, kJsonMaxDepth, "1,"),
                  Nested(shape, kJsonMaxDepth, "-1e5 x")}) {
                EXPECT_EQ(JsonParse(text.c_str()), nullptr);
                EXPECT_NE(JsonGetErrorPtr(), nullptr);
            }
        }
    });
}

} // namespace
} // namespace QEL::Json
