// ChangeKeyUtil: the spelling of each kind of item, and that a key stands for exactly one sequence of items.
#include <qel/change_key_util.h>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using QEL::ChangeKeyUtil;
using QEL::UTF16String;
using QEL::UTF8String;

using Item = std::function<void(UTF8String&)>;

// The text is captured by value because the item runs later, when this function's parameter is
// gone. Its length is passed along instead of being left to a terminator.
Item Text16(std::u16string text) {
    return [text](UTF8String& key) { ChangeKeyUtil::Append(key, UTF16String(text.data(), text.size())); };
}
Item Text8(std::string text) {
    return [text](UTF8String& key) { ChangeKeyUtil::Append(key, UTF8String(text.data(), text.size())); };
}
Item Number(double value) {
    return [value](UTF8String& key) { ChangeKeyUtil::Append(key, value); };
}
Item Placeholder() {
    return [](UTF8String& key) { ChangeKeyUtil::AppendPlaceholder(key); };
}

// Runs the items in order on one key that starts empty, so the result is their spellings joined
// together, and an empty list gives an empty string.
std::string KeyOf(const std::vector<Item>& items) {
    UTF8String key;
    for (const auto& item : items) {
        item(key);
    }
    return std::string(key.Value(), key.Length());
}

// The placeholder's own text, as the stand-in defines it.
const char* const kPlaceholderText = "<absent>";

struct SpellingCase {
    const char* description;
    std::vector<Item> items;
    std::string expected;
};

// A text is spelled as tag, byte count, colon, bytes and semicolon. U+00E9 is one UTF-16 unit but
// two UTF-8 bytes, hence u2. A text with a lone surrogate takes the tag w instead, which counts
// units and writes four hex digits for each: 'a' and D800 give w2:0061d800;. Numbers and the
// placeholder carry no count and end at the semicolon.
TEST(ChangeKeyUtil, SpellsEachKindWithTagAndLength) {
    const std::vector<SpellingCase> cases = {
        {"nothing", {}, ""},
        {"UTF-16 text", {Text16(u"Steel")}, "u5:Steel;"},
        {"UTF-16 text with non-ASCII, length in bytes", {Text16(u"\u00E9")}, "u2:\xC3\xA9;"},
        {"empty UTF-16 text", {Text16(u"")}, "u0:;"},
        {"lone surrogate written unit by unit",
         {Text16(std::u16string{u'a', char16_t(0xD800)})},
         "w2:0061d800;"},
        {"UTF-8 text", {Text8("kg")}, "s2:kg;"},
        {"placeholder", {Placeholder()}, "p;"},
        {"whole double", {Number(7850.0)}, "d7850;"},
        {"shortest round-trip form", {Number(0.1)}, "d0.1;"},
        {"negative zero", {Number(-0.0)}, "d-0;"},
        {"large double", {Number(1e300)}, "d1e+300;"},
        {"infinity", {Number(-std::numeric_limits<double>::infinity())}, "d-inf;"},
        {"sequence",
         {Text16(u"Steel"), Number(45), Text16(u"W/(m K)"), Placeholder()},
         "u5:Steel;d45;u7:W/(m K);p;"},
    };
    for (const auto& c : cases) {
        // The cases share one test, so the description tells which of them failed, and the loop
        // goes on to the rest.
        EXPECT_EQ(KeyOf(c.items), c.expected) << c.description;
    }
}

struct ConfusableCase {
    const char* description;
    std::vector<Item> first;
    std::vector<Item> second;
};

// Each pair would collide if the key lacked some part of its syntax. The count separates moved
// splits: "ab","c" gives u2:ab;u1:c; while "a","bc" gives u1:a;u2:bc;. It also covers separators
// inside a text: "a;u1:b" gives u6:a;u1:b; while "a","b" gives u1:a;u1:b;. The tag separates equal
// texts of different kinds, and the closing semicolon keeps 1, 2 (d1;d2;) apart from 12 (d12;).
TEST(ChangeKeyUtil, DifferentSequencesGiveDifferentKeys) {
    const double one = 1.0;
    const std::vector<ConfusableCase> cases = {
        {"split of a text moved", {Text16(u"ab"), Text16(u"c")}, {Text16(u"a"), Text16(u"bc")}},
        {"split of a UTF-8 text moved", {Text8("ab"), Text8("c")}, {Text8("a"), Text8("bc")}},
        {"UTF-8 text equal to the placeholder's", {Text8(kPlaceholderText)}, {Placeholder()}},
        {"UTF-16 text equal to the placeholder's", {Text16(u"<absent>")}, {Placeholder()}},
        {"text spelling the placeholder's tag", {Text8("p;")}, {Placeholder()}},
        {"UTF-16 and UTF-8 of the same text", {Text16(u"x")}, {Text8("x")}},
        {"empty text and nothing", {Text16(u"")}, {}},
        {"empty UTF-16 and empty UTF-8", {Text16(u"")}, {Text8("")}},
        {"empty text and the placeholder", {Text8("")}, {Placeholder()}},
        {"number and its text", {Number(1.0)}, {Text16(u"1")}},
        {"text holding an item", {Text16(u"u1:a;")}, {Text16(u"u1:a;"), Text16(u"")}},
        {"text holding a separator", {Text16(u"a;u1:b")}, {Text16(u"a"), Text16(u"b")}},
        {"two numbers and one", {Number(1.0), Number(2.0)}, {Number(12.0)}},
        {"last bit of a double", {Number(one)}, {Number(std::nextafter(one, 2.0))}},
        {"last bit of a small double", {Number(0.1)}, {Number(std::nextafter(0.1, 1.0))}},
        {"zero and negative zero", {Number(0.0)}, {Number(-0.0)}},
        {"NaNs of either sign",
         {Number(std::numeric_limits<double>::quiet_NaN())},
         {Number(-std::numeric_limits<double>::quiet_NaN())}},
        {"lone surrogate and U+FFFD", {Text16(std::u16string(1, char16_t(0xD800)))}, {Text16(u"\uFFFD")}},
        {"placeholder and value", {Placeholder(), Number(0.0)}, {Number(0.0), Placeholder()}},
    };
    for (const auto& c : cases) {
        EXPECT_NE(KeyOf(c.first), KeyOf(c.second)) << c.description;
    }
}

