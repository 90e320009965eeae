// Reading the CSV that table --csv writes, or a spreadsheet's copy of it: one material per row.
#pragma once

#include "material/imported_material.h"

#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {

struct TableCsv {
    std::vector<ImportedMaterial> materials; // one per row, in order; notes start with the row's number
    std::vector<std::string> notes;          // about the whole text: its header, its quoting
};

// The rows of the text. separator is ',' or ';'; with ';' a decimal comma in a value is read as a point.
// Columns are found by their header in any order: "name", each quantity's "<quantity>" and "<quantity> unit";
// "file" is passed over, any other column is a note.
TableCsv ReadTableCsv(std::string_view bytes, char separator);

} // namespace QEL::Tool
