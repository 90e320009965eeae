// Guide lines in the fractions of the plot area, so that a steep line (a small A) never needs a value beyond
// a double's range: on log axes the line is cut in logarithms, before any power is taken.
#include "chart/chart_guides.h"

#include "numbers/decimal_numbers.h"
#include "numbers/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace QEL::Tool {
namespace {

// The decimal, or nothing when the text is none; one too small for a double is the nearest, zero, and one too
// great sets beyond.
std::optional<double> Decimal(std::string_view text, bool& beyond) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc::result_out_of_range && stop == end) {
        beyond = beyond || OutOfRangeEnd(text) == NumberRange::Overflow;
        return 0.0;
    }
    if (error != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Clips the segment to the unit square (Liang and Barsky); false when none of it is inside.
bool ClipToUnit(FractionPoint& a, FractionPoint& b) {
    double enter = 0;
    double leave = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x, 1 - a.x, a.y, 1 - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    if (enter > leave) {
        return false;
    }
    const FractionPoint start{a.x + enter * dx, a.y + enter * dy};
    const FractionPoint end{a.x + leave * dx, a.y + leave * dy};
    a = start;
    b = end;
    return true;
}

// Cut into the pieces inside the unit square; consecutive inside segments join into one piece.
std::vector<std::vector<FractionPoint>> Pieces(const std::vector<FractionPoint>& path) {
    std::vector<std::vector<FractionPoint>> pieces;
    bool open = false;
    for (std::size_t i = 1; i < path.size(); ++i) {
        FractionPoint a = path[i - 1];
        FractionPoint b = path[i];
        if (!ClipToUnit(a, b)) {
            open = false;
            continue;
        }
        if (!open || pieces.back().back().x != a.x || pieces.back().back().y != a.y) {
            pieces.push_back({a});
        }
        pieces.back().push_back(b);
        open = b.x == path[i].x && b.y == path[i].y; // the segment was not cut at its end
    }
    return pieces;
}

// Samples of a curve on linear axes: enough that a piece looks smooth at the chart's size.
constexpr int kCurveSamples = 120;
// A curve's points are held this far outside the plot area (in its fractions), so that clipping sees their
// direction without the value itself, which may be beyond a double's range.
constexpr double kFractionBound = 16;

double LogSpan(const Axis& axis) { return std::log10(axis.High()) - std::log10(axis.Low()); }

} // namespace

GuideExponentParse ParseGuideExponent(std::string_view text) {
    GuideExponentParse parse;
    const std::size_t slash = text.find('/');
    const bool fraction = slash != std::string_view::npos;
    bool beyond = false;
    const std::optional<double> numerator = Decimal(text.substr(0, slash), beyond);
    const std::optional<double> denominator = fraction ? Decimal(text.substr(slash + 1), beyond) : 1.0;
    if (!numerator || !denominator || std::isnan(*numerator) || std::isnan(*denominator)) {
        parse.problem = "is not a number";
        return parse;
    }
    if (beyond) {
        parse.problem = "is out of the range of a double";
        return parse;
    }
    if (!(*numerator > 0 && *denominator > 0)) {
        parse.problem = "must be " + std::string(kGuideExponentRange);
        return parse;
    }
    const double value = *numerator / *denominator;
    if (!std::isfinite(*numerator) || !std::isfinite(*denominator) || !std::isfinite(value) || value == 0) {
        parse.problem = "is not a finite number " + std::string(kGuideExponentRange);
        return parse;
    }
    parse.exponent =
        GuideExponent{value, fraction ? FormatShortest(*numerator) + "/" + FormatShortest(*denominator)
                                      : FormatShortest(value)};
    return parse;
}

std::optional<std::vector<GuideLine>> GuideFamily(const Axis& x, const Axis& y, double exponent,
                                                  double leastLogIndex, double greatestLogIndex) {
    if (!(std::fabs(leastLogIndex) <= kMostIndexDecades &&
          std::fabs(greatestLogIndex) <= kMostIndexDecades)) {
        return std::nullopt;
    }
    const int first = static_cast<int>(std::floor(leastLogIndex));
    const int last = static_cast<int>(std::ceil(greatestLogIndex));
    const int step = (last - first) / kMostGuideLines + 1;
    std::vector<GuideLine> lines;
    for (int k = first; k <= last; k += step) {
        std::vector<FractionPoint> path;
        if (x.Scale() == AxisScale::Log && y.Scale() == AxisScale::Log) {
            // log y = (k + log x) / A, a straight line in the axes' fractions: taken at the two sides it
            // crosses first, so that a steep line needs no value far outside the plot.
            const double xLow = std::log10(x.Low());
            const double yLow = std::log10(y.Low());
            const double slope = LogSpan(x) / exponent / LogSpan(y);
            if (std::fabs(slope) <= 1) {
                const auto yAt = [&](double fx) {
                    return ((k + xLow + fx * LogSpan(x)) / exponent - yLow) / LogSpan(y);
                };
                path = {{0, yAt(0)}, {1, yAt(1)}};
            } else {
                const auto xAt = [&](double fy) {
                    return (exponent * (yLow + fy * LogSpan(y)) - k - xLow) / LogSpan(x);
                };
                path = {{xAt(0), 0}, {xAt(1), 1}};
            }
        } else {
            for (int i = 0; i <= kCurveSamples; ++i) {
                const double fraction = static_cast<double>(i) / kCurveSamples;
                const double atX = x.Scale() == AxisScale::Log
                                       ? x.Low() * std::pow(x.High() / x.Low(), fraction)
                                       : x.Low() + fraction * (x.High() - x.Low());
                if (atX <= 0) {
                    continue;
                }
                const double log10Y = (k + std::log10(atX)) / exponent;
                // An infinite y (beyond a double) gives an infinite fraction, which the bound holds.
                const double yFraction = y.Scale() == AxisScale::Log ? y.Fraction(1) + log10Y / LogSpan(y)
                                                                     : y.Fraction(std::pow(10.0, log10Y));
                path.push_back({fraction, std::clamp(yFraction, -kFractionBound, kFractionBound)});
            }
        }
        GuideLine line{k, Pieces(path)};
        if (!line.pieces.empty()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

} // namespace QEL::Tool
