// Printer output for strings, member names and containers: the escape table, the shape of arrays and objects,
// nodes that cannot be printed, references, and the depth the printer must manage on a small stack.
#include "printed_text.h"
#include "small_stack.h"

#include <failing_json_hooks.h>
#include <json.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace QEL::Json {
namespace {

using Testing::Print;

// A plain byte-at-a-time escaper, the oracle for the word-at-a-time one.
std::string QuoteByReference(const std::string& bytes) {
    std::string out = "\"";
    // The byte must be unsigned: with a signed char, 0xC3 would be -61, pass the test for less
    // than 0x20 and be escaped by mistake.
    for (unsigned char byte : bytes) {
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                out += escape;
            } else {
                out += static_cast<char>(byte);
            }
        }
    }
    return out + "\"";
}

// A node of a type without a creator in the node model.
JsonNode* NewNode(std::int32_t type) {
    JsonNode* node = detail::JsonNewNode();
    node->m_type = type;
    return node;
}

// The bytes are handed over as a C string, so an input must not contain a zero byte. The inputs in
// this file keep to that: the control loop starts at 1 and the random pool has no 0x00.
std::string PrintString(const std::string& bytes) {
    JsonNode* node = JsonCreateString(bytes.c_str());
    std::string text = Print(node);
    JsonDelete(node);
    return text;
}

// The description is printed when a case fails, as the input itself may hold bytes that do not
// show on a terminal.
struct EscapeCase {
    const char* description;
    std::string input;
    std::string expected;
};

