// The chart's page: a fixed size in pixels (browsers scale it by its viewBox), the plot area inside margins
// that hold the ticks' labels and the axes' titles. Every text from outside goes through XmlText.
#include "chart/chart_svg.h"

#include "chart/label_placement.h"
#include "chart/si_prefixed.h"
#include "numbers/number_format.h"
#include "text/escaping.h"
#include "text/xml_text.h"
#include "units/si_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace QEL::Tool {
namespace {

constexpr double kWidth = 800;
constexpr double kHeight = 600;
const Box kPlot = {110, 50, 755, 520}; // room for "100 mW/(m K)" on the left, half "100 Mg/m^3" on the right

constexpr double kTickFont = 11;
constexpr double kLabelFont = 10;
constexpr double kGuideFont = 10;
constexpr double kTitleFont = 15;
constexpr double kAxisTitleFont = 13;
constexpr double kTickLength = 5;
constexpr double kMinorTickLength = 3;
constexpr double kMarkerRadius = 4.5;
constexpr double kLabelGap = kMarkerRadius + 2;
constexpr double kTickLabelSpace = 6; // between neighbouring tick labels, so that they read as two
constexpr double kGuideLabelGap = 3;
// Where along its line a guide's label is tried, from the line's end back towards its start.
constexpr double kGuideLabelShares[] = {1, 0.75, 0.5, 0.25};

constexpr std::string_view kMarkerColour = "#d1362f";
constexpr std::string_view kGuideColour = "#5b7fa6";

// Two decimals: a hundredth of a pixel is finer than any screen, and fixed digits keep the bytes stable.
std::string Coordinate(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string text(buffer, result.ptr);
    return text == "-0.00" ? "0.00" : text;
}

std::string AxisTitle(const Quantity& quantity) {
    return std::string(quantity.name) +
           (IsDimensionless(quantity) ? "" : " (" + std::string(quantity.siUnit) + ")");
}

struct PagePoint {
    double x;
    double y;
};

PagePoint Page(const FractionPoint& point) {
    return {kPlot.left + point.x * (kPlot.right - kPlot.left),
            kPlot.bottom - point.y * (kPlot.bottom - kPlot.top)};
}

// The point a share of the way along a piece of a line, by its length on the page.
PagePoint PageAlong(const std::vector<FractionPoint>& piece, double share) {
    double length = 0;
    for (std::size_t k = 1; k < piece.size(); ++k) {
        length +=
            std::hypot(Page(piece[k]).x - Page(piece[k - 1]).x, Page(piece[k]).y - Page(piece[k - 1]).y);
    }
    double left = share * length;
    for (std::size_t k = 1; k < piece.size(); ++k) {
        const PagePoint a = Page(piece[k - 1]);
        const PagePoint b = Page(piece[k]);
        const double step = std::hypot(b.x - a.x, b.y - a.y);
        if (left <= step && step > 0) {
            return {a.x + left / step * (b.x - a.x), a.y + left / step * (b.y - a.y)};
        }
        left -= step;
    }
    return Page(piece.back());
}

double PixelX(const Axis& axis, double value) {
    return kPlot.left + axis.Fraction(value) * (kPlot.right - kPlot.left);
}
double PixelY(const Axis& axis, double value) {
    return kPlot.bottom - axis.Fraction(value) * (kPlot.bottom - kPlot.top);
}

std::string Text(double x, double y, double fontSize, std::string_view anchor, std::string_view extra,
                 const std::string& xmlText) {
    return "<text x=\"" + Coordinate(x) + "\" y=\"" + Coordinate(y) + "\" font-size=\"" +
           Coordinate(fontSize) + "\"" +
           (anchor.empty() ? "" : " text-anchor=\"" + std::string(anchor) + "\"") + std::string(extra) + ">" +
           xmlText + "</text>\n";
}

// The ticks that carry a label: every decade (or every tick of a linear axis), and of a log axis that labels
// its minor ticks the first of these sets of multipliers whose labels stand clear of each other.
std::vector<Tick> LabelledTicks(const Axis& axis, const Quantity& quantity, bool horizontal) {
    std::vector<Tick> majors;
    for (const Tick& tick : axis.Ticks()) {
        if (tick.major) {
            majors.push_back(tick);
        }
    }
    if (!axis.LabelsMinorTicks()) {
        return majors;
    }
    const std::vector<std::vector<int>> sets = {{2, 3, 4, 5, 6, 7, 8, 9}, {2, 3, 5}, {2, 5}, {5}};
    for (const std::vector<int>& set : sets) {
        std::vector<Tick> chosen;
        for (const Tick& tick : axis.Ticks()) {
            if (tick.major || std::find(set.begin(), set.end(), tick.multiplier) != set.end()) {
                chosen.push_back(tick);
            }
        }
        bool clear = true;
        for (std::size_t i = 1; i < chosen.size() && clear; ++i) {
            const double distance =
                std::fabs(axis.Fraction(chosen[i].value) - axis.Fraction(chosen[i - 1].value)) *
                (horizontal ? kPlot.right - kPlot.left : kPlot.bottom - kPlot.top);
            const double needed = horizontal
                                      ? (TextWidth(SiPrefixed(chosen[i].value, quantity), kTickFont) +
                                         TextWidth(SiPrefixed(chosen[i - 1].value, quantity), kTickFont)) /
                                            2
                                      : (kAscentEm + kDescentEm) * kTickFont;
            clear = distance >= needed + kTickLabelSpace;
        }
        if (clear) {
            return chosen;
        }
    }
    return majors;
}

std::string AxisMarkup(const Axis& axis, const Quantity& quantity, bool horizontal) {
    std::string grid;
    std::string ticks;
    for (const Tick& tick : axis.Ticks()) {
        const double length = tick.major ? kTickLength : kMinorTickLength;
        if (horizontal) {
            const std::string x = Coordinate(PixelX(axis, tick.value));
            ticks += "<line x1=\"" + x + "\" y1=\"" + Coordinate(kPlot.bottom) + "\" x2=\"" + x + "\" y2=\"" +
                     Coordinate(kPlot.bottom + length) + "\"/>\n";
            if (tick.major) {
                grid += "<line x1=\"" + x + "\" y1=\"" + Coordinate(kPlot.top) + "\" x2=\"" + x + "\" y2=\"" +
                        Coordinate(kPlot.bottom) + "\"/>\n";
            }
        } else {
            const std::string y = Coordinate(PixelY(axis, tick.value));
            ticks += "<line x1=\"" + Coordinate(kPlot.left - length) + "\" y1=\"" + y + "\" x2=\"" +
                     Coordinate(kPlot.left) + "\" y2=\"" + y + "\"/>\n";
            if (tick.major) {
                grid += "<line x1=\"" + Coordinate(kPlot.left) + "\" y1=\"" + y + "\" x2=\"" +
                        Coordinate(kPlot.right) + "\" y2=\"" + y + "\"/>\n";
            }
        }
    }
    std::string labels;
    for (const Tick& tick : LabelledTicks(axis, quantity, horizontal)) {
        const std::string text = XmlText(SiPrefixed(tick.value, quantity));
        labels += horizontal
                      ? Text(PixelX(axis, tick.value), kPlot.bottom + kTickLength + 1 + kAscentEm * kTickFont,
                             kTickFont, "middle", "", text)
                      : Text(kPlot.left - kTickLength - 3, PixelY(axis, tick.value) + 0.3 * kTickFont,
                             kTickFont, "end", "", text);
    }
    const std::string title = XmlText(AxisTitle(quantity));
    const std::string titleMarkup =
        horizontal
            ? Text((kPlot.left + kPlot.right) / 2, kHeight - 14, kAxisTitleFont, "middle", "", title)
            : Text(18, (kPlot.top + kPlot.bottom) / 2, kAxisTitleFont, "middle",
                   " transform=\"rotate(-90 18 " + Coordinate((kPlot.top + kPlot.bottom) / 2) + ")\"", title);
    return "<g class=\"grid\" stroke=\"#e4e4e4\" stroke-width=\"1\">\n" + grid + "</g>\n" +
           "<g class=\"ticks\" stroke=\"#000000\" stroke-width=\"1\">\n" + ticks + "</g>\n" +
           "<g class=\"tick-labels\" fill=\"#000000\">\n" + labels + "</g>\n" + titleMarkup;
}

struct Drawn {
    std::size_t point;
    double px;
    double py;
};

// y^A / x, through logarithms so that it stays in range where the value itself would not.
double LogIndex(double x, double y, double exponent) { return exponent * std::log10(y) - std::log10(x); }

std::string GuideName(const ChartInput& input, const GuideExponent& guide) {
    return std::string(input.y->name) + (guide.value == 1 ? "" : "^" + guide.text) + "/" +
           std::string(input.x->name);
}

} // namespace

