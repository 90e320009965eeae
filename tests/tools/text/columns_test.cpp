// The one aligner of the tool's tables and help texts: columns as wide as their widest cell in terminal
// columns, a cell wider than its column's limit on a line of its own, the last column's words wrapped.
#include "text/columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

TEST(AlignedColumns, LaysOutTablesAndHelpAlike) {
    struct LayoutCase {
        std::string description;
        CellRows rows;
        ColumnLayout layout;
        std::string text;
    };
    const std::vector<LayoutCase> cases = {
        {"a table: blanks at the end dropped, the last column not padded",
         {{"type", "unit"}, {"0", ""}, {"12", "kg"}},
         {},
         "type  unit\n0\n12    kg\n"},
        {"widths in terminal columns: a CJK name takes two per character",
         {{"\xE9\x8B\xBC", "x"}, {"ab", "y"}, {"abc", "z"}},
         {},
         "\xE9\x8B\xBC   x\nab   y\nabc  z\n"},
        {"options: indented, three blanks apart, the help wrapped below its column",
         {{"--a", "one two three four"}, {"--long X", "five"}},
         {.indent = 2, .gap = 3, .lineWidth = 24},
         "  --a        one two\n"
         "             three four\n"
         "  --long X   five\n"},
        {"a line feed in the last cell starts a new line at the column",
         {{"--a", "one\ntwo"}},
         {.indent = 2, .gap = 3, .lineWidth = 80},
         "  --a   one\n        two\n"},
        {"a cell wider than its column's limit stands alone",
         {{"short", "summary"}, {"a much longer synopsis", "its summary"}},
         {.indent = 2, .widest = 8, .lineWidth = 40},
         "  short     summary\n  a much longer synopsis\n            its summary\n"},
        {"a word longer than the line stands alone",
         {{"--a", "x abcdefghijklmnop y"}},
         {.gap = 1, .lineWidth = 10},
         "--a x\n    abcdefghijklmnop\n    y\n"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(AlignedColumns(c.rows, c.layout), c.text);
    }
}

TEST(AlignedColumns, WrapsParagraphs) {
    EXPECT_EQ(WrappedText("one two three four five", 9), "one two\nthree\nfour five\n");
    EXPECT_EQ(WrappedText("one.\n\nTwo three", 9), "one.\n\nTwo three\n");
}

} // namespace
} // namespace QEL::Tool
