// Rows of cells laid out as text: in aligned columns for a terminal (a table, a help's list of commands or
// options, a paragraph), or as CSV for a spreadsheet.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {

using CellRows = std::vector<std::vector<std::string>>;

// How AlignedColumns lays its rows out. Widths are in terminal columns (DisplayWidth).
struct ColumnLayout {
    std::size_t indent = 0; // blanks before each row
    std::size_t gap = 2;    // blanks after each column but the last
    // The most a column but the last is wide: a wider cell stands on a line of its own, and the row goes on
    // below it, at the next column.
    std::size_t widest = std::numeric_limits<std::size_t>::max();
    // With a width, the last column's words are wrapped to lines of at most that many columns (a word longer
    // than that stands alone), and a line feed in it starts a new line; each further line begins at the
    // column's start. Zero: the last cell is printed as it is.
    std::size_t lineWidth = 0;
};

// Each column as wide as its widest cell (at most layout.widest), the last one not padded, blanks at a
// line's end dropped; a line feed after each row. The cells are printed as they are: escape them first.
std::string AlignedColumns(const CellRows& rows, const ColumnLayout& layout = {});

// The words of text in lines of at most lineWidth columns, a line feed in it kept; a line feed after the
// last line.
std::string WrappedText(std::string_view text, std::size_t lineWidth);

// RFC 4180: CRLF line ends, fields with commas, quotes or line breaks quoted.
std::string CsvText(const CellRows& rows);

} // namespace QEL::Tool
