// The keys of FreeCAD's material cards, in both their forms: those that hold the eight kinds of property a
// document holds, with their sections and units in the program's own cards (what the card readers look for
// and the card writers write), the keys that describe the card rather than the material, and the models of
// YAML cards by their UUIDs.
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
    std::string_view unit;     // as UDUNITS-2 reads it and the card writes it; Poisson's ratio goes bare
    std::string_view yamlUnit; // the same in FreeCAD 1.x cards, which give thermal expansion in µm/m/K
};

// One key per type 0 to 7, in the order the program's own cards list them.
const std::array<FcmatKey, kKnownTypeCount>& FcmatKeys();

// The type that a key holds, by its exact spelling; nothing for any other key.
std::optional<int> FcmatKeyType(std::string_view key);

// The unit of each type 0 to 7 in a card, indexed by type: of the old form, and of FreeCAD 1.x cards.
const std::array<std::string, kKnownTypeCount>& FcmatUnits();
const std::array<std::string, kKnownTypeCount>& FcmatYamlUnits();

// A key that describes the card (Name, Description, MaterialNumber = 1.4301 ...), or its translation, the key
// followed by a language code (NameDE): an identifier or a text even where it starts like a number.
bool IsCardMetadataKey(std::string_view key);

// The models of YAML cards, known by their UUIDs, whatever name a card gives them.
struct CardModel {
    std::string_view name; // as the program's own cards name it
    std::string_view uuid;
};
inline constexpr CardModel kDensityModel = {"Density", "454661e5-265b-4320-8e6f-fcf6223ac3af"};
inline constexpr CardModel kLinearElasticModel = {"LinearElastic", "7b561d1d-fb9b-44f6-9da9-56a4f74d7536"};
inline constexpr CardModel kThermalModel = {"Thermal", "9959d007-a970-4ea7-bae4-3eb1b8b883c7"};

// A model that describes the card (Father, MaterialStandard), whose values may start like numbers
// (MaterialNumber "1.0037"); by its UUID, or by its name where it gives none.
bool IsMetadataModel(std::string_view name, std::string_view uuid);

} // namespace QEL::Tool
