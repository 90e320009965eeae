// The YAML event reader: what the handler gets for each form a card may take, aliases expanded, and the
// bounds and errors that hostile or broken text meets, each with where the text stops.
#include "formats/yaml_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

// The events as a line: "{" and "}" a mapping, "[" and "]" a sequence, a scalar in single quotes.
class Recorder : public YamlHandler {
  public:
    void MappingStart(YamlMark) override { Add("{"); }
    void SequenceStart(YamlMark) override { Add("["); }
    // One end event serves both kinds of collection, so the innermost open one picks the bracket.
    // Add must run before the pop, since its argument refers to the very element that the pop
    // destroys.
    void CollectionEnd() override { Add(m_closing.back()), m_closing.pop_back(); }
    // The text goes in unescaped: a quote inside it shows bare, as in 'it's', and an empty scalar
    // shows as ''.
    void Scalar(std::string_view text, YamlMark mark) override {
        Add("'" + std::string(text) + "'");
        marks.push_back(mark);
    }

    std::string events;
    std::vector<YamlMark> marks; // of the scalars

  private:
    // Puts a space before each event but the first, so a text without events leaves an empty
    // string. A scalar that reads "[" arrives here with its quotes and so opens nothing.
    void Add(const std::string& event) {
        if (event == "{" || event == "[") {
            m_closing.push_back(event == "{" ? "}" : "]");
        }
        events += (events.empty() ? "" : " ") + event;
    }
    std::vector<std::string> m_closing;
};

struct EventCase {
    std::string description;
    std::string text;
    std::string events;
};

TEST(YamlEvents, GiveEachFormOfACardsTextAsItsNodes) {
    if (!kBuiltWithYaml) {
        GTEST_SKIP() << kWithoutYaml;
    }
    // In the folded block a single line break becomes a space and the blank line a line break, so
    // "one", "two", "", "three" give "one two\nthree\n"; the literal block keeps its breaks. The
    // BOM stands in a literal of its own because a hex escape takes in every hex digit after it,
    // and the "a" of the key is one.
    const std::vector<EventCase> cases = {
        {"a card's start: the document marker, a comment, nested block mappings",
         "---\n# a comment\nGeneral:\n  Name: \"Steel\"\n  UUID: 'ab-cd'\n",
         "{ 'General' { 'Name' 'Steel' 'UUID' 'ab-cd' } }"},
        {"every quoting form, escapes and a doubled single quote",
         "a: plain text\nb: 'it''s'\nc: \"tab\\there \\u00b5 \\\"q\\\"\"\nd: \"210000 MPa\"\n",
         "{ 'a' 'plain text' 'b' 'it's' 'c' 'tab\there \xC2\xB5 \"q\"' 'd' '210000 MPa' }"},
        {"a folded and a literal block", "a: >\n  one\n  two\n\n  three\nb: |\n  x\n  y\n",
         "{ 'a' 'one two\nthree\n' 'b' 'x\ny\n' }"},
        {"block and flow lists", "Tags:\n  - metal\n  - 'steel'\nFlow: [a, \"b\", [c]]\n",
         "{ 'Tags' [ 'metal' 'steel' ] 'Flow' [ 'a' 'b' [ 'c' ] ] }"},
        {"a null is an empty scalar; a quoted ~ is a text", "a:\nb: ~\nc: null\nd: '~'\ne: \"null\"\n",
         "{ 'a' '' 'b' '' 'c' '' 'd' '~' 'e' 'null' }"},
        {"CR LF line ends and a BOM",
         "\xEF\xBB\xBF"
         "a: 1\r\nb: 2\r\n",
         "{ 'a' '1' 'b' '2' }"},
        {"an alias is the node it names", "a: &x [1, 2]\nb: *x\n", "{ 'a' [ '1' '2' ] 'b' [ '1' '2' ] }"},
        {"an alias inside an anchored node is expanded wherever that node is",
         "a: &x 1\nb: &y [*x, *x]\nc: *y\n", "{ 'a' '1' 'b' [ '1' '1' ] 'c' [ '1' '1' ] }"},
        {"a later anchor of one name takes the place of the earlier", "a: &x 1\nb: &x 2\nc: *x\n",
         "{ 'a' '1' 'b' '2' 'c' '2' }"},
        {"an anchored mapping merged into no other: keys as they stand", "m: &m {k: v}\nn: *m\n",
         "{ 'm' { 'k' 'v' } 'n' { 'k' 'v' } }"},
        {"only comments: no document", "# nothing\n\n", ""},
        {"32 levels of nesting are read", std::string(32, '[') + std::string(32, ']'),
         "[ [ [ [ [ [ [ [ [ [ [ [ [ [ [ [ [ [ [ [ [ [ [ [ [ [ [ [ [ [ [ [ ] ] ] ] ] ] ] ] ] ] ] ] ] ] ] ] ] "
         "] ] ] ] "
         "] ] ] ] ] ] ] ] ] ] ]"},
    };
    for (const EventCase& c : cases) {
        Recorder recorder;
        const YamlRead read = ReadYamlEvents(c.text, recorder);
        // What follows << is evaluated only when the expectation fails, so the error is
        // dereferenced only when there is one.
        EXPECT_FALSE(read.error) << c.description << ": " << read.error->what;
        EXPECT_EQ(recorder.events, c.events) << c.description;
    }
}

