// Widths are measured in terminal columns, not bytes, so that names in CJK or units with a micro sign line
// up.
#include "text/columns.h"

#include "text/display_width.h"

#include <algorithm>
#include <cstddef>

namespace QEL::Tool {
namespace {

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    // Quotes inside are doubled: 5" pipe becomes "5"" pipe".
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

void EndLine(std::string& line, std::string& out) {
    // For a line of blanks only, find_last_not_of gives npos, and npos + 1 is 0, so the whole line
    // is erased and just the line feed goes out.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
    line.clear();
}

// Appends the words of text to line, which is at column `start` of a line; further lines begin there too.
void AppendWrapped(std::string_view text, std::size_t start, std::size_t lineWidth, std::string& line,
                   std::string& out) {
    std::size_t column = start;
    while (true) {
        const std::size_t end = text.find_first_of(" \n");
        const std::string_view word = text.substr(0, end);
        const std::size_t width = DisplayWidth(word);
        // The first word at start is never moved down, however long, as a new line would give it
        // no more room. With lineWidth 20 and column 16, a word of 3 columns fits (16 + 1 + 3 =
        // 20) and one of 4 wraps.
        if (column > start && column + 1 + width > lineWidth) {
            EndLine(line, out);
            line.append(start, ' ');
            column = start;
        } else if (column > start) {
            line += ' ';
            ++column;
        }
        line += word;
        column += width;
        // The last line stays in line, unfinished, for the caller to end.
        if (end == std::string_view::npos) {
            return;
        }
        if (text[end] == '\n') {
            EndLine(line, out);
            line.append(start, ' ');
            column = start;
        }
        text.remove_prefix(end + 1);
    }
}

} // namespace

std::string AlignedColumns(const CellRows& rows, const ColumnLayout& layout) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows) {
        // Rows may differ in length; the longest one so far sets the count of columns.
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], std::min(DisplayWidth(row[i]), layout.widest));
        }
    }
    std::string out;
    for (const auto& row : rows) {
        std::string line(layout.indent, ' ');
        std::size_t column = layout.indent;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const bool last = i + 1 == row.size();
            if (last && layout.lineWidth > 0) {
                AppendWrapped(row[i], column, layout.lineWidth, line, out);
                break;
            }
            line += row[i];
            if (last) {
                break;
            }
            const std::size_t width = DisplayWidth(row[i]);
            // Only a cell wider than layout.widest gets here, since widths[i] is capped there.
            // With indent 0, widest 10 and gap 2, a cell of 14 columns ends its line and the next
            // cell starts below it after 12 blanks.
            if (width > widths[i]) {
                EndLine(line, out);
                line.append(column + widths[i] + layout.gap, ' ');
            } else {
                // width is at most widths[i] here, so the unsigned subtraction cannot wrap around.
                line.append(widths[i] - width + layout.gap, ' ');
            }
            // Counted from the widths, not from line.size(), which is in bytes and differs from
            // columns for non-ASCII text.
            column += widths[i] + layout.gap;
        }
        EndLine(line, out);
    }
    return out;
}

std::string WrappedText(std::string_view text, std::size_t lineWidth) {
    // The only cell of a row is its last one, so it is wrapped, from column 0.
    return AlignedColumns({{std::string(text)}}, {.lineWidth = lineWidth});
}

std::string CsvText(const CellRows& rows) {
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            out += i == 0 ? "" : ",";
            out += CsvField(row[i]);
        }
        out += "\r\n";
    }
    return out;
}

} // namespace QEL::Tool
