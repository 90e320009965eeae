// Reading units as datasheets write them: which texts fit which quantity, what a value is in SI units
// (against factors worked out by hand from the units' definitions), what a unit of the wrong dimension reads
// as, and what the tool says when the unit database cannot be read.
#include "support/scoped_environment.h"
#include "support/unit_database_fixture.h"

#include "units/si_values.h"
#include "units/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

enum Type { Density, Youngs, SpecificHeat, Conductivity, Poisson, Shear, Expansion, Yield };

// Exact definitions, from which the expected factors are computed.
constexpr double kPound = 0.45359237;  // kg
constexpr double kInch = 0.0254;       // m
constexpr double kGravity = 9.80665;   // m/s^2, for the pound-force
constexpr double kBtu = 1055.05585262; // J, the International Table BTU
constexpr double kFahrenheit = 5.0 / 9.0;

struct FitCase {
    int type;
    std::string unit;
    double value;
    double siValue; // by hand
};

class UnitReading : public UnitDatabaseFixture {};

TEST_F(UnitReading, UnitsThatFitConvertToSi) {
    const double psi = kPound * kGravity / (kInch * kInch);
    const std::vector<FitCase> cases = {
        {Density, "kg/m^3", 7850, 7850},
        {Density, "kg/m3", 7850, 7850},
        {Density, "kg m-3", 7850, 7850},
        {Density, "g/cm^3", 7.85, 7850},
        {Density, "g/cc", 7.85, 7850},
        {Density, "lb/in^3", 0.284, 0.284 * kPound / (kInch * kInch * kInch)},
        {Youngs, "Pa", 2.1e11, 2.1e11},
        {Youngs, "N/m^2", 2.1e11, 2.1e11},
        {Youngs, "MPa", 210000, 2.1e11},
        {Youngs, "GPa", 210, 2.1e11},
        {Youngs, "N/mm^2", 210000, 2.1e11},
        {Youngs, "psi", 30e6, 30e6 * psi},
        {Shear, "ksi", 11500, 11500e3 * psi},
        {Yield, "MPa", 355, 3.55e8},
        {SpecificHeat, "J/(kg K)", 460, 460},
        {SpecificHeat, "J/kg/K", 460, 460},
        {SpecificHeat, "J/(kg\xC2\xB7K)", 460, 460}, // a middle dot
        {SpecificHeat, "BTU/(lb degF)", 0.11, 0.11 * kBtu / (kPound * kFahrenheit)},
        {SpecificHeat, "J/(kg degF)", 1, 1 / kFahrenheit}, // a temperature interval counts as kelvin
        {Conductivity, "W/(m K)", 45, 45},
        {Conductivity, "W m-1 K-1", 45, 45},
        {Expansion, "1/K", 1.2e-5, 1.2e-5},
        {Expansion, "K-1", 1.2e-5, 1.2e-5},
        {Expansion, "/K", 1.2e-5, 1.2e-5}, // the module's own constant
        {Expansion, "ppm/K", 12, 1.2e-5},
        {Youngs, "\tGPa\t", 210, 2.1e11}, // tabs around a unit are blanks too
        {Expansion, " \t/K", 1.2e-5, 1.2e-5},
        {Expansion, "\xC2\xB5m/(m K)", 12, 1.2e-5}, // micro sign
        {Expansion, "\xCE\xBCm/(m K)", 12, 1.2e-5}, // Greek mu
        {Expansion, "1/degC", 1.2e-5, 1.2e-5},
        {Expansion, "1/degC", -2e-6, -2e-6},
        {Poisson, "1", 0.3, 0.3},
        {Poisson, "%", 30, 0.3},
        {Poisson, "", 0.3, 0.3}, // a ratio needs no unit
        {Youngs, " GPa ", 210, 2.1e11},
        {Density, "kg" + std::string(250, ' ') + "/m^3", 7850, 7850}, // the longest text read
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " unit '" + c.unit + "'");
        const SiReading reading = s_si->Read(c.type, c.value, c.unit);
        ASSERT_EQ(reading.fit, UnitFit::Fits) << reading.definition;
        // A conversion factor is a double: 7.85 g/cm^3 comes out as 7849.999999999999.
        EXPECT_LE(std::fabs(reading.siValue - c.siValue), 1e-12 * std::fabs(c.siValue))
            << "got " << reading.siValue << ", expected " << c.siValue;
    }
}