// The key starts with text of its own, which has to survive as a prefix of each later state. The
// last item is an empty text, and it too has to lengthen the key, by u0:;.
TEST(ChangeKeyUtil, EveryAppendOnlyExtendsTheKey) {
    UTF8String key("existing key");
    const std::vector<Item> items = {Text16(u"Steel"), Number(7850), Placeholder(), Text8("x"), Text16(u"")};
    for (const auto& item : items) {
        const std::string before(key.Value(), key.Length());
        item(key);
        const std::string after(key.Value(), key.Length());
        ASSERT_GT(after.size(), before.size());
        EXPECT_EQ(after.compare(0, before.size(), before), 0);
    }
}

// Randomised check that a key decodes back into the sequence that made it: the item texts are drawn from
// pieces that imitate the key's own syntax.
struct Decoded {
    // The count is not kept, since the decoder uses it up in finding the content. For a
    // placeholder the content is empty.
    char tag;
    std::string content;
    bool operator==(const Decoded& other) const { return tag == other.tag && content == other.content; }
};

// Expects a well-formed key. A text is cut out by its count, so semicolons inside it do not end
// it: in u3:a;b; the colon is at 2, the content is the three bytes from 3, and i lands on the
// semicolon at 6. The tag w has no branch of its own, because the texts made below hold no
// surrogates.
std::vector<Decoded> DecodeKey(const std::string& key) {
    std::vector<Decoded> items;
    std::size_t i = 0;
    while (i < key.size()) {
        const char tag = key[i++];
        if (tag == 'u' || tag == 's') {
            const std::size_t colon = key.find(':', i);
            const std::size_t length = std::stoul(key.substr(i, colon - i));
            items.push_back({tag, key.substr(colon + 1, length)});
            i = colon + 1 + length;
        } else {
            // A number's spelling contains no semicolon, so the first one found ends the item; for
            // a placeholder it follows the tag at once and the content is empty.
            const std::size_t end = key.find(';', i);
            items.push_back({tag, key.substr(i, end - i)});
            i = end;
        }
        EXPECT_EQ(key[i], ';');
        ++i;
    }
    return items;
}

// The seed is fixed and the generator's output is laid down by the C++ standard, so every run
// repeats the same 500 rounds. Each has zero to five items, and each text joins up to three
// pieces.
TEST(ChangeKeyUtil, KeysDecodeBackIntoTheirItems) {
    const std::vector<std::string> pieces = {"", "a", ";", ":", "1", "u3:", "p;", "d1;", "\xC3\xA9"};
    std::mt19937 random(12345);
    for (int round = 0; round < 500; ++round) {
        UTF8String key;
        std::vector<Decoded> expected;
        const int count = static_cast<int>(random() % 6);
        for (int n = 0; n < count; ++n) {
            std::string text;
            for (int p = static_cast<int>(random() % 4); p > 0; --p) {
                text += pieces[random() % pieces.size()];
            }
            switch (random() % 4) {
            case 0: {
                // No byte in the pieces widens to a surrogate, whether char is signed or not, so
                // the item is always tagged u.
                const std::u16string utf16(text.begin(), text.end()); // bytes as code units below U+0100
                ChangeKeyUtil::Append(key, UTF16String(utf16.data(), utf16.size()));
                // The expected content is the text converted to UTF-8, because that is the form
                // the key holds and counts.
                expected.push_back(
                    {'u', std::string(UTF8String(UTF16String(utf16.data(), utf16.size())).Value())});
                break;
            }
            case 1:
                ChangeKeyUtil::Append(key, UTF8String(text.data(), text.size()));
                expected.push_back({'s', text});
                break;
            case 2:
                ChangeKeyUtil::AppendPlaceholder(key);
                expected.push_back({'p', ""});
                break;
            default: {
                // Eighths from 0 to 124.875 are exact in binary and short in decimal, so the
                // spelling fits the buffer easily.
                const double value = static_cast<double>(random() % 1000) / 8.0;
                ChangeKeyUtil::Append(key, value);
                char buffer[32];
                // to_chars writes no terminator, so the string is built from the range that ends
                // at the returned pointer.
                expected.push_back(
                    {'d', std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr)});
                break;
            }
            }
        }
        // Compares tags, contents, order and number of items at once. The first mismatch ends the
        // test and prints the key that caused it.
        ASSERT_TRUE(DecodeKey(std::string(key.Value(), key.Length())) == expected) << key.Value();
    }
}

} // namespace
