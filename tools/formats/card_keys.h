// The keys of FreeCAD's material cards, in both their forms: the eight that a document holds, in the section
// (old form) or model (YAML form) that the program's own cards give them, the models by their UUIDs, and the
// keys that describe the card rather than the material. Read and written by this one table.
#pragma once

#include "material/quantities.h"

#include <array>
#include <optional>
#include <string_view>

namespace QEL::Tool {

enum class CardSection { Mechanical, Thermal };

struct CardKey {
    int type;
    std::string_view key;
    CardSection section;
};

// In the order the program's own cards list them.
const std::array<CardKey, kKnownTypeCount>& CardKeys();

// The type that a key of the eight holds; nothing for any other key.
std::optional<int> TypeOfCardKey(std::string_view key);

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
