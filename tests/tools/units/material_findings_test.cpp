// Judging one material's known properties: unit findings first, with a hint where a known rewrite fits,
// values that no material has (judged in SI units, or without them where no conversion is needed), and the
// isotropic relation between the moduli.
#include "support/unit_database_fixture.h"

#include "units/material_findings.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

// Checks the judgement of a material's properties by comparing the rendered text of its findings
// with literal lists. MaterialFindings takes the unit database as a pointer and judges units and
// values; a null pointer limits it to what needs no conversion. UnitFindings takes the database by
// reference and judges units alone. FindingText turns each finding into the line that is compared,
// so wording, number format, order and count are tested together. The database, s_si, is shared
// through the fixture, and the tests only pass it on.
struct FindingsCase {
    std::string description;
    std::vector<KnownProperty> properties; // ascending types, as KnownProperties gives them
    // The complete list in the order expected; an empty one means that nothing may be reported.
    std::vector<std::string> findings;
};

class MaterialJudgement : public UnitDatabaseFixture {
  protected:
    // Keeps the order and yields one string per finding, so a failed comparison prints readable
    // lines.
    static std::vector<std::string> Texts(const std::vector<MaterialFinding>& findings) {
        std::vector<std::string> texts;
        for (const MaterialFinding& finding : findings) {
            texts.push_back(FindingText(finding));
        }
        return texts;
    }
};

// Serves several tests as the material with no findings, so its values must keep agreeing with
// each other: 2.1e11 / (2 * 1.3) is 8.077e10, and the shear modulus of 8.1e10 lies 0.3% from that.
// Some units are deliberately other spellings of the SI unit, such as N/m^2 for Pa and /K for 1/K.
const std::vector<KnownProperty> kSteel = {
    {0, 7850, "kg/m^3"}, {1, 2.1e11, "Pa"},    {2, 460, "J/(kg K)"}, {3, 45, "W/(m K)"},
    {4, 0.3, ""},        {5, 8.1e10, "N/m^2"}, {6, 1.2e-5, "/K"},    {7, 3.55e8, "N/m^2"},
};

// Pieces of UDUNITS' UTF-8 definitions.
const std::string kDot = "\xC2\xB7";
// In UTF-8 a negative exponent is two characters, a superscript minus of three bytes and a
// superscript digit of two.
const std::string kMinusOne = "\xE2\x81\xBB\xC2\xB9";
const std::string kMinusTwo = "\xE2\x81\xBB\xC2\xB2";
const std::string kMinusThree = "\xE2\x81\xBB\xC2\xB3";
const std::string kSquared = "\xC2\xB2";

const std::string kIsotropic =
    ", which an isotropic material with this youngs-modulus and poissons-ratio has";

