// Type numbers, quantity names, SI units and dimensions, in one table keyed by MaterialPropertyTypeEnum.
#include "material/quantities.h"

#include "material/host_text.h"
#include "text/ascii_case.h"

#include <material_extension_data/physical_material_extension_data2.h>

#include <array>
#include <charconv>
#include <string>

namespace QEL::Tool {
namespace {

using Types = MaterialExtensionData::PhysicalMaterialExtensionData2;

// A temperature in degC or degF counts as kelvin here, since UDUNITS-2 drops a unit's offset inside a product
// or quotient: J/(kg degF) and 1/degC have these dimensions. A percentage or ppm is dimensionless.
// Dimensions as {mass, length, time, temperature}.
constexpr std::array<Quantity, kKnownTypeCount> kQuantities = {{
    {Types::Density, "density", "kg/m^3", {1, -3, 0, 0}, ValueBound::Positive},
    {Types::YoungsModulus, "youngs-modulus", "Pa", {1, -1, -2, 0}, ValueBound::Positive},
    {Types::SpecificHeatCapacity, "specific-heat", "J/(kg K)", {0, 2, -2, -1}, ValueBound::Positive},
    {Types::ThermalConductivity, "thermal-conductivity", "W/(m K)", {1, 1, -3, -1}, ValueBound::Positive},
    {Types::PoissonsRatio, "poissons-ratio", "1", {0, 0, 0, 0}, ValueBound::PoissonsRatio},
    {Types::ShearModulus, "shear-modulus", "Pa", {1, -1, -2, 0}, ValueBound::Positive},
    {Types::CoefficientOfThermalExpansion, "thermal-expansion", "1/K", {0, 0, 0, -1}, ValueBound::Any},
    {Types::YieldStrength, "yield-strength", "Pa", {1, -1, -2, 0}, ValueBound::Positive},
}};

constexpr bool InTypeOrder() {
    for (std::size_t i = 0; i < kQuantities.size(); ++i) {
        if (kQuantities[i].type != static_cast<int>(i) + MaterialExtensionData::kFirstKnownType) {
            return false;
        }
    }
    return true;
}
static_assert(InTypeOrder(), "one quantity for each known type, found by its number");

} // namespace

const Quantity* KnownQuantity(int type) {
    if (!MaterialExtensionData::IsKnownPropertyType(type)) {
        return nullptr;
    }
    return &kQuantities[static_cast<std::size_t>(type - MaterialExtensionData::kFirstKnownType)];
}

std::optional<std::string_view> QuantityName(int type) {
    const Quantity* quantity = KnownQuantity(type);
    if (quantity == nullptr) {
        return std::nullopt;
    }
    return quantity->name;
}

std::optional<int> ParsePropertyType(std::string_view text) {
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error == std::errc() && stop == end && !text.empty()) {
        return number;
    }
    // ASCII letters folded whatever the locale, as the reader folds member names.
    for (const Quantity& quantity : kQuantities) {
        if (EqualsIgnoringAsciiCase(text, quantity.name)) {
            return quantity.type;
        }
    }
    return std::nullopt;
}

std::vector<KnownProperty>
KnownProperties(const MaterialExtensionData::PhysicalMaterialExtensionData2& material) {
    std::vector<KnownProperty> properties;
    for (int type = 0; type < kKnownTypeCount; ++type) {
        MaterialExtensionData::PhysicalMaterialProperty property;
        if (material.MaterialProperty(static_cast<Types::MaterialPropertyTypeEnum>(type), property) ==
            ValueSpecified) {
            properties.push_back(
                {type, property.physicalMaterialValue, ToUtf8(property.physicalMaterialUnit)});
        }
    }
    return properties;
}

} // namespace QEL::Tool