TEST_F(UnitReading, UnitsThatDoNotFit) {
    struct MisfitCase {
        int type;
        std::string unit;
        UnitFit fit;
        std::string definition; // what it reads as, for a unit of the wrong dimension
    };
    const std::vector<MisfitCase> cases = {
        // Watts per millikelvin.
        {Conductivity, "W/mK", UnitFit::Dimension,
         "1000 m\xC2\xB2\xC2\xB7kg\xC2\xB7s\xE2\x81\xBB\xC2\xB3\xC2\xB7K\xE2\x81\xBB\xC2\xB9"},
        // W·K/m: the hyphen multiplies.
        {Conductivity, "W/m-K", UnitFit::Dimension, "m\xC2\xB7kg\xC2\xB7s\xE2\x81\xBB\xC2\xB3\xC2\xB7K"},
        {Youngs, "kg/m^3", UnitFit::Dimension, "m\xE2\x81\xBB\xC2\xB3\xC2\xB7kg"},
        {SpecificHeat, "J/K", UnitFit::Dimension,
         "m\xC2\xB2\xC2\xB7kg\xC2\xB7s\xE2\x81\xBB\xC2\xB2\xC2\xB7K\xE2\x81\xBB\xC2\xB9"},
        {Poisson, "Pa", UnitFit::Dimension, "m\xE2\x81\xBB\xC2\xB9\xC2\xB7kg\xC2\xB7s\xE2\x81\xBB\xC2\xB2"},
        {Density, "furlongs", UnitFit::Dimension, "201.168402336805 m"},
        // ut_are_convertible takes reciprocals; the dimension does not.
        {Expansion, "K", UnitFit::Dimension, "K"},
        {Youngs, "1/Pa", UnitFit::Dimension, "m\xC2\xB7kg\xE2\x81\xBB\xC2\xB9\xC2\xB7s\xC2\xB2"},
        // A temperature on its own is no expansion coefficient, offset or not.
        {Expansion, "degC", UnitFit::Dimension, "K @ 273.15"},
        // A logarithmic unit has no plain dimension.
        {Youngs, "lg(re 1 Pa)", UnitFit::Dimension,
         "lg(re 1 m\xE2\x81\xBB\xC2\xB9\xC2\xB7kg\xC2\xB7s\xE2\x81\xBB\xC2\xB2)"},
        {Youngs, "Mpa", UnitFit::Unparsed, ""},
        {Density, "kg/m^3x", UnitFit::Unparsed, ""},
        {Density, "(", UnitFit::Unparsed, ""},
        // UDUNITS-2 alone would stop at these bytes and read what comes before them.
        {Density, "kg\xFF", UnitFit::Unparsed, ""},
        {Density, "kg\xC3", UnitFit::Unparsed, ""},
        {Youngs, "Pa\n", UnitFit::Unparsed, ""},
        {Youngs, "Pa\xC2\x85", UnitFit::Unparsed, ""},   // a C1 control character
        {Youngs, "\xEF\xBF\xBD", UnitFit::Unparsed, ""}, // what the host makes of bytes that are not UTF-8
        // One byte too long: not handed to UDUNITS-2 at all.
        {Density, "kg" + std::string(251, ' ') + "/m^3", UnitFit::TooLong, ""},
        {Youngs, std::string(300, ' ') + "Pa" + std::string(300, ' '), UnitFit::Fits,
         ""}, // blanks do not count
        // A scale beyond the doubles turns every value into NaN.
        {Youngs, "1e308 1e308 Pa", UnitFit::Overflow, ""},
        {Density, "", UnitFit::Empty, ""},
        {Density, "   ", UnitFit::Empty, ""},
        {Density, " \t", UnitFit::Empty, ""},
        {Youngs, "G\tPa", UnitFit::Unparsed, ""}, // a tab inside is a control character
        {Expansion, "", UnitFit::Empty, ""},
    };
    for (const MisfitCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " unit '" + c.unit + "'");
        const SiReading reading = s_si->Read(c.type, 1.0, c.unit);
        EXPECT_EQ(reading.fit, c.fit);
        EXPECT_EQ(reading.definition, c.definition);
    }
}

// Whether a value overflows depends on the value, not on the unit read once for all values.
TEST_F(UnitReading, OverflowIsTheValuesNotTheUnits) {
    EXPECT_EQ(s_si->Read(Youngs, 1e10, "1e300 Pa").fit, UnitFit::Overflow);
    const SiReading small = s_si->Read(Youngs, 2, "1e300 Pa");
    EXPECT_EQ(small.fit, UnitFit::Fits);
    EXPECT_DOUBLE_EQ(small.siValue, 2e300);
    EXPECT_EQ(s_si->Read(Youngs, -1e10, "1e300 Pa").fit, UnitFit::Overflow);
}

TEST(UnitDatabaseProblem, SaysWhichFileAndWhy) {
    if (!QEL_TOOL_UNITS) {
        GTEST_SKIP() << "qel-material is built without UDUNITS-2 here, so it reads no units";
    }
    const std::string notXml = ::testing::TempDir() + "qel-not-a-unit-database.xml";
    std::ofstream(notXml) << "kg/m^3\n";
    struct ProblemCase {
        std::string path;
        std::string problem;
    };
    const std::vector<ProblemCase> cases = {
        {"/nonexistent/udunits2.xml", "cannot read the unit database '/nonexistent/udunits2.xml' (named by "
                                      "UDUNITS2_XML_PATH): No such file or directory"},
        {"/", "cannot read the unit database '/' (named by UDUNITS2_XML_PATH): Is a directory"},
        {notXml,
         "cannot read the unit database '" + notXml + "' (named by UDUNITS2_XML_PATH): not a unit database"},
    };
    for (const ProblemCase& c : cases) {
        SCOPED_TRACE(c.path);
        const Testing::ScopedEnvironment path("UDUNITS2_XML_PATH", c.path);
        const UnitDatabase database;
        EXPECT_FALSE(database.Loaded());
        EXPECT_EQ(database.Problem(), c.problem);
        EXPECT_EQ(database.Parse("Pa"), nullptr);
    }
    const UnitDatabase restored;
    EXPECT_TRUE(restored.Loaded()) << restored.Problem();
    EXPECT_EQ(restored.Problem(), "");
}

// An empty value names no file; a shell's "UDUNITS2_XML_PATH= cmd" means the default, not a file named "".
TEST(UnitDatabaseProblem, AnEmptyPathMeansTheDefault) {
    if (!QEL_TOOL_UNITS) {
        GTEST_SKIP() << "qel-material is built without UDUNITS-2 here, so it reads no units";
    }
    const Testing::ScopedEnvironment path("UDUNITS2_XML_PATH", "");
    const UnitDatabase database;
    EXPECT_TRUE(database.Loaded()) << database.Problem();
    EXPECT_NE(database.Parse("Pa"), nullptr);
}

} // namespace
} // namespace QEL::Tool
