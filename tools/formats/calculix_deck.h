// The material blocks of a CalculiX input deck (a keyword format): one *MATERIAL per material, its numbers in
// one consistent unit system, since the solver itself knows no units.
#pragma once

#include "material/quantities.h"
#include "units/target_units.h"
#include "units/unit_systems.h"

#include <string>
#include <vector>

namespace QEL::Tool {

// The characters of a data field that the solver reads; it passes over the rest without a word.
inline constexpr std::size_t kDeckFieldChars = 20;

// The longest line written, comments included: the solver reads a longer line (from 1320 characters) in
// pieces and takes each for a line of its own, so a comment's tail could become a keyword.
inline constexpr std::size_t kDeckLineChars = 1000;

// The longest material name the solver takes.
inline constexpr std::size_t kDeckNameChars = 80;

// The blocks in the order given: a comment line with the name, file and units, then *MATERIAL and each of
// *ELASTIC (where both E and ν are there), *DENSITY, *EXPANSION, *CONDUCTIVITY, *SPECIFIC HEAT and *PLASTIC
// (the yield strength at plastic strain 0) that the material has. Names become ones the solver takes, unique
// without letter case; no text of a material can start a line of its own.
std::string CalculixDeck(const std::vector<ConvertedMaterial>& materials, const UnitSystem& system);

} // namespace QEL::Tool
