// The quantities of the property types 0 to 7: the names the tool uses for them, their SI units and
// dimensions, the values they can take, the TYPE argument of write, and the properties of those types that a
// material holds.
#pragma once

#include "src/material_extension_data/document_format.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {

// Types 0 to 7 have a quantity; others carry any unit they like.
inline constexpr int kKnownTypeCount =
    MaterialExtensionData::kLastKnownType - MaterialExtensionData::kFirstKnownType + 1;
static_assert(MaterialExtensionData::kFirstKnownType == 0, "known types index the tool's arrays");

// Which values a quantity can physically take, judged in its SI unit.
enum class ValueBound {
    Positive,      // above zero: a density, a modulus, a heat capacity, a conductivity, a strength
    PoissonsRatio, // -1 to 0.5, the range of a stable isotropic material
    Any,           // thermal expansion may be negative
};

// Exponents of the base quantities: a unit system's unit of the quantity is the product of its base units to
// these powers.
struct Dimension {
    int mass;
    int length;
    int time;
    int temperature;
};

struct Quantity {
    MaterialExtensionData::PhysicalMaterialExtensionData2::MaterialPropertyTypeEnum type;
    std::string_view name; // "density" ... "yield-strength"
    // The SI unit as UDUNITS-2 reads it and as the tool writes values in SI units, in the symbols m, kg, s,
    // K, N, Pa, J and W; it has the dimension.
    std::string_view siUnit;
    Dimension dimension;
    ValueBound bound;
};

// A ratio: its SI unit is the number one, so it may go without a unit, and its values are written bare.
constexpr bool IsDimensionless(const Quantity& quantity) {
    const Dimension& d = quantity.dimension;
    return d.mass == 0 && d.length == 0 && d.time == 0 && d.temperature == 0;
}

// A number followed by the SI unit, as values in SI units are written: "7850 kg/m^3", and a ratio bare,
// "0.3".
inline std::string WithSiUnit(std::string number, const Quantity& quantity) {
    return IsDimensionless(quantity) ? number : number + " " + std::string(quantity.siUnit);
}

// The quantity of the types 0 to 7; nothing for any other type.
const Quantity* KnownQuantity(int type);

// The quantity's name for the types 0 to 7 ("density" ... "yield-strength"); nothing for any other type.
std::optional<std::string_view> QuantityName(int type);

// A type given as a whole number (any 32-bit value, written as std::from_chars reads it) or as a quantity's
// name, ignoring ASCII case; nothing when the text is neither.
std::optional<int> ParsePropertyType(std::string_view text);

// A property of one of the types 0 to 7, with its unit as UTF-8: what the unit judgements, show --si and
// table work on.
struct KnownProperty {
    int type;
    double value;
    std::string unit;
};

// In ascending type order, each type once, as the module's accessor gives them, so that what is judged is
// what a host would get.
std::vector<KnownProperty>
KnownProperties(const MaterialExtensionData::PhysicalMaterialExtensionData2& material);

} // namespace QEL::Tool
