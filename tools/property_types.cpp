// Type numbers and quantity names, in the order of MaterialPropertyTypeEnum.
#include "property_types.h"

#include <document_format.h>
#include <json.h>

#include <array>
#include <charconv>
#include <string>

namespace QEL::Tool {
namespace {

using Types = MaterialExtensionData::PhysicalMaterialExtensionData2;

struct Quantity {
    Types::MaterialPropertyTypeEnum type;
    std::string_view name;
};

constexpr std::array<Quantity, 8> kQuantities = {{
    {Types::Density, "density"},
    {Types::YoungsModulus, "youngs-modulus"},
    {Types::SpecificHeatCapacity, "specific-heat"},
    {Types::ThermalConductivity, "thermal-conductivity"},
    {Types::PoissonsRatio, "poissons-ratio"},
    {Types::ShearModulus, "shear-modulus"},
    {Types::CoefficientOfThermalExpansion, "thermal-expansion"},
    {Types::YieldStrength, "yield-strength"},
}};
static_assert(kQuantities.size() ==
                  MaterialExtensionData::kLastKnownType - MaterialExtensionData::kFirstKnownType + 1,
              "one name for each known type");

} // namespace

std::optional<std::string_view> QuantityName(int type) {
    for (const Quantity& quantity : kQuantities) {
        if (quantity.type == type) {
            return quantity.name;
        }
    }
    return std::nullopt;
}

std::optional<int> ParsePropertyType(std::string_view text) {
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error == std::errc() && stop == end && !text.empty()) {
        return number;
    }
    // The same folding of ASCII letters, whatever the locale, as the reader's look-up of member names.
    const std::string name(text);
    for (const Quantity& quantity : kQuantities) {
        if (Json::JsonStrCaseCmp(name.c_str(), std::string(quantity.name).c_str()) == 0) {
            return quantity.type;
        }
    }
    return std::nullopt;
}

} // namespace QEL::Tool
