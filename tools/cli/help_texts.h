// What the commands' help texts say of the tool's tables, taken from the tables, so that a help never lists
// a quantity, a unit or a range that the tool does not hold.
#pragma once

#include "material/quantities.h"

#include <optional>
#include <string>
#include <string_view>

namespace QEL::Tool {

// "0 to 7": the types that have a quantity.
std::string KnownTypes();

// "density, youngs-modulus, ..., yield-strength", last (" or ", " and ") before the last name; with a bound,
// those of the quantities that have it.
std::string QuantityNames(std::string_view last, std::optional<ValueBound> bound = std::nullopt);

// "kg/m^3, Pa, J/(kg K), W/(m K), 1, 1/K": the quantities' SI units, each once.
std::string SiUnits();

// "unparsed, dimension, empty or overflow": the words that say why a value has no SI value.
std::string UnitFitWords();

} // namespace QEL::Tool