TEST(YamlEvents, GiveTheLineAndColumnOfEachScalar) {
    if (!kBuiltWithYaml) {
        GTEST_SKIP() << kWithoutYaml;
    }
    Recorder recorder;
    ReadYamlEvents("General:\n  Name: \"Steel\"\n", recorder);
    ASSERT_EQ(recorder.marks.size(), 3u);
    EXPECT_EQ(recorder.marks[2].line, 2u);
    // Columns count from 1 and a quoted scalar is marked at its opening quote: two blanks, "Name:"
    // and a blank take columns 1 to 8.
    EXPECT_EQ(recorder.marks[2].column, 9u);
}

struct ErrorCase {
    std::string description;
    std::string text;
    std::string what; // the start of the message
    std::size_t line; // 0: no place
    // 0 beside a line other than 0: the column is not compared
    std::size_t column;
};

std::string BillionLaughs() {
    std::string text = "a: &a [lol, lol, lol, lol, lol, lol, lol, lol, lol, lol]\n";
    for (char level = 'b'; level <= 'i'; ++level) {
        const char below = static_cast<char>(level - 1);
        text += std::string(1, level) + ": &" + level + " [";
        for (int i = 0; i < 10; ++i) {
            text += std::string(i == 0 ? "" : ", ") + "*" + below;
        }
        text += "]\n";
    }
    return text;
}

TEST(YamlEvents, StopAtTextThatIsNotYamlOrPassesABoundAndSayWhere) {
    if (!kBuiltWithYaml) {
        GTEST_SKIP() << kWithoutYaml;
    }
    // An alias of a 1 MiB text, 65 times: few aliases, but more than 64 MiB once expanded.
    std::string manyBytes = "a: &a " + std::string(std::size_t{1} << 20, 'x') + "\nb: [";
    for (int i = 0; i < 65; ++i) {
        manyBytes += "*a, ";
    }
    manyBytes += "end]\n";
    // A node of 20 levels, named again 20 levels deep.
    const std::string deepAlias = "a: &a " + std::string(20, '[') + std::string(20, ']') +
                                  "\nb: " + std::string(20, '[') + "*a" + std::string(20, ']') + "\n";
    // In deepAlias neither part passes 32 levels, but the 20 brackets around the alias and the 20
    // in its node do together. The mark is that of the alias, not of the node: "b: " and 20
    // brackets put it at column 24.
    const std::vector<ErrorCase> cases = {
        {"an unclosed flow sequence", "a: [1, 2\nb: 3\n", "did not find expected ',' or ']'", 2, 2},
        {"a key without its colon in a block mapping", "a: 1\nb\nc: 2\n", "could not find expected ':'", 3,
         1},
        {"a tab where indentation goes", "a:\n\tb: 1\n", "found character that cannot start any token", 2, 1},
        {"a control character", "a: \x01\n", "control characters are not allowed", 1, 4},
        {"an alias of no anchor", "a: *nothing\n", "alias *nothing names no anchor before it", 1, 4},
        {"an alias inside the node it names", "a: &x [1, *x]\n", "alias *x stands inside the node it names",
         1, 11},
        {"33 levels of nesting", std::string(33, '[') + std::string(33, ']'),
         "more than 32 levels of nesting", 1, 33},
        {"100 000 opening brackets", std::string(100000, '['), "more than 32 levels of nesting", 1, 33},
        {"a billion laughs", BillionLaughs(), "more than 10 000 aliases expanded", 5, 36},
        {"aliases that expand beyond 64 MiB", manyBytes, "more than 64 MiB with its aliases expanded", 2, 0},
        {"an alias that nests beyond 32 levels", deepAlias, "more than 32 levels of nesting with its aliases",
         2, 24},
        {"a text beyond 64 MiB", std::string((std::size_t{64} << 20) + 1, '#'), "more than 64 MiB", 0, 0},
    };
    for (const ErrorCase& c : cases) {
        Recorder recorder;
        const YamlRead read = ReadYamlEvents(c.text, recorder);
        // An assertion, as the lines below dereference the error; a failure here ends the test
        // with the later cases unread.
        ASSERT_TRUE(read.error) << c.description;
        // Only the start is compared, so "more than 64 MiB" would match the message about expanded
        // aliases as well; the absent mark tells the two apart.
        EXPECT_EQ(read.error->what.substr(0, c.what.size()), c.what)
            << c.description << ": " << read.error->what;
        if (c.line == 0) {
            EXPECT_FALSE(read.error->mark) << c.description;
        } else {
            ASSERT_TRUE(read.error->mark) << c.description;
            EXPECT_EQ(read.error->mark->line, c.line) << c.description;
            if (c.column != 0) {
                EXPECT_EQ(read.error->mark->column, c.column) << c.description;
            }
        }
    }
}

TEST(YamlEvents, ReadTheFirstDocumentAndSayWhereAnotherStarts) {
    if (!kBuiltWithYaml) {
        GTEST_SKIP() << kWithoutYaml;
    }
    Recorder recorder;
    const YamlRead read = ReadYamlEvents("---\na: 1\n---\nb: 2\n", recorder);
    EXPECT_FALSE(read.error);
    EXPECT_EQ(recorder.events, "{ 'a' '1' }");
    // A second document is no error: its events are held back and only the mark of its "---" is
    // given.
    ASSERT_TRUE(read.anotherDocument);
    EXPECT_EQ(read.anotherDocument->line, 3u);
}

TEST(YamlEvents, AreRefusedWhereTheToolIsBuiltWithoutThem) {
    // The reverse of the other tests' condition, so in either build this test or the others are
    // skipped.
    if (kBuiltWithYaml) {
        GTEST_SKIP() << "built with libyaml";
    }
    Recorder recorder;
    const YamlRead read = ReadYamlEvents("a: 1\n", recorder);
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->what, kWithoutYaml);
}

} // namespace
} // namespace QEL::Tool
