// Reading the material cards of FreeCAD 1.x, YAML documents: General (the card's UUID and name), Inherits
// (the UUID of a parent card) and Models, whose models hold the eight kinds of property that a document holds
// among others. A model is known by its UUID; the eight are read by their keys wherever they stand.
#pragma once

#include "material/imported_material.h"

#include <optional>
#include <string>
#include <string_view>

namespace QEL::Tool {

// Whether decoded card text is of the YAML form: its first line that is neither blank nor a '#' comment is
// "---" or "Key:" (a key without '=' and a colon); else it is of the old form.
bool IsYamlCardText(std::string_view text);

struct CardParent {
    std::string uuid;
    std::string label; // the name Inherits gives it, which only labels it
};

struct YamlCard {
    ImportedMaterial material; // its own properties; its notes went to the sink
    std::string uuid;          // empty where General gives none
    std::optional<CardParent> parent;
};

struct YamlCardRead {
    std::optional<YamlCard> card; // nothing when the card cannot be read
    std::string failure;          // then why: "line 3, column 7: ..."
};

// The card of decoded text. Text that is not YAML, a top level that is not a mapping, a Models that is not a
// mapping and a bound of the YAML reader passed are failures; the rest are notes, given to note with their
// lines as they are found. A card without a parent and without any of the eight has a note that says so.
YamlCardRead ReadYamlCard(std::string_view text, std::string_view fallbackName, const NoteSink& note);

} // namespace QEL::Tool
