// Judging one material's known properties: unit findings first and alone for their property, values that no
// material has (judged in SI units), and the isotropic relation between the moduli.
#include "unit_database_fixture.h"

#include <material_findings.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

// One material and the texts it must give, in order. An empty list of findings means that the
// properties must pass without any.
struct FindingsCase {
    std::string description;
    std::vector<KnownProperty> properties; // ascending types, as KnownProperties gives them
    std::vector<std::string> findings;
};

class MaterialJudgement : public UnitDatabaseFixture {
  protected:
    // Drops each finding's type and keeps its text, so that a whole result compares with a list of
    // strings; UnitFindingsLeaveValuesAlone checks a type.
    static std::vector<std::string> Texts(const std::vector<MaterialFinding>& findings) {
        std::vector<std::string> texts;
        for (const MaterialFinding& finding : findings) {
            texts.push_back(finding.text);
        }
        return texts;
    }
};

// The first number is the property's type; the findings below show 0 as density, 1 as
// youngs-modulus, 2 as specific-heat, 3 as thermal-conductivity, 4 as poissons-ratio, 5 as
// shear-modulus and 7 as yield-strength. The moduli must agree for this material to pass: 2.1e11 /
// (2 * 1.3) is 8.077e10, and 8.1e10 is about 0.3% from it.
const std::vector<KnownProperty> kSteel = {
    {0, 7850, "kg/m^3"}, {1, 2.1e11, "Pa"},    {2, 460, "J/(kg K)"}, {3, 45, "W/(m K)"},
    {4, 0.3, ""},        {5, 8.1e10, "N/m^2"}, {6, 1.2e-5, "/K"},    {7, 3.55e8, "N/m^2"},
};

// The common end of both findings about the relation. It names the two properties that the
// expected shear modulus is computed from.
const std::string kIsotropic =
    ", which an isotropic material with this youngs-modulus and poissons-ratio has";

