// The chart's rules that need no picture: reading a guide's exponent, writing a tick's value with an SI
// prefix, and an axis' range and ticks.
#include "chart/chart_axis.h"
#include "chart/chart_guides.h"
#include "chart/si_prefixed.h"
#include "material/quantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

// Each parse is expected to yield either an exponent or a problem text, so the two tables check
// the two outcomes apart: value and shown text for good input, the exact message for bad.
TEST(GuideExponent, FractionsAndDecimalsAboveZero) {
    struct Good {
        std::string text;
        double value;
        std::string shown;
    };
    // A fraction keeps its spelling as the shown text while its value is divided out, so "0.5/2"
    // gives 0.25 but still reads "0.5/2". A plain number is written anew: "2e-1" is shown as
    // "0.2".
    for (const Good& c : std::vector<Good>{{"1", 1, "1"},
                                           {"1/2", 0.5, "1/2"},
                                           {"0.5", 0.5, "0.5"},
                                           {"1/3", 1.0 / 3, "1/3"},
                                           {"2e-1", 0.2, "0.2"},
                                           {"3/2", 1.5, "3/2"},
                                           {"0.5/2", 0.25, "0.5/2"}}) {
        SCOPED_TRACE(c.text);
        const GuideExponentParse parse = ParseGuideExponent(c.text);
        // The exponent is dereferenced below, so a failed parse has to end the test here; the
        // parser's own message then tells why.
        ASSERT_TRUE(parse.exponent) << parse.problem;
        EXPECT_EQ(parse.exponent->value, c.value);
        EXPECT_EQ(parse.exponent->text, c.shown);
    }
    struct Bad {
        std::string text;
        std::string problem;
    };
    // The rows also fix which message wins. "1/0" is refused for its denominator, not for an
    // infinite quotient. In "1e-300/1e300" both parts are fine, but the quotient is too small for
    // a double and becomes 0, so the result is refused instead. A literal that is too large is out
    // of range, whereas the too small "1e-400" counts as zero.
    for (const Bad& c : std::vector<Bad>{{"0", "must be above zero"},
                                         {"-1", "must be above zero"},
                                         {"-1/2", "must be above zero"},
                                         {"1/-2", "must be above zero"},
                                         {"0/1", "must be above zero"},
                                         {"1/0", "must be above zero"},
                                         {"-0", "must be above zero"},
                                         {"nan", "is not a number"},
                                         {"1/nan", "is not a number"},
                                         {"inf", "is not a finite number above zero"},
                                         {"1e-300/1e300", "is not a finite number above zero"},
                                         {"", "is not a number"},
                                         {"half", "is not a number"},
                                         {"1/", "is not a number"},
                                         {"/2", "is not a number"},
                                         {"1/2/3", "is not a number"},
                                         {" 1", "is not a number"},
                                         {"1 ", "is not a number"},
                                         {"+1", "is not a number"},
                                         {"1,5", "is not a number"},
                                         {"0x1p-1", "is not a number"},
                                         {"1e400", "is out of the range of a double"},
                                         {"1/1e400", "is out of the range of a double"},
                                         {"1e-400", "must be above zero"}}) {
        SCOPED_TRACE(c.text);
        const GuideExponentParse parse = ParseGuideExponent(c.text);
        EXPECT_FALSE(parse.exponent);
        EXPECT_EQ(parse.problem, c.problem);
    }
}

TEST(SiPrefixed, EngineeringPrefixesOnTheSiUnit) {
    // The enumerators are passed to KnownQuantity as plain numbers, so their order has to match
    // its numbering of the quantities; inserting one in the middle would test the later rows
    // against the wrong units.
    enum Type { Density, Youngs, SpecificHeat, Conductivity, Poisson, Shear, Expansion, Yield };
    struct Case {
        int type;
        double value;
        std::string text;
    };
    // Density is prefixed on the gram, as its unit already holds a kilo: 7850 kg/m^3 is 7.85
    // Mg/m^3 and 0.5 kg/m^3 is 500 g/m^3. Zero takes the unit as it stands, and Poisson's ratio,
    // having no unit, gets no prefix.
    const std::vector<Case> cases = {
        {Youngs, 1e9, "1 GPa"},
        {Youngs, 1e10, "10 GPa"},
        {Youngs, 1e11, "100 GPa"},
        {Youngs, 1e12, "1 TPa"},
        {Yield, 2.5e8, "250 MPa"},
        {Yield, 3 * 0.1e9, "300 MPa"},         // 300000000.00000006: the noise is not shown
        {Shear, 999.9999999999999e6, "1 GPa"}, // rounds up into the next prefix
        {Youngs, 2e6, "2 MPa"},
        {Density, 1000, "1 Mg/m^3"},
        {Density, 7850, "7.85 Mg/m^3"},
        {Density, 100, "100 kg/m^3"},
        {Density, 10, "10 kg/m^3"},
        {Density, 0.5, "500 g/m^3"},
        {Density, 2e4, "20 Mg/m^3"},
        {SpecificHeat, 1000, "1 kJ/(kg K)"},
        {SpecificHeat, 460, "460 J/(kg K)"},
        {Conductivity, 0.1, "100 mW/(m K)"},
        {Conductivity, 391, "391 W/(m K)"},
        {Expansion, 1e-5, "10 \xC2\xB5m/(m K)"},
        {Expansion, -2e-6, "-2 \xC2\xB5m/(m K)"},
        {Poisson, 0.3, "0.3"},
        {Poisson, 1, "1"},
        {Youngs, 0, "0 Pa"},
        {Density, 0, "0 kg/m^3"},
        {Youngs, 1e30, "1e+30 Pa"},  // beyond the prefixes
        {Youngs, 1e-30, "1e-30 Pa"}, //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SiPrefixed(c.value, *KnownQuantity(c.type)), c.text);
    }
}

