// The unit systems: each quantity's unit, derived from the four base units, against a factor worked out by
// hand from the definitions (25.4 mm to the inch, the pound of 0.45359237 kg under 9.80665 m/s^2, 1.8 degR to
// the kelvin); the named units of each system against their base units; the texts for people against the ones
// converted with.
#include "support/unit_database_fixture.h"

#include "material/quantities.h"
#include "units/unit_systems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace QEL::Tool {
namespace {

constexpr double kInch = 0.0254;                     // m
constexpr double kPoundForce = 0.45359237 * 9.80665; // N
constexpr double kSlinch = kPoundForce / kInch;      // kg: a pound-force gives it 1 in/s^2
constexpr double kRankinePerKelvin = 1.8;

struct SystemCase {
    std::string system;
    // One SI unit of each type (density, E, c, k, ν, G, α, yield) in the system's unit.
    std::array<double, kKnownTypeCount> factors;
};

void PrintTo(const SystemCase& c, std::ostream* os) { *os << c.system; }

const std::vector<SystemCase> kSystems = {
    {"si", {1, 1, 1, 1, 1, 1, 1, 1}},
    // kg/m^3 = 1e-3 t / 1e9 mm^3; Pa = 1e-3 t / (1e3 mm s^2); J/(kg K) = 1e6 mm^2/(s^2 K); W/(m K) = t
    // mm/(s^3 K).
    {"mm-t-s", {1e-12, 1e-6, 1e6, 1, 1, 1e-6, 1, 1e-6}},
    // kg/m^3 = 1e-9 kg/mm^3; Pa = kg / (1e3 mm 1e6 ms^2); J/(kg K) = 1e6 mm^2 / (1e6 ms^2 K); W/(m K) = 1e3
    // mm / 1e9 ms^3.
    {"mm-kg-ms", {1e-9, 1e-9, 1, 1e-6, 1, 1e-9, 1, 1e-9}},
    {"in-lbf-s",
     {kInch * kInch * kInch / kSlinch, kInch* kInch / kPoundForce, 1 / (kInch * kInch) / kRankinePerKelvin,
      1 / (kSlinch * kInch) / kRankinePerKelvin, 1, kInch* kInch / kPoundForce, 1 / kRankinePerKelvin,
      kInch* kInch / kPoundForce}},
};

class SystemUnits : public UnitDatabaseFixture, public ::testing::WithParamInterface<SystemCase> {
  protected:
    // What one unit of from is in to.
    static double Factor(const std::string& from, const std::string& to) {
        const Unit source = s_database->Parse(from);
        const Unit target = s_database->Parse(to);
        EXPECT_TRUE(source && target) << from << " -> " << to;
        if (!source || !target) {
            return NAN;
        }
        const Converter converter = ConverterBetween(*source, *target);
        EXPECT_TRUE(converter) << from << " -> " << to;
        return converter ? Convert(*converter, 1.0) : NAN;
    }
};

TEST_P(SystemUnits, EachQuantityHasTheHandWorkedFactor) {
    const UnitSystem* system = FindUnitSystem(GetParam().system);
    ASSERT_NE(system, nullptr);
    for (int type = 0; type < kKnownTypeCount; ++type) {
        const std::string unit = SystemUnit(*system, type);
        const double expected = GetParam().factors[static_cast<std::size_t>(type)];
        EXPECT_NEAR(Factor(std::string(KnownQuantity(type)->siUnit), unit) / expected, 1.0, 1e-14)
            << KnownQuantity(type)->name << " in " << unit;
        // The comment line's spelling reads as the same unit.
        EXPECT_NEAR(Factor(ReadableSystemUnit(*system, type), unit), 1.0, 1e-14)
            << ReadableSystemUnit(*system, type);
    }
}

TEST_P(SystemUnits, NamedUnitsAreTheirBaseUnits) {
    const UnitSystem& s = *FindUnitSystem(GetParam().system);
    const std::string m = "(" + std::string(s.mass) + ")";
    const std::string l = "(" + std::string(s.length) + ")";
    const std::string t = "(" + std::string(s.time) + ")";
    EXPECT_NEAR(Factor(std::string(s.force), m + " " + l + " " + t + "^-2"), 1.0, 1e-14) << s.force;
    EXPECT_NEAR(Factor(std::string(s.stress), m + " " + l + "^-1 " + t + "^-2"), 1.0, 1e-14) << s.stress;
    EXPECT_NEAR(Factor(std::string(s.energy), m + " " + l + "^2 " + t + "^-2"), 1.0, 1e-14) << s.energy;
    EXPECT_NEAR(Factor(std::string(s.power), m + " " + l + "^2 " + t + "^-3"), 1.0, 1e-14) << s.power;
}

INSTANTIATE_TEST_SUITE_P(Systems, SystemUnits, ::testing::ValuesIn(kSystems),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(UnitSystemNames, OnlyTheFourAreKnown) {
    for (const UnitSystem& system : UnitSystems()) {
        EXPECT_EQ(FindUnitSystem(system.name), &system);
    }
    EXPECT_EQ(FindUnitSystem("SI"), nullptr);
    EXPECT_EQ(FindUnitSystem("mm-t"), nullptr);
}

} // namespace
} // namespace QEL::Tool