TEST_F(MaterialJudgement, FindsWhatNoMaterialHas) {
    const double inf = std::numeric_limits<double>::infinity();
    // NaN fails every ordered comparison and an infinity passes some, so both need cases of their
    // own: neither may get a value finding here, not even minus infinity as a density.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A value whose unit is not written as the SI one is shown with that unit in quotes and, once
    // converted, its SI value: -150 "%" is -1.5. A wrong dimension, as in furlongs for density,
    // suppresses the sign check; an empty or unparsed unit does not. 1e10 times 1e300 overflows a
    // double, and so does the scale 1e308 times 1e308, even for a value of 0. 0.5000000000000001
    // is out of range although 15 digits print it as 0.5. Shear moduli 11.43% and 19.52% off are
    // reported, 4% is not, and a ratio of -1 would divide by zero.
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
          "poissons-ratio: unit \"Pa\" reads as m" + kMinusOne + kDot + "kg" + kDot + "s" + kMinusTwo +
              " (m-1.kg.s-2), not dimensionless"}},
        {"a sign needs no conversion: judged beside a unit that does not parse or is empty",
         {{0, -1, ""}, {1, -5, "Gpa"}, {3, 0, "W/mK"}},
         {"density: the unit is empty; it needs one of the dimension of kg/m^3",
          "density: -1 is not above zero; no material has that",
          "youngs-modulus: unit \"Gpa\" does not parse; did you mean \"GPa\"?",
          "youngs-modulus: -5 \"Gpa\" is not above zero; no material has that",
          "thermal-conductivity: unit \"W/mK\" reads as 1000 m" + kSquared + kDot + "kg" + kDot + "s" +
              kMinusThree + kDot + "K" + kMinusOne +
              " (1000 m2.kg.s-3.K-1), not of the dimension of W/(m K); did you mean \"W/(m K)\"?"}},
        {"but a ratio's range does: a percentage that does not parse is not judged",
         {{4, 70, "pct"}},
         {"poissons-ratio: unit \"pct\" does not parse"}},
        {"a ratio of -1 leaves no finite shear modulus",
         {{1, 210, "GPa"}, {4, -1, ""}, {5, 80, "GPa"}},
         {"shear-modulus: E / (2 (1 + \xCE\xBD)) is infinite at a poissons-ratio of -1; no isotropic "
          "material "
          "with this youngs-modulus has a finite shear modulus"}},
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
          "youngs-modulus: unit \"Mpa\" does not parse; did you mean \"MPa\"?"}},
        {"quoted units keep control characters visible",
         {{3, 45, "W/(m\nK)"}},
         {"thermal-conductivity: unit \"W/(m\\nK)\" does not parse"}},
    };
    for (const FindingsCase& c : cases) {
        // EXPECT_EQ lets the loop go on after a failure, so the trace is what tells which case a
        // failed comparison belongs to.
        SCOPED_TRACE(c.description);
        EXPECT_EQ(Texts(MaterialFindings(s_si, c.properties)), c.findings);
    }
}

// Where units are not read (--no-units, no unit database, a build without UDUNITS-2), what needs no
// conversion is still judged: a sign, which every unit of these quantities keeps, and a ratio given without a
// unit.
TEST(MaterialJudgementWithoutUnits, JudgesWhatNeedsNoConversion) {
    // The signs are judged in the unit as given, so the texts show no SI value in parentheses.
    // With no database "W/mK" cannot be found to have the wrong dimension, so its negative value
    // is reported here, unlike furlongs in the test above. A ratio is judged only when its unit is
    // empty or 1, blanks around it aside: 0.7 is reported, but 70 "%" is not, though it is the
    // same ratio. The shear modulus of 1 GPa beside 210 GPa also passes, since the relation is
    // left out.
    const std::vector<FindingsCase> cases = {
        {"all eight in SI units", kSteel, {}},
        {"signs in any unit, a ratio bare or in 1",
         {{0, -7.85, "g/cm^3"},
          {1, 0, "Pa"},
          {2, -1, ""},
          {3, -45, "W/mK"},
          {4, 0.7, " 1 "},
          {5, -2, "Gpa"},
          {6, -1, "1/K"},
          {7, -0.0, "MPa"}},
         {"density: -7.85 \"g/cm^3\" is not above zero; no material has that",
          "youngs-modulus: 0 Pa is not above zero; no material has that",
          "specific-heat: -1 is not above zero; no material has that",
          "thermal-conductivity: -45 \"W/mK\" is not above zero; no material has that",
          "poissons-ratio: 0.7 is outside -1 to 0.5; no stable isotropic material has that",
          "shear-modulus: -2 \"Gpa\" is not above zero; no material has that",
          "yield-strength: -0 \"MPa\" is not above zero; no material has that"}},
        {"a ratio in another unit, ranges and the isotropic relation need a conversion",
         {{1, 210, "GPa"}, {4, 70, "%"}, {5, 1, "GPa"}, {7, 1e30, "Pa"}},
         {}},
        {"so does a ratio of -1 beside the moduli", {{1, 210, "GPa"}, {4, -1, ""}, {5, 80, "GPa"}}, {}},
    };
    for (const FindingsCase& c : cases) {
        SCOPED_TRACE(c.description);
        std::vector<std::string> texts;
        // The null pointer stands for units that cannot be read. This is a plain TEST without the
        // fixture, so Texts is out of reach and the rendering is written out here.
        for (const MaterialFinding& finding : MaterialFindings(nullptr, c.properties)) {
            texts.push_back(FindingText(finding));
        }
        EXPECT_EQ(texts, c.findings);
    }
}

