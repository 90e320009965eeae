// Reading the CSV that table --csv writes, or a spreadsheet's copy of it: one material per row.
#pragma once

#include "material/imported_material.h"
#include "text/text_decoding.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {

// The rows of the bytes, decoded as DecodeText does, each given to row as it is read, in order (its notes
// start with the row's number), so that a library of any size is held one row at a time. separator is ',' or
// ';'; with ';' a decimal comma in a value is read as a point. Columns are found by their header in any
// order: "name", each quantity's "<quantity>" and "<quantity> unit"; "file" is passed over; the other
// columns, and those that repeat one, are named in a note each way. Notes about the whole text (its encoding,
// its header, its quoting) go to note. Returns why the text holds no material ("no header row", "a header and
// no row"), or nothing when it held a row.
std::string ReadTableCsv(std::string_view bytes, char separator, TextEncoding encoding,
                         const std::function<void(ImportedMaterial&& material)>& row, const NoteSink& note);

struct TableCsv {
    std::vector<ImportedMaterial> materials; // one per row, in order
    std::vector<std::string> notes;          // about the whole text
    std::string nothingRead;                 // why it holds no material
};

// All rows of UTF-8 bytes at once.
TableCsv ReadTableCsv(std::string_view bytes, char separator);

} // namespace QEL::Tool
