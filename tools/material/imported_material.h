// What a reader of a material exchange format gives: a material as its source says it, with notes on what
// it read otherwise or passed over.
#pragma once

#include "material/material.h"
#include "text/escaping.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {

struct ImportedMaterial : Material {
    std::vector<std::string> notes; // one line each, without the file's name
};

// Where a reader's notes go as it finds them, one line each without the file's name, so that a source with
// millions of them is never held whole.
using NoteSink = std::function<void(const std::string& note)>;

// A key, value or cell as a reader's note quotes it: its start alone where it is long (60 bytes), so that a
// line of megabytes gives a note of one line.
inline std::string QuotedInNote(std::string_view text) { return QuotedStart(text, 60); }

} // namespace QEL::Tool