std::string_view LeftOutWords(LeftOutReason reason) {
    switch (reason) {
    case LeftOutReason::NotFinite:
        return "not finite";
    case LeftOutReason::NotPositive:
        return "not above zero on a log axis";
    case LeftOutReason::LabelNotPlaced:
        return "label not placed";
    case LeftOutReason::GuideOutOfRange:
        return "guide's index beyond 10^±300";
    }
    return "";
}

Chart DrawChart(const ChartInput& input) {
    Chart chart;
    std::vector<std::size_t> shown;
    const bool log = input.scale == AxisScale::Log;
    for (std::size_t i = 0; i < input.points.size(); ++i) {
        const ChartPoint& point = input.points[i];
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            chart.leftOut.push_back({LeftOutReason::NotFinite, i, ""});
        } else if (log && (point.x <= 0 || point.y <= 0)) {
            chart.leftOut.push_back({LeftOutReason::NotPositive, i, ""});
        } else {
            shown.push_back(i);
        }
    }
    if (shown.empty()) {
        return chart;
    }
    double xLeast = input.points[shown.front()].x;
    double xGreatest = xLeast;
    double yLeast = input.points[shown.front()].y;
    double yGreatest = yLeast;
    for (const std::size_t i : shown) {
        xLeast = std::min(xLeast, input.points[i].x);
        xGreatest = std::max(xGreatest, input.points[i].x);
        yLeast = std::min(yLeast, input.points[i].y);
        yGreatest = std::max(yGreatest, input.points[i].y);
    }
    const Axis xAxis(input.scale, xLeast, xGreatest);
    const Axis yAxis(input.scale, yLeast, yGreatest);

    const std::string title = input.title.empty()
                                  ? std::string(input.y->name) + " against " + std::string(input.x->name)
                                  : input.title;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      Coordinate(kWidth) + "\" height=\"" + Coordinate(kHeight) + "\" viewBox=\"0 0 " +
                      Coordinate(kWidth) + " " + Coordinate(kHeight) + "\" font-family=\"sans-serif\">\n";
    svg += "<title>" + XmlText(title) + "</title>\n";
    svg += "<rect width=\"" + Coordinate(kWidth) + "\" height=\"" + Coordinate(kHeight) +
           "\" fill=\"#ffffff\"/>\n";
    svg += AxisMarkup(xAxis, *input.x, true);
    svg += AxisMarkup(yAxis, *input.y, false);

    std::vector<Drawn> drawn;
    for (const std::size_t i : shown) {
        drawn.push_back({i, PixelX(xAxis, input.points[i].x), PixelY(yAxis, input.points[i].y)});
    }
    struct GuideLabel {
        std::string text;
        std::vector<FractionPoint> piece; // the last piece of its line
    };
    std::vector<GuideLabel> guideLabelTexts;
    std::string guides;
    for (const GuideExponent& guide : input.guides) {
        // The family spans the indices of the materials drawn; only positive values have one.
        std::optional<double> least;
        std::optional<double> greatest;
        for (const std::size_t i : shown) {
            const ChartPoint& point = input.points[i];
            if (point.x > 0 && point.y > 0) {
                const double index = LogIndex(point.x, point.y, guide.value);
                least = std::min(least.value_or(index), index);
                greatest = std::max(greatest.value_or(index), index);
            }
        }
        if (!least) {
            continue;
        }
        const std::optional<std::vector<GuideLine>> family =
            GuideFamily(xAxis, yAxis, guide.value, *least, *greatest);
        if (!family) {
            chart.leftOut.push_back({LeftOutReason::GuideOutOfRange, kGuideLabel, GuideName(input, guide)});
            continue;
        }
        for (const GuideLine& line : *family) {
            for (const std::vector<FractionPoint>& piece : line.pieces) {
                guides += "<polyline points=\"";
                for (std::size_t k = 0; k < piece.size(); ++k) {
                    const PagePoint at = Page(piece[k]);
                    guides += (k == 0 ? "" : " ") + Coordinate(at.x) + "," + Coordinate(at.y);
                }
                guides += "\"/>\n";
            }
            guideLabelTexts.push_back(
                {GuideName(input, guide) + " = " + FormatShortest(Decade(line.indexDecade)),
                 line.pieces.back()});
        }
    }
    svg += "<g class=\"guides\" fill=\"none\" stroke=\"" + std::string(kGuideColour) +
           "\" stroke-width=\"1\" stroke-opacity=\"0.55\" stroke-dasharray=\"6 4\">\n" + guides + "</g>\n";
    svg += "<rect class=\"plot\" x=\"" + Coordinate(kPlot.left) + "\" y=\"" + Coordinate(kPlot.top) +
           "\" width=\"" + Coordinate(kPlot.right - kPlot.left) + "\" height=\"" +
           Coordinate(kPlot.bottom - kPlot.top) +
           "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"/>\n";
    svg += Text(kWidth / 2, 30, kTitleFont, "middle", " font-weight=\"bold\"", XmlText(title));

    std::string markers;
    std::vector<Box> taken;
    for (const Drawn& d : drawn) {
        const ChartPoint& point = input.points[d.point];
        markers += "<circle class=\"marker\" cx=\"" + Coordinate(d.px) + "\" cy=\"" + Coordinate(d.py) +
                   "\" r=\"" + Coordinate(kMarkerRadius) + "\"><title>" + XmlText(point.name) + "\n" +
                   XmlText(std::string(input.x->name) + " " + SiValueText(point.x, *input.x)) + "\n" +
                   XmlText(std::string(input.y->name) + " " + SiValueText(point.y, *input.y)) +
                   "</title></circle>\n";
        taken.push_back({d.px - kMarkerRadius - 1, d.py - kMarkerRadius - 1, d.px + kMarkerRadius + 1,
                         d.py + kMarkerRadius + 1});
    }

    // Labels: the materials' first, in the order given, then the guides' around each line's end.
    LabelPlacer placer(kPlot, std::move(taken));
    const double labelHeight = (kAscentEm + kDescentEm) * kLabelFont;
    std::vector<LabelRequest> requests;
    std::vector<std::size_t> requested; // into drawn
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const std::string shownName = ShownText(input.points[drawn[k].point].name);
        if (!shownName.empty()) {
            requests.push_back({drawn[k].px, drawn[k].py, TextWidth(shownName, kLabelFont), labelHeight});
            requested.push_back(k);
        }
    }
    const std::vector<std::optional<PlacedLabel>> places = placer.Place(requests, kLabelGap, kMostLabelRings);
    std::string labels;
    std::string leaders;
    for (std::size_t r = 0; r < requests.size(); ++r) {
        const ChartPoint& point = input.points[drawn[requested[r]].point];
        if (!places[r]) {
            chart.leftOut.push_back(
                {LeftOutReason::LabelNotPlaced, drawn[requested[r]].point, EscapedText(point.name)});
            continue;
        }
        const Box& box = places[r]->box;
        // The text keeps to the side of its box that faces the marker: the box is an estimate that errs wide.
        const double px = drawn[requested[r]].px;
        const double baseline = box.top + kAscentEm * kLabelFont;
        labels += box.right <= px  ? Text(box.right, baseline, kLabelFont, "end", "", XmlText(point.name))
                  : box.left >= px ? Text(box.left, baseline, kLabelFont, "", "", XmlText(point.name))
                                   : Text((box.left + box.right) / 2, baseline, kLabelFont, "middle", "",
                                          XmlText(point.name));
        if (const std::optional<Leader>& leader = places[r]->leader) {
            leaders += "<line x1=\"" + Coordinate(leader->x1) + "\" y1=\"" + Coordinate(leader->y1) +
                       "\" x2=\"" + Coordinate(leader->x2) + "\" y2=\"" + Coordinate(leader->y2) + "\"/>\n";
        }
    }
    svg += "<g class=\"leaders\" stroke=\"#777777\" stroke-width=\"0.75\">\n" + leaders + "</g>\n";
    svg += "<g class=\"markers\" fill=\"" + std::string(kMarkerColour) + "\">\n" + markers + "</g>\n";
    svg += "<g class=\"labels\" fill=\"#222222\">\n" + labels + "</g>\n";

    // A guide's label names its line wherever it sits along it: at the line's end where there is room, else
    // further back along it, never on a leader (which would point at a line that is there already).
    std::vector<std::optional<PlacedLabel>> guidePlaces(guideLabelTexts.size());
    for (const double share : kGuideLabelShares) {
        std::vector<LabelRequest> requests;
        std::vector<std::size_t> requested; // into guideLabelTexts
        for (std::size_t g = 0; g < guideLabelTexts.size(); ++g) {
            if (!guidePlaces[g]) {
                const PagePoint at = PageAlong(guideLabelTexts[g].piece, share);
                requests.push_back({at.x, at.y, TextWidth(ShownText(guideLabelTexts[g].text), kGuideFont),
                                    (kAscentEm + kDescentEm) * kGuideFont});
                requested.push_back(g);
            }
        }
        const std::vector<std::optional<PlacedLabel>> placed = placer.Place(requests, kGuideLabelGap, 1);
        for (std::size_t r = 0; r < requests.size(); ++r) {
            guidePlaces[requested[r]] = placed[r];
        }
    }
    std::string guideLabels;
    for (std::size_t g = 0; g < guideLabelTexts.size(); ++g) {
        if (guidePlaces[g]) {
            guideLabels += Text(guidePlaces[g]->box.left, guidePlaces[g]->box.top + kAscentEm * kGuideFont,
                                kGuideFont, "", "", XmlText(guideLabelTexts[g].text));
        } else {
            chart.leftOut.push_back(
                {LeftOutReason::LabelNotPlaced, kGuideLabel, EscapedText(guideLabelTexts[g].text)});
        }
    }
    svg += "<g class=\"guide-labels\" fill=\"" + std::string(kGuideColour) + "\">\n" + guideLabels + "</g>\n";
    svg += "</svg>\n";
    chart.svg = std::move(svg);
    chart.drawn = drawn.size();
    return chart;
}

} // namespace QEL::Tool