TEST(PrintStringTest, EscapesByTheTable) {
    // The expected texts are written by hand, so this table also checks the rules that the oracle
    // repeats. Rows that expect a raw byte such as \x7f use ordinary literals, because a raw
    // literal would keep the backslash and the letters. The row of mirrored bytes has 0xA2, 0xDC
    // and 0x9F, which are the quote, the backslash and 0x1F with the high bit set; a scan that
    // ignored that bit would escape them.
    const EscapeCase cases[] = {
        {"empty text", "", R"("")"},
        {"quotation mark", "\"", R"("\"")"},
        {"backslash", "\\", R"("\\")"},
        {"backspace", "\b", R"("\b")"},
        {"form feed", "\f", R"("\f")"},
        {"line feed", "\n", R"("\n")"},
        {"carriage return", "\r", R"("\r")"},
        {"tab", "\t", R"("\t")"},
        {"0x01", "\x01", R"("\u0001")"},
        {"vertical tab", "\x0b", R"("\u000b")"},
        {"escape", "\x1b", R"("\u001b")"},
        {"0x1F", "\x1f", R"("\u001f")"},
        {"space", " ", R"(" ")"},
        {"solidus", "/", R"("/")"},
        {"DEL", "\x7f", "\"\x7f\""},
        {"UTF-8 e acute", "\xc3\xa9", "\"\xc3\xa9\""},
        {"4-byte UTF-8", "\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},
        {"high bytes that mirror escaped ones", "\xa2\xdc\x80\x9f\xa0\xff", "\"\xa2\xdc\x80\x9f\xa0\xff\""},
        {"the mixed example", "\"\\\t\n\x01\x1f\x7f\xc3\xa9/",
         "\"\\\"\\\\\\t\\n\\u0001\\u001f\x7f\xc3\xa9/\""},
        {"escapes around a long plain run", "\tabcdefghijklmnopqrstuvwxyz\"",
         R"("\tabcdefghijklmnopqrstuvwxyz\"")"},
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(PrintString(c.input), c.expected) << c.description;
    }
}

TEST(PrintStringTest, EveryControlByteAlone) {
    for (int byte = 1; byte < 0x20; ++byte) {
        const std::string input(1, static_cast<char>(byte));
        EXPECT_EQ(PrintString(input), QuoteByReference(input)) << "byte " << byte;
    }
}

// The word-at-a-time scan must find an escape at any offset within and across words, also next to high bytes.
TEST(PrintStringTest, EscapeAtEveryOffsetOfAPlainRun) {
    for (const char special : {'"', '\\', '\n', '\x01', '\x1f'}) {
        // Length 33 is one byte more than four 8-byte spans, so the special byte also falls in a
        // tail shorter than a word. Each special byte is tried in 1 + 2 + ... + 33 = 561
        // placements.
        for (std::size_t length = 1; length <= 33; ++length) {
            for (std::size_t position = 0; position < length; ++position) {
                std::string input(length, 'a');
                input[position] = special;
                ASSERT_EQ(PrintString(input), QuoteByReference(input))
                    << "byte " << int(special) << " at " << position << " of " << length;
            }
        }
    }
}

TEST(PrintStringTest, RandomBytesMatchTheReference) {
    // The seed is fixed and the standard defines this engine's sequence. Taking remainders instead
    // of using a library distribution keeps the inputs the same with any standard library, so a
    // reported round number is enough to find a failing input again.
    std::mt19937_64 random(20240611);
    // Bytes drawn mostly from the interesting neighbourhoods of the escape test: controls, quote, backslash,
    // and the same values with the high bit set.
    const std::vector<unsigned char> pool = {0x01, 0x08, 0x09, 0x0a, 0x1f, 0x20, 0x21, 0x22, 0x23,
                                             0x2f, 0x5b, 0x5c, 0x5d, 0x7f, 0x80, 0x81, 0x9f, 0xa0,
                                             0xa2, 0xdc, 0xfe, 0xff, 'a',  'b',  'z',  '0'};
    for (int round = 0; round < 3000; ++round) {
        // The length is drawn first and runs from 0 to 69, so empty strings occur too.
        std::string input(random() % 70, ' ');
        for (char& byte : input) {
            byte = static_cast<char>(pool[random() % pool.size()]);
        }
        ASSERT_EQ(PrintString(input), QuoteByReference(input)) << "round " << round;
    }
}

TEST(PrintStringTest, StringWithoutTextIsAnEmptyText) {
    // A value-initialised node has a null m_valueString, and it prints as no characters at all,
    // not even quotes. That differs from JsonCreateString(""), which prints as a pair of quotes.
    // The node lives on the stack and must not go to JsonDelete.
    JsonNode node{};
    node.m_type = JsonType::String;
    EXPECT_EQ(Print(&node), "");
}

// ---- Containers ----

TEST(PrintContainerTest, TheDocumentedExample) {
    JsonNode* root = JsonCreateObject();
    JsonNode* a = JsonCreateArray();
    JsonAddItemToArray(a, JsonCreateNumber(1));
    JsonAddItemToArray(a, JsonCreateNumber(2.5));
    JsonAddItemToArray(a, JsonCreateString("x"));
    JsonAddItemToObject(root, "a", a);
    JsonAddItemToObject(root, "b", JsonCreateObject());
    JsonAddItemToObject(root, "c", NewNode(JsonType::Null));
    JsonAddItemToObject(root, "d", NewNode(JsonType::True));
    EXPECT_EQ(Print(root), R"({"a":[1,2.5,"x"],"b":{},"c":null,"d":true})");
    JsonDelete(root);
}

TEST(PrintContainerTest, ShapesAndEdgeCases) {
    JsonNode* empties = JsonCreateArray();
    JsonAddItemToArray(empties, JsonCreateArray());
    JsonAddItemToArray(empties, JsonCreateObject());

    JsonNode* names = JsonCreateObject();
    JsonAddItemToObject(names, "say \"hi\"\n", NewNode(JsonType::False));
    // An empty name is still a name and prints as two quotes before the colon, unlike the member
    // without a name below, which has nothing there.
    JsonAddItemToObject(names, "", JsonCreateNumber(-5));
    JsonAddItemToObject(names, "dup", JsonCreateNumber(1));
    JsonAddItemToObject(names, "dup", JsonCreateNumber(2));

    JsonNode* keyless = JsonCreateObject();
    // The array call links the child without giving it a key, even though the parent is an object.
    // The expected {:1} is not valid JSON; the row pins what the printer gives for such a tree.
    JsonAddItemToArray(keyless, JsonCreateNumber(1)); // a member without a name

    JsonNode* parsedTrue = NewNode(JsonType::True);
    parsedTrue->m_valueInt = 1;

    JsonNode* flagged = JsonCreateNumber(3);
    flagged->m_type |= 0x4000; // bits above the low byte do not matter

    const struct {
        const char* description;
        const JsonNode* node;
        std::string expected;
    } cases[] = {
        {"empty array", JsonCreateArray(), "[]"},
        {"empty object", JsonCreateObject(), "{}"},
        {"array of an empty array and an empty object", empties, "[[],{}]"},
        {"names escaped like values, repeated names kept", names,
         R"({"say \"hi\"\n":false,"":-5,"dup":1,"dup":2})"},
        {"member without a name", keyless, "{:1}"},
        {"true with m_valueInt 1", parsedTrue, "true"},
        {"unknown flag bits", flagged, "3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Print(c.node), c.expected) << c.description;
        // The table holds pointers to const because printing needs no more; deletion has to cast
        // that away. Each root appears in one row, so it is deleted once.
        JsonDelete(const_cast<JsonNode*>(c.node));
    }
}

// Containers remember the lengths of their first children's texts and measure the later ones again: every
// count around that bound, with texts of differing lengths, must come out whole and in order.
TEST(PrintContainerTest, LongContainersKeepEveryChild) {
    for (int count = 0; count <= 70; ++count) {
        JsonNode* array = JsonCreateArray();
        JsonNode* object = JsonCreateObject();
        std::string arrayText = "[";
        std::string objectText = "{";
        for (int i = 0; i < count; ++i) {
            // The length cycles through 0 to 6 and the letter through the alphabet: i = 9 gives
            // "jj". Neighbours differ in both length and content, so a length or a text taken from
            // the wrong child shows in the result.
            const std::string value(static_cast<std::size_t>(i % 7), static_cast<char>('a' + i % 26));
            // Names grow from two characters to three at i = 10, so name lengths vary as well.
            const std::string name = "k" + std::to_string(i);
            JsonAddItemToArray(array, JsonCreateString(value.c_str()));
            JsonAddItemToObject(object, name.c_str(), JsonCreateNumber(i));
            // The comma goes in front of each child but the first. For two children the array text
            // is ["","b"], and a count of zero leaves just the brackets.
            arrayText += (i > 0 ? ",\"" : "\"") + value + "\"";
            objectText += (i > 0 ? ",\"" : "\"") + name + "\":" + std::to_string(i);
        }
        EXPECT_EQ(Print(array), arrayText + "]") << count << " elements";
        EXPECT_EQ(Print(object), objectText + "}") << count << " members";
        JsonDelete(array);
        JsonDelete(object);
    }
}

TEST(PrintContainerTest, NullNodeGivesNull) { EXPECT_EQ(JsonPrintUnformatted(nullptr), nullptr); }

// The odd node sits between two strings, inside a list that follows another member. By the time
// the printer meets it there are finished texts at two levels to release.
TEST(PrintContainerTest, UnknownTypeMakesTheWholeResultNullAndLeavesNothing) {
    JsonNode* root = JsonCreateObject();
    JsonNode* list = JsonCreateArray();
    JsonAddItemToArray(list, JsonCreateString("before"));
    JsonNode* odd = JsonCreateNumber(1);
    JsonAddItemToArray(list, odd);
    JsonAddItemToArray(list, JsonCreateString("after"));
    JsonAddItemToObject(root, "first", JsonCreateNumber(0.5));
    JsonAddItemToObject(root, "list", list);
    // 255 fills the whole low byte, and the last value shows that the reference flag does not make
    // an unknown type printable.
    for (const std::int32_t type : {7, 8, 255, 7 | JsonType::IsReference}) {
        odd->m_type = type;
        // Created after the tree and anew for each type, so the live count concerns this print and
        // not the nodes.
        Testing::CountingJsonHooks hooks;
        EXPECT_EQ(JsonPrintUnformatted(root), nullptr) << "type " << type;
        EXPECT_EQ(hooks.LiveBlocks(), 0) << "type " << type;
        // The same node as the root, where no container stands between the failure and the caller.
        EXPECT_EQ(JsonPrintUnformatted(odd), nullptr) << "type " << type;
    }
    // With its type restored, the node must print its old value, which shows that the failed
    // prints changed nothing. JsonDelete then also meets a known type.
    odd->m_type = JsonType::Number;
    EXPECT_EQ(Print(root), R"({"first":0.5,"list":["before",1,"after"]})") << "the tree is unchanged";
    JsonDelete(root);
}

TEST(PrintContainerTest, ReferencePrintsTheSharedContent) {
    JsonNode* original = JsonCreateArray();
    JsonAddItemToArray(original, JsonCreateString("x"));
    JsonAddItemToArray(original, JsonCreateNumber(2));
    // A reference shares the array's elements and owns none of them.
    JsonNode* reference = NewNode(JsonType::Array | JsonType::IsReference);
    reference->m_child = original->m_child;
    JsonNode* holder = JsonCreateObject();
    JsonAddItemToObject(holder, "ref", reference);
    const std::string originalText = Print(original);
    EXPECT_EQ(originalText, R"(["x",2])");
    EXPECT_EQ(Print(holder), R"({"ref":["x",2]})");
    // Here the reference itself is the root, so the flag must be ignored at the top level just as
    // it is inside a container.
    EXPECT_EQ(Print(holder->m_child), originalText);
    // The holder goes first, while the elements its reference points to still exist; they belong
    // to original.
    JsonDelete(holder);
    JsonDelete(original);
}

TEST(PrintContainerTest, MemberOrSiblingPrintsAlone) {
    JsonNode* root = JsonCreateObject();
    JsonAddItemToObject(root, "a", JsonCreateString("first"));
    JsonAddItemToObject(root, "b", JsonCreateNumber(2));
    JsonAddItemToObject(root, "c", NewNode(JsonType::Null));
    // The printer must not follow m_next of the node it is given, nor write its key: the result is
    // the value alone, with no comma and no name.
    EXPECT_EQ(Print(root->m_child), R"("first")") << "member with later siblings";
    EXPECT_EQ(Print(root->m_child->m_next), "2") << "member between siblings";
    JsonDelete(root);
}

// ---- Depth ----

TEST(PrintDepthTest, DeepestTreePrintsOnASmallStack) {
    // Alternating objects and arrays, kJsonMaxDepth containers deep, a string at the bottom.
    JsonNode* root = JsonCreateString("bottom");
    std::string expected = R"("bottom")";
    // The tree grows from the bottom outwards, so building it needs no recursion. After two levels
    // the text is {"k":["bottom"]}, and the expected string is wrapped in step with the nodes.
    for (int level = 0; level < kJsonMaxDepth; ++level) {
        JsonNode* container = level % 2 == 0 ? JsonCreateArray() : JsonCreateObject();
        if (level % 2 == 0) {
            JsonAddItemToArray(container, root);
            expected = "[" + expected + "]";
        } else {
            JsonAddItemToObject(container, "k", root);
            expected = R"({"k":)" + expected + "}";
        }
        root = container;
    }
    std::string printed;
    // Only the print runs on the small stack. The building, the comparison and JsonDelete stay
    // outside, so this test measures the stack use of the printer and not that of deletion.
    Testing::RunOnSmallStack([&] { printed = Print(root); });
    EXPECT_EQ(printed, expected);
    JsonDelete(root);
}

} // namespace
} // namespace QEL::Json
