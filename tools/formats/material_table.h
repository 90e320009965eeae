// The table of materials that table prints and the CSV reader reads back: its columns, written once for both,
// and its rows. Apart from the command, so that a benchmark can time the rows in-process.
#pragma once

#include "material/quantities.h"
#include "units/si_values.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {

enum class TableColumnRole { File, Name, Value, Unit };

struct TableColumn {
    TableColumnRole role;
    int type;          // of a value or unit column
    std::string title; // "file", "name", "density", "density unit", ...
};

// In the table's order: file, name, then each quantity's value and unit, types 0 to 7.
const std::vector<TableColumn>& TableColumns();

// One property's two cells; both empty where the document has no property of that type.
struct TableCell {
    std::string value;
    std::string unit;
};

struct TableRow {
    std::string file;
    std::string name;
    std::array<TableCell, kKnownTypeCount> cells;
};

// The row of one document's bytes as the module reads them. With si, values are in the quantity's SI unit,
// and a value that cannot be converted leaves its cell empty and says why in its unit cell.
TableRow ReadTableRow(std::string file, const std::string& bytes, const SiValues* si);

enum class TableFormat {
    Text, // aligned columns for a terminal, texts unquoted with control characters escaped
    Csv,  // RFC 4180: a header row, CRLF line ends, fields with commas, quotes or line breaks quoted
};

// The header row and the rows.
std::string FormatTable(const std::vector<TableRow>& rows, TableFormat format);

} // namespace QEL::Tool
