// Guide lines: the materials of equal performance y^A / x = C, for an exponent A that the user gives.
#pragma once

#include "chart/chart_axis.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {

struct GuideExponent {
    double value = 1;
    std::string text; // as the index shows it: "1", "1/2", "0.5"
};

// The exponents that make a family of guide lines.
inline constexpr std::string_view kGuideExponentRange = "above zero";

struct GuideExponentParse {

    std::optional<GuideExponent> exponent;
    std::string problem; // when there is none: "is not a number", "must be above zero"
};

// A decimal ("0.5", "1", "2e-1") or a fraction of two decimals ("1/2", "1/3"), read whatever the locale;
// finite and above zero.
GuideExponentParse ParseGuideExponent(std::string_view text);

struct FractionPoint {
    double x; // 0 to 1 along the x axis, as Axis::Fraction gives it
    double y;
};

// One line of the family, the pieces of it that cross the plot area.
struct GuideLine {
    int indexDecade; // C is 10 to this power, in the axes' SI units
    std::vector<std::vector<FractionPoint>> pieces;
};

// An index C beyond 10^±300 has no double to print it with; its lines are not drawn.
inline constexpr double kMostIndexDecades = 300;
// More lines than these would cover the plot in grey: a wider family is drawn every few decades instead.
inline constexpr int kMostGuideLines = 40;

// The lines whose index C is a whole decade, from the one at or below 10^leastLogIndex to the one at or above
// 10^greatestLogIndex (the logarithms of the indices of the materials drawn), each cut to the plot area;
// lines that miss it are left out. On log axes a line is straight (slope 1/A); on linear axes it is a curve,
// followed in short pieces, and only its part at x above zero exists. Nothing when an index is beyond
// kMostIndexDecades.
std::optional<std::vector<GuideLine>> GuideFamily(const Axis& x, const Axis& y, double exponent,
                                                  double leastLogIndex, double greatestLogIndex);

} // namespace QEL::Tool
