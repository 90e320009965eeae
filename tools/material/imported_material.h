// What a reader of a material exchange format gives: a material as its source says it, with notes on what
// it read otherwise or passed over, and the document the module writes for it.
#pragma once

#include "material/quantities.h"

#include <functional>
#include <string>
#include <vector>

namespace QEL::Tool {

struct ImportedMaterial {
    std::string name;
    std::vector<KnownProperty> properties; // ascending type order, each type once, units as written
    std::vector<std::string> notes;        // one line each, without the file's name
};

// Where a reader's notes go as it finds them, one line each without the file's name, so that a source with
// millions of them is never held whole.
using NoteSink = std::function<void(const std::string& note)>;

// The material's document, as write prints one (without its line break).
std::string DocumentOf(const ImportedMaterial& material);

} // namespace QEL::Tool