// A unit that does not parse or has another dimension gets the rewrite that fits, as engineers mean it; none
// where no rewrite parses and fits. What UDUNITS reads "W/m K" as: W K/m.
TEST_F(MaterialJudgement, HintsTheRewriteThatFits) {
    struct HintCase {
        int type;
        std::string unit;
        // The whole text expected, including the hint or its absence.
        std::string finding;
    };
    // Division and multiplication are taken from left to right, so "W/m K" is (W/m) times K and
    // the kelvin ends up in the numerator. A middle dot, a hyphen or a full stop before the K
    // reads the same way.
    const std::string wattKelvinPerMetre = " reads as m" + kDot + "kg" + kDot + "s" + kMinusThree + kDot +
                                           "K (m.kg.s-3.K), not of the dimension of ";
    // The same reading for specific heat: (J/kg) times K, where the kilogram cancels out.
    const std::string joulesKelvinPerKilogram =
        " reads as m" + kSquared + kDot + "s" + kMinusTwo + kDot + "K (m2.s-2.K), not of the dimension of ";
    // Starts with the SI unit that ends the sentence before it and adds the hint. The case with
    // "W/m K" as a density uses the reading without this tail, because no hint may follow there.
    const std::string conductivity = "W/(m K); did you mean \"W/(m K)\"?";
    const std::string specificHeat = "J/(kg K); did you mean \"J/(kg K)\"?";
    // A hint must both parse and fit the quantity. "Gpa" becomes "GPa" for a modulus, but "Gpa/s"
    // gets no hint, since a modulus per second would not fit. Some units parse as something else:
    // "lb" is a mass, so "lb/in^2" lacks the force and the hint is "lbf/in^2"; "gal" is the unit
    // of acceleration, 0.01 m/s^2, so 0.45359237 kg divided by it gives the 45.359237 in the text,
    // and the hint spells out "gallon". For a ratio, "-" and "none" are taken to mean no unit, so
    // the hint is an empty one.
    const std::vector<HintCase> cases = {
        {3, "W/m K", "thermal-conductivity: unit \"W/m K\"" + wattKelvinPerMetre + conductivity},
        {3, "W/m\xC2\xB7K",
         "thermal-conductivity: unit \"W/m\xC2\xB7K\"" + wattKelvinPerMetre + conductivity},
        {3, "W/m-K", "thermal-conductivity: unit \"W/m-K\"" + wattKelvinPerMetre + conductivity},
        {3, "W/m.K", "thermal-conductivity: unit \"W/m.K\"" + wattKelvinPerMetre + conductivity},
        {2, "J/kg K", "specific-heat: unit \"J/kg K\"" + joulesKelvinPerKilogram + specificHeat},
        {2, "J/kg-K", "specific-heat: unit \"J/kg-K\"" + joulesKelvinPerKilogram + specificHeat},
        {3, "W/mK",
         "thermal-conductivity: unit \"W/mK\" reads as 1000 m" + kSquared + kDot + "kg" + kDot + "s" +
             kMinusThree + kDot + "K" + kMinusOne + " (1000 m2.kg.s-3.K-1), not of the dimension of " +
             conductivity},
        {1, "Gpa", "youngs-modulus: unit \"Gpa\" does not parse; did you mean \"GPa\"?"},
        {7, "Mpa", "yield-strength: unit \"Mpa\" does not parse; did you mean \"MPa\"?"},
        {5, "kpa", "shear-modulus: unit \"kpa\" does not parse; did you mean \"kPa\"?"},
        {7, "MPA", "yield-strength: unit \"MPA\" does not parse; did you mean \"MPa\"?"},
        {0, "lbm/in^3", "density: unit \"lbm/in^3\" does not parse; did you mean \"lb/in^3\"?"},
        {1, "lb/in^2",
         "youngs-modulus: unit \"lb/in^2\" reads as 703.069579639159 m" + kMinusTwo + kDot +
             "kg (703.069579639159 m-2.kg), not of the dimension of Pa; did you mean \"lbf/in^2\"?"},
        {4, "-", "poissons-ratio: unit \"-\" does not parse; did you mean \"\"?"},
        {4, "none", "poissons-ratio: unit \"none\" does not parse; did you mean \"\"?"},
        {6, "K\xE2\x81\xBB\xC2\xB9",
         "thermal-expansion: unit \"K\xE2\x81\xBB\xC2\xB9\" does not parse; did you mean \"1/K\"?"},
        {3, "W\xC2\xB7m\xE2\x81\xBB\xC2\xB9\xC2\xB7K\xE2\x81\xBB\xC2\xB9",
         "thermal-conductivity: unit \"W\xC2\xB7m\xE2\x81\xBB\xC2\xB9\xC2\xB7K\xE2\x81\xBB\xC2\xB9\" does "
         "not "
         "parse; did you mean \"W/(m K)\"?"},
        {0, "lb/gal",
         "density: unit \"lb/gal\" reads as 45.359237 m" + kMinusOne + kDot + "kg" + kDot + "s" + kSquared +
             " (45.359237 m-1.kg.s2), not of the dimension of kg/m^3; did you mean \"lb/gallon\"?"},
        // No hint where the rewrite does not fit the quantity, or nothing is known to rewrite.
        {0, "W/m K", "density: unit \"W/m K\"" + wattKelvinPerMetre + "kg/m^3"},
        {1, "Gpa/s", "youngs-modulus: unit \"Gpa/s\" does not parse"},
        {4, "%%", "poissons-ratio: unit \"%%\" does not parse"},
        {0, "furlongs",
         "density: unit \"furlongs\" reads as 201.168402336805 m, not of the dimension of kg/m^3"},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.unit);
        // The value is only a filler, as UnitFindings does not judge it.
        const std::vector<MaterialFinding> findings = UnitFindings(*s_si, {{c.type, 1.0, c.unit}});
        // An assertion rather than an expectation, because the next line indexes the first
        // element. A failure leaves the test, so the hints after it are not tried.
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(FindingText(findings[0]), c.finding);
    }
}

