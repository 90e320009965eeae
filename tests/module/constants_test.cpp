// The module's constant texts: the type identifier's form and the seven unit texts, of which the last three
// are distinct objects holding the same text.
#include "constants.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

namespace Module = QEL::MaterialExtensionData;

TEST(MaterialConstants, TypeIdentifierIsUpperCaseGuidWithoutBraces) {
    const std::string id = Module::kPhysicalMaterialTypeId.Value();
    EXPECT_EQ(id, "66A95D96-E267-4B3C-940D-EFC0B536759F");
    ASSERT_EQ(id.size(), 36u);
    for (std::size_t i = 0; i < id.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(id[i], '-') << i;
        } else {
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[i])) &&
                        !std::islower(static_cast<unsigned char>(id[i])))
                << i;
        }
    }
}

TEST(MaterialConstants, UnitTextsInTheirOrder) {
    const std::vector<const QEL::UTF8String*> units = {
        &Module::kUnitKilogramPerCubicMetre,     &Module::kUnitPerKelvin,
        &Module::kUnitWattPerMetreKelvin,        &Module::kUnitJoulePerKilogramKelvin,
        &Module::kUnitNewtonPerSquareMetre,      &Module::kUnitNewtonPerSquareMetreShear,
        &Module::kUnitNewtonPerSquareMetreYield,
    };
    const std::vector<std::string> expected = {"kg/m^3", "/K",    "W/(m K)", "J/(kg K)",
                                               "N/m^2",  "N/m^2", "N/m^2"};
    ASSERT_EQ(units.size(), expected.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(std::string(units[i]->Value()), expected[i]) << "position " << i + 1;
    }
    EXPECT_NE(units[4], units[5]);
    EXPECT_NE(units[5], units[6]);
}

} // namespace
