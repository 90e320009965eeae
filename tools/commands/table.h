// table: one row per document, for looking at a material library at once. The rows and their printing are
// separate from reading files, so that a benchmark can time them in-process.
#pragma once

#include "material/quantities.h"
#include "units/si_values.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {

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