// write warns about units alone: an impossible value, or one that overflows, is check's to report.
TEST_F(MaterialJudgement, UnitFindingsLeaveValuesAlone) {
    // Three of these would give MaterialFindings something to report: a negative density, 1e310
    // Pa, which overflows, and a ratio of 7. Their units all fit, so only "W/mK" may remain.
    const std::vector<KnownProperty> properties = {
        {0, -1, "kg/m^3"}, {1, 1e10, "1e300 Pa"}, {3, 45, "W/mK"}, {4, 7, ""}};
    const std::vector<MaterialFinding> findings = UnitFindings(*s_si, properties);
    ASSERT_EQ(findings.size(), 1u);
    // The type ties the finding to its property; it is the type number, not the position in the
    // list, which would be 2.
    EXPECT_EQ(findings[0].type, 3);
    EXPECT_EQ(FindingText(findings[0]),
              "thermal-conductivity: unit \"W/mK\" reads as 1000 "
              "m\xC2\xB2\xC2\xB7kg\xC2\xB7s\xE2\x81\xBB\xC2\xB3\xC2\xB7K\xE2\x81\xBB\xC2\xB9 (1000 "
              "m2.kg.s-3.K-1), not of the dimension of W/(m K); did you mean \"W/(m K)\"?");
    // Other spellings of the SI units and the empty unit of the ratio count as fitting, so there
    // is nothing to warn about.
    EXPECT_TRUE(UnitFindings(*s_si, kSteel).empty());
}

} // namespace
} // namespace QEL::Tool
