// Type numbers and quantity names, in the order of MaterialPropertyTypeEnum.
#include "property_types.h"

#include <material_extension_data/physical_material_extension_data2.h>

#include <array>
#include <charconv>

namespace QEL::Tool {
namespace {

using Types = MaterialExtensionData::PhysicalMaterialExtensionData2;

// A temperature in degC or degF counts as kelvin here, since UDUNITS-2 drops a unit's offset inside a product
// or quotient: J/(kg degF) and 1/degC have these dimensions. A percentage or ppm is dimensionless.
constexpr std::array<Quantity, kKnownTypeCount> kQuantities = {{
    {"density", "kg/m^3", ValueBound::Positive},
    {"youngs-modulus", "Pa", ValueBound::Positive},
    {"specific-heat", "J/(kg K)", ValueBound::Positive},
    {"thermal-conductivity", "W/(m K)", ValueBound::Positive},
    {"poissons-ratio", "1", ValueBound::PoissonsRatio},
    {"shear-modulus", "Pa", ValueBound::Positive},
    {"thermal-expansion", "1/K", ValueBound::Any},
    {"yield-strength", "Pa", ValueBound::Positive},
}};
// The rows carry no type number and are found by position, so a renumbered enum has to stop the
// build here rather than pair a type with another's name and unit.
static_assert(Types::Density == 0 && Types::YoungsModulus == 1 && Types::SpecificHeatCapacity == 2 &&
              Types::ThermalConductivity == 3 && Types::PoissonsRatio == 4 && Types::ShearModulus == 5 &&
              Types::CoefficientOfThermalExpansion == 6 && Types::YieldStrength == 7);

// Folds only A to Z, whatever the locale; other bytes, those of UTF-8 sequences included, must
// match exactly.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        x = (x >= 'A' && x <= 'Z') ? static_cast<char>(x - 'A' + 'a') : x;
        y = (y >= 'A' && y <= 'Z') ? static_cast<char>(y - 'A' + 'a') : y;
        if (x != y) {
            return false;
        }
    }
    return true;
}

} // namespace

// The pointer is into a constant table, so it stays valid for the whole run. The range is checked
// before the cast, which would turn -1 into a huge index.
const Quantity* KnownQuantity(int type) {
    if (type < 0 || type >= kKnownTypeCount) {
        return nullptr;
    }
    return &kQuantities[static_cast<std::size_t>(type)];
}

std::optional<std::string_view> QuantityName(int type) {
    const Quantity* quantity = KnownQuantity(type);
    if (quantity == nullptr) {
        return std::nullopt;
    }
    return quantity->name;
}

// The number is tried first and is not limited to the table: "42" gives 42 and "-3" gives -3,
// while "Density" falls through to the names and gives 0.
std::optional<int> ParsePropertyType(std::string_view text) {
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The whole text must be used up: "3x" stops at the 'x', and "99999999999" is out of range for
    // an int. Both are then tried as names, match none and give nothing.
    if (error == std::errc() && stop == end && !text.empty()) {
        return number;
    }
    for (std::size_t type = 0; type < kQuantities.size(); ++type) {
        if (EqualIgnoringAsciiCase(text, kQuantities[type].name)) {
            return static_cast<int>(type);
        }
    }
    return std::nullopt;
}

} // namespace QEL::Tool
