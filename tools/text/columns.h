// Rows of cells laid out as text: in aligned columns for a terminal, or as CSV for a spreadsheet.
#pragma once

#include <string>
#include <vector>

namespace QEL::Tool {

using CellRows = std::vector<std::vector<std::string>>;

// Each column as wide as its widest cell on a terminal (DisplayWidth) and two blanks after it, the last
// column not padded, blanks at a line's end dropped; a line feed after each row. The cells are printed as
// they are: escape them first.
std::string AlignedColumns(const CellRows& rows);

// RFC 4180: CRLF line ends, fields with commas, quotes or line breaks quoted.
std::string CsvText(const CellRows& rows);

} // namespace QEL::Tool