TEST_F(MaterialJudgement, FindsWhatNoMaterialHas) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The relation's cases all expect 210 GPa / (2 * 1.3) = 80.77 GPa: 90 is 11.43% above, 65 is
    // 19.52% below, and 84 is 4% above and passes. A value in a unit other than the SI one is
    // shown with that unit quoted and the SI value after it. In the overflow case 1e10 * 1e300
    // passes the largest double, about 1.8e308, while in "1e308 1e308 Pa" the scale alone does, so
    // even a value of 0 has no finite SI value.
    const std::vector<FindingsCase> cases = {
        {"all eight in SI units", kSteel, {}},
        {"all eight as datasheets write them",
         {{0, 7.85, "g/cm^3"},
          {1, 210, "GPa"},
          {2, 0.11, "BTU/(lb degF)"},
          {3, 45, "W m-1 K-1"},
          {4, 30, "%"},
          {5, 11700, "ksi"},
          {6, 12, "ppm/K"},
          {7, 355, "MPa"}},
         {}},
        {"a zero density", {{0, 0, "kg/m^3"}}, {"density: 0 kg/m^3 is not above zero; no material has that"}},
        {"a negative density, in another unit, shown in SI units too",
         {{0, -7.85, "g/cm^3"}},
         {"density: -7.85 \"g/cm^3\" (-7850 kg/m^3) is not above zero; no material has that"}},
        {"every quantity that must be positive",
         {{1, -1, "GPa"}, {2, 0, "J/(kg K)"}, {3, -0.0, "W/(m K)"}, {5, -2, "Pa"}, {7, -355, "MPa"}},
         {"youngs-modulus: -1 \"GPa\" (-1e+09 Pa) is not above zero; no material has that",
          "specific-heat: 0 J/(kg K) is not above zero; no material has that",
          "thermal-conductivity: -0 W/(m K) is not above zero; no material has that",
          "shear-modulus: -2 Pa is not above zero; no material has that",
          "yield-strength: -355 \"MPa\" (-3.55e+08 Pa) is not above zero; no material has that"}},
        {"a Poisson's ratio above 0.5",
         {{4, 0.7, ""}},
         {"poissons-ratio: 0.7 is outside -1 to 0.5; no stable isotropic material has that"}},
        {"a Poisson's ratio with only blanks for a unit is shown as one without",
         {{4, 0.7, " \t"}},
         {"poissons-ratio: 0.7 is outside -1 to 0.5; no stable isotropic material has that"}},
        {"a Poisson's ratio below -1 as a percentage",
         {{4, -150, "%"}},
         {"poissons-ratio: -150 \"%\" (-1.5) is outside -1 to 0.5; no stable isotropic material has that"}},
        {"the lower bound of Poisson's ratio is possible", {{4, -1, "1"}}, {}},
        {"and the upper one", {{4, 0.5, ""}}, {}},
        {"a negative thermal expansion is possible", {{6, -2.6e-6, "1/K"}}, {}},
        {"a unit that does not convert gets its unit finding alone",
         {{0, -1, "furlongs"}, {4, 3, "Pa"}},
         {"density: unit \"furlongs\" reads as 201.168402336805 m, not of the dimension of kg/m^3",
          "poissons-ratio: unit \"Pa\" reads as "
          "m\xE2\x81\xBB\xC2\xB9\xC2\xB7kg\xC2\xB7s\xE2\x81\xBB\xC2\xB2, not "
          "dimensionless"}},
        {"values that are not finite are the reader's findings", {{0, -inf, "kg/m^3"}, {4, nan, ""}}, {}},
        {"a value is judged unrounded, though printed to 15 digits",
         {{4, 0.5000000000000001, ""}},
         {"poissons-ratio: 0.5 is outside -1 to 0.5; no stable isotropic material has that"}},
        {"a conversion that overflows, by the value or by the unit's scale, takes no part in the relation",
         {{1, 1e10, "1e300 Pa"}, {4, 0.3, ""}, {5, 0, "1e308 1e308 Pa"}},
         {"youngs-modulus: 1e+10 \"1e300 Pa\" is not finite in SI units",
          "shear-modulus: 0 \"1e308 1e308 Pa\" is not finite in SI units"}},
        {"a unit too long to parse is quoted by its start",
         {{1, 210, std::string(300, '(') + "GPa"}},
         {"youngs-modulus: unit \"" + std::string(32, '(') + "\"... is longer than 256 bytes; not parsed"}},
        {"a shear modulus 11% above what E and the ratio give",
         {{1, 210, "GPa"}, {4, 0.3, ""}, {5, 90, "GPa"}},
         {"shear-modulus: 9e+10 Pa is 11.43% away from E / (2 (1 + \xCE\xBD)) = 8.077e+10 Pa" + kIsotropic}},
        {"and one 20% below",
         {{1, 2.1e11, "Pa"}, {4, 0.3, ""}, {5, 6.5e10, "Pa"}},
         {"shear-modulus: 6.5e+10 Pa is 19.52% away from E / (2 (1 + \xCE\xBD)) = 8.077e+10 Pa" +
          kIsotropic}},
        {"4% away is within the scatter of one isotropic material",
         {{1, 2.1e11, "Pa"}, {4, 0.3, ""}, {5, 8.4e10, "Pa"}},
         {}},
        {"no relation without all three", {{1, 2.1e11, "Pa"}, {5, 1e9, "Pa"}}, {}},
        {"no relation when one of them has no SI value",
         {{1, 2.1e11, "Pa"}, {4, 0.3, "m"}, {5, 1e9, "Pa"}},
         {"poissons-ratio: unit \"m\" reads as m, not dimensionless"}},
        {"no relation when one of them is impossible",
         {{1, 2.1e11, "Pa"}, {4, 0.9, ""}, {5, 1e9, "Pa"}},
         {"poissons-ratio: 0.9 is outside -1 to 0.5; no stable isotropic material has that"}},
        {"empty and unparsed units",
         {{0, 7850, ""}, {1, 210, "Mpa"}, {4, 0.3, ""}},
         {"density: the unit is empty; it needs one of the dimension of kg/m^3",
          "youngs-modulus: unit \"Mpa\" does not parse"}},
        {"quoted units keep control characters visible",
         {{3, 45, "W/(m\nK)"}},
         {"thermal-conductivity: unit \"W/(m\\nK)\" does not parse"}},
    };
    for (const FindingsCase& c : cases) {
        // Names the case in the message of a failure, since all of them share the one expectation
        // below.
        SCOPED_TRACE(c.description);
        // Whole lists are compared, so a finding too many, one too few or two in another order
        // fails the case.
        EXPECT_EQ(Texts(MaterialFindings(*s_si, c.properties)), c.findings);
    }
}

// write warns about units alone: an impossible value, or one that overflows, is check's to report.
TEST_F(MaterialJudgement, UnitFindingsLeaveValuesAlone) {
    // Judged in full, the density of -1, the overflowing modulus and the ratio of 7 would each
    // give a finding, as the cases above show. Their units have the right dimension, though, so
    // only the conductivity may be named here.
    const std::vector<KnownProperty> properties = {
        {0, -1, "kg/m^3"}, {1, 1e10, "1e300 Pa"}, {3, 45, "W/mK"}, {4, 7, ""}};
    const std::vector<MaterialFinding> findings = UnitFindings(*s_si, properties);
    // Must hold before findings[0] is read below.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].type, 3);
    // "mK" reads as millikelvin, not as metre times kelvin. Dividing by it gives the factor 1000,
    // and the metre missing from the divisor leaves m² where W/(m K) has m. The escapes are the
    // UTF-8 bytes of the raised digits, the raised minus and the middle dot.
    EXPECT_EQ(findings[0].text,
              "thermal-conductivity: unit \"W/mK\" reads as 1000 "
              "m\xC2\xB2\xC2\xB7kg\xC2\xB7s\xE2\x81\xBB\xC2\xB3\xC2\xB7K\xE2\x81\xBB\xC2\xB9, not "
              "of the dimension of W/(m K)");
    // Covers units that differ from the SI spelling but pass: "N/m^2" for a modulus, "/K" for the
    // expansion and an empty unit for the ratio.
    EXPECT_TRUE(UnitFindings(*s_si, kSteel).empty());
}

} // namespace
} // namespace QEL::Tool
