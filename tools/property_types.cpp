// Type numbers and quantity names, in the order of MaterialPropertyTypeEnum.
#include "property_types.h"

#include <material_extension_data/physical_material_extension_data2.h>

#include <array>
#include <charconv>

namespace QEL::Tool {
namespace {

using Types = MaterialExtensionData::PhysicalMaterialExtensionData2;

constexpr std::array<std::string_view, 8> kQuantityNames = {
    "density",        "youngs-modulus", "specific-heat",     "thermal-conductivity",
    "poissons-ratio", "shear-modulus",  "thermal-expansion", "yield-strength",
};
static_assert(Types::Density == 0 && Types::YoungsModulus == 1 && Types::SpecificHeatCapacity == 2 &&
              Types::ThermalConductivity == 3 && Types::PoissonsRatio == 4 && Types::ShearModulus == 5 &&
              Types::CoefficientOfThermalExpansion == 6 && Types::YieldStrength == 7);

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

std::optional<std::string_view> QuantityName(int type) {
    if (type < 0 || type >= static_cast<int>(kQuantityNames.size())) {
        return std::nullopt;
    }
    return kQuantityNames[static_cast<std::size_t>(type)];
}

std::optional<int> ParsePropertyType(std::string_view text) {
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error == std::errc() && stop == end && !text.empty()) {
        return number;
    }
    for (std::size_t type = 0; type < kQuantityNames.size(); ++type) {
        if (EqualIgnoringAsciiCase(text, kQuantityNames[type])) {
            return static_cast<int>(type);
        }
    }
    return std::nullopt;
}

} // namespace QEL::Tool
