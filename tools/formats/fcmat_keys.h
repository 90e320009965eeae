// The keys of a FreeCAD material card that hold the eight kinds of property a document holds, with their
// sections and units in the program's own cards: what the card reader looks for and the card writer writes.
#pragma once

#include "material/quantities.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace QEL::Tool {

struct FcmatKey {
    std::string_view section;
    std::string_view key;
    int type;
    std::string_view unit; // as UDUNITS-2 reads it and the card writes it; Poisson's ratio goes bare
};

// One key per type 0 to 7, in the order the program's own cards list them.
const std::array<FcmatKey, kKnownTypeCount>& FcmatKeys();

// The type that a key holds, by its exact spelling; nothing for any other key.
std::optional<int> FcmatKeyType(std::string_view key);

// The unit of each type 0 to 7 in a card, indexed by type.
const std::array<std::string, kKnownTypeCount>& FcmatUnits();

} // namespace QEL::Tool