// Keeps the order of axis.Ticks(), which lets the tests compare whole lists and index into them.
std::vector<double> TickValues(const Axis& axis, bool majorOnly) {
    std::vector<double> values;
    for (const Tick& tick : axis.Ticks()) {
        if (tick.major || !majorOnly) {
            values.push_back(tick.value);
        }
    }
    return values;
}

TEST(ChartAxis, LogAxesRunFromDecadeToDecade) {
    struct Case {
        double least;
        double greatest;
        double low;
        double high;
        bool labelsMinor;
    };
    // Minor labels depend on the span of the values, not of the axis: 3e-6 to 2.2e-4 is a factor
    // of about 73, under two decades, and gets them although its axis covers three. A single value
    // on a decade, such as 1000, still needs an axis of some length, so the upper end moves up to
    // 1e4.
    for (const Case& c : std::vector<Case>{{2, 900, 1, 1000, false},
                                           {1000, 1000, 1000, 1e4, true},
                                           {7850, 7850, 1000, 1e4, true},
                                           {2700, 19300, 1000, 1e5, true},
                                           {1e9, 4.1e11, 1e9, 1e12, false},
                                           {1e-3, 1e-3, 1e-3, 1e-2, true},
                                           {3e-6, 2.2e-4, 1e-6, 1e-3, true}}) {
        SCOPED_TRACE(std::to_string(c.least) + " to " + std::to_string(c.greatest));
        const Axis axis(AxisScale::Log, c.least, c.greatest);
        // Compared exactly: an end that is off by a rounding error, say in 1e-6, fails here.
        EXPECT_EQ(axis.Low(), c.low);
        EXPECT_EQ(axis.High(), c.high);
        EXPECT_EQ(axis.LabelsMinorTicks(), c.labelsMinor);
        EXPECT_EQ(axis.Fraction(c.low), 0);
        EXPECT_EQ(axis.Fraction(c.high), 1);
    }
    const Axis axis(AxisScale::Log, 150, 9000);
    EXPECT_EQ(TickValues(axis, true), (std::vector<double>{100, 1000, 10000}));
    const std::vector<double> all = TickValues(axis, false);
    ASSERT_EQ(all.size(), 19u); // 2 to 9 in each of two decades
    // Major and minor ticks come merged in ascending order: index 0 is 100, index 9 is 1000 and
    // index 18 is 10000, so 200 and 9000 are the neighbours of the two ends.
    EXPECT_EQ(all[1], 200);
    EXPECT_EQ(all[17], 9000);
    // The value is 10^3.5 on an axis from 10^2 to 10^4, so its fraction is (3.5 - 2) / 2 = 0.75.
    // The root and the logarithm may round, hence the tolerant comparison.
    EXPECT_DOUBLE_EQ(axis.Fraction(1000 * std::sqrt(10.0)), 0.75);
}

TEST(ChartAxis, LinearAxesEndOnRoundSteps) {
    struct Case {
        double least;
        double greatest;
        std::vector<double> ticks;
    };
    // The steps are 1, 2 or 5 times a power of ten, and the ends are the multiples of the step
    // that enclose the values: with a step of 2000, 7850 leads to 8000. Zero is not forced onto
    // the axis, as the row starting at 0.2 shows.
    for (const Case& c : std::vector<Case>{
             {0, 7850, {0, 2000, 4000, 6000, 8000}},
             {530, 19300, {0, 5000, 10000, 15000, 20000}},
             {0.2, 0.42, {0.2, 0.25, 0.3, 0.35, 0.4, 0.45}}, // 0.3 exactly, not 0.30000000000000004
             {-2e-6, 2.2e-5, {-5e-6, 0, 5e-6, 1e-5, 1.5e-5, 2e-5, 2.5e-5}},
             {5, 5, {4.4, 4.6, 4.8, 5, 5.2, 5.4, 5.6}}, // one value: a range around it
             {0, 0, {-1, -0.5, 0, 0.5, 1}},
         }) {
        SCOPED_TRACE(std::to_string(c.least) + " to " + std::to_string(c.greatest));
        const Axis axis(AxisScale::Linear, c.least, c.greatest);
        // All ticks are compared, and exactly, so a stray minor tick or a sum of steps that drifts
        // in the last digit fails.
        EXPECT_EQ(TickValues(axis, false), c.ticks);
        EXPECT_EQ(axis.Low(), c.ticks.front());
        EXPECT_EQ(axis.High(), c.ticks.back());
    }
}

} // namespace
} // namespace QEL::Tool
