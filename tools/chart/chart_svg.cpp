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

// A material's marker on the page.
struct Drawn {
    std::size_t point; // in ChartInput::points
    double px;
    double py;
};

// y^A / x, through logarithms so that it stays in range where the value itself would not.
double LogIndex(double x, double y, double exponent) { return exponent * std::log10(y) - std::log10(x); }

std::string GuideName(const ChartInput& input, const GuideExponent& guide) {
    return std::string(input.y->name) + (guide.value == 1 ? "" : "^" + guide.text) + "/" +
           std::string(input.x->name);
}

struct GuideLabel {
    std::string text;
    std::vector<FractionPoint> piece; // the last piece of its line
};

// The guide lines, piece by piece, and a label for each line.
struct Guides {
    std::vector<std::vector<FractionPoint>> pieces;
    std::vector<GuideLabel> labels;
};

struct MaterialLabel {
    std::size_t drawn; // in Layout::drawn
    PlacedLabel place;
};

// Where everything goes on the page, worked out before any markup is written.
struct Layout {
    Axis x;
    Axis y;
    std::vector<Drawn> drawn;
    Guides guides;
    std::vector<MaterialLabel> labels;                   // the placed ones
    std::vector<std::optional<PlacedLabel>> guidePlaces; // of guides.labels
};

// The points that can be drawn; the others go to leftOut.
std::vector<std::size_t> ShownPoints(const ChartInput& input, std::vector<LeftOut>& leftOut) {
    std::vector<std::size_t> shown;
    const bool log = input.scale == AxisScale::Log;
    for (std::size_t i = 0; i < input.points.size(); ++i) {
        const ChartPoint& point = input.points[i];
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            leftOut.push_back({LeftOutReason::NotFinite, i, ""});
        } else if (log && (point.x <= 0 || point.y <= 0)) {
            leftOut.push_back({LeftOutReason::NotPositive, i, ""});
        } else {
            shown.push_back(i);
        }
    }
    return shown;
}

// The axis that spans one coordinate of the shown points.
Axis FittedAxis(const ChartInput& input, const std::vector<std::size_t>& shown, double ChartPoint::*value) {
    double least = input.points[shown.front()].*value;
    double greatest = least;
    for (const std::size_t i : shown) {
        least = std::min(least, input.points[i].*value);
        greatest = std::max(greatest, input.points[i].*value);
    }
    return Axis(input.scale, least, greatest);
}

// Each guide's family of lines, spanning the indices of the materials drawn; a family beyond the range of a
// double goes to leftOut.
Guides GuideFamilies(const ChartInput& input, const std::vector<std::size_t>& shown, const Axis& xAxis,
                     const Axis& yAxis, std::vector<LeftOut>& leftOut) {
    Guides guides;
    for (const GuideExponent& guide : input.guides) {
        // Only positive values have an index.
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
            leftOut.push_back({LeftOutReason::GuideOutOfRange, kGuideLabel, GuideName(input, guide)});
            continue;
        }
        for (const GuideLine& line : *family) {
            guides.pieces.insert(guides.pieces.end(), line.pieces.begin(), line.pieces.end());
            guides.labels.push_back(
                {GuideName(input, guide) + " = " + FormatShortest(Decade(line.indexDecade)),
                 line.pieces.back()});
        }
    }
    return guides;
}

// What the markers cover, with a pixel to spare, which no label may cover.
std::vector<Box> MarkerBoxes(const std::vector<Drawn>& drawn) {
    std::vector<Box> boxes;
    for (const Drawn& d : drawn) {
        boxes.push_back({d.px - kMarkerRadius - 1, d.py - kMarkerRadius - 1, d.px + kMarkerRadius + 1,
                         d.py + kMarkerRadius + 1});
    }
    return boxes;
}

// The materials' labels, in the order given; a label that finds no place goes to leftOut.
std::vector<MaterialLabel> PlaceMaterialLabels(LabelPlacer& placer, const ChartInput& input,
                                               const std::vector<Drawn>& drawn,
                                               std::vector<LeftOut>& leftOut) {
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
    std::vector<MaterialLabel> labels;
    for (std::size_t r = 0; r < requests.size(); ++r) {
        if (places[r]) {
            labels.push_back({requested[r], *places[r]});
        } else {
            const std::size_t point = drawn[requested[r]].point;
            leftOut.push_back({LeftOutReason::LabelNotPlaced, point, EscapedText(input.points[point].name)});
        }
    }
    return labels;
}

// A guide's label names its line wherever it sits along it: at the line's end where there is room, else
// further back along it, never on a leader (which would point at a line that is there already). A label that
// finds no place goes to leftOut.
std::vector<std::optional<PlacedLabel>> PlaceGuideLabels(LabelPlacer& placer,
                                                         const std::vector<GuideLabel>& guideLabels,
                                                         std::vector<LeftOut>& leftOut) {
    std::vector<std::optional<PlacedLabel>> places(guideLabels.size());
    for (const double share : kGuideLabelShares) {
        std::vector<LabelRequest> requests;
        std::vector<std::size_t> requested; // into guideLabels
        for (std::size_t g = 0; g < guideLabels.size(); ++g) {
            if (!places[g]) {
                const PagePoint at = PageAlong(guideLabels[g].piece, share);
                requests.push_back({at.x, at.y, TextWidth(ShownText(guideLabels[g].text), kGuideFont),
                                    (kAscentEm + kDescentEm) * kGuideFont});
                requested.push_back(g);
            }
        }
        const std::vector<std::optional<PlacedLabel>> placed = placer.Place(requests, kGuideLabelGap, 1);
        for (std::size_t r = 0; r < requests.size(); ++r) {
            places[requested[r]] = placed[r];
        }
    }
    for (std::size_t g = 0; g < guideLabels.size(); ++g) {
        if (!places[g]) {
            leftOut.push_back({LeftOutReason::LabelNotPlaced, kGuideLabel, EscapedText(guideLabels[g].text)});
        }
    }
    return places;
}

// The axes fitted to the points drawn, the markers, the guide lines, then the labels: the materials' first,
// in the order given, then the guides' around each line's end.
Layout LayOut(const ChartInput& input, const std::vector<std::size_t>& shown, std::vector<LeftOut>& leftOut) {
    Layout layout{
        FittedAxis(input, shown, &ChartPoint::x), FittedAxis(input, shown, &ChartPoint::y), {}, {}, {}, {}};
    for (const std::size_t i : shown) {
        layout.drawn.push_back({i, PixelX(layout.x, input.points[i].x), PixelY(layout.y, input.points[i].y)});
    }
    layout.guides = GuideFamilies(input, shown, layout.x, layout.y, leftOut);
    LabelPlacer placer(kPlot, MarkerBoxes(layout.drawn));
    layout.labels = PlaceMaterialLabels(placer, input, layout.drawn, leftOut);
    layout.guidePlaces = PlaceGuideLabels(placer, layout.guides.labels, leftOut);
    return layout;
}

std::string SvgStart(const std::string& title) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           Coordinate(kWidth) + "\" height=\"" + Coordinate(kHeight) + "\" viewBox=\"0 0 " +
           Coordinate(kWidth) + " " + Coordinate(kHeight) + "\" font-family=\"sans-serif\">\n" + "<title>" +
           XmlText(title) + "</title>\n" + "<rect width=\"" + Coordinate(kWidth) + "\" height=\"" +
           Coordinate(kHeight) + "\" fill=\"#ffffff\"/>\n";
}

std::string GuidesMarkup(const Guides& guides) {
    std::string lines;
    for (const std::vector<FractionPoint>& piece : guides.pieces) {
        lines += "<polyline points=\"";
        for (std::size_t k = 0; k < piece.size(); ++k) {
            const PagePoint at = Page(piece[k]);
            lines += (k == 0 ? "" : " ") + Coordinate(at.x) + "," + Coordinate(at.y);
        }
        lines += "\"/>\n";
    }
    return "<g class=\"guides\" fill=\"none\" stroke=\"" + std::string(kGuideColour) +
           "\" stroke-width=\"1\" stroke-opacity=\"0.55\" stroke-dasharray=\"6 4\">\n" + lines + "</g>\n";
}

// The plot area's frame and the chart's title above it.
std::string FrameMarkup(const std::string& title) {
    return "<rect class=\"plot\" x=\"" + Coordinate(kPlot.left) + "\" y=\"" + Coordinate(kPlot.top) +
           "\" width=\"" + Coordinate(kPlot.right - kPlot.left) + "\" height=\"" +
           Coordinate(kPlot.bottom - kPlot.top) +
           "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"/>\n" +
           Text(kWidth / 2, 30, kTitleFont, "middle", " font-weight=\"bold\"", XmlText(title));
}

// Each marker with a tooltip of its name and values.
std::string MarkersMarkup(const ChartInput& input, const std::vector<Drawn>& drawn) {
    std::string markers;
    for (const Drawn& d : drawn) {
        const ChartPoint& point = input.points[d.point];
        markers += "<circle class=\"marker\" cx=\"" + Coordinate(d.px) + "\" cy=\"" + Coordinate(d.py) +
                   "\" r=\"" + Coordinate(kMarkerRadius) + "\"><title>" + XmlText(point.name) + "\n" +
                   XmlText(std::string(input.x->name) + " " + SiValueText(point.x, *input.x)) + "\n" +
                   XmlText(std::string(input.y->name) + " " + SiValueText(point.y, *input.y)) +
                   "</title></circle>\n";
    }
    return "<g class=\"markers\" fill=\"" + std::string(kMarkerColour) + "\">\n" + markers + "</g>\n";
}

// The leaders below the markers, the labels above them.
std::string MaterialLabelsMarkup(const ChartInput& input, const Layout& layout) {
    std::string labels;
    std::string leaders;
    for (const MaterialLabel& label : layout.labels) {
        const Drawn& d = layout.drawn[label.drawn];
        const std::string text = XmlText(input.points[d.point].name);
        const Box& box = label.place.box;
        // The text keeps to the side of its box that faces the marker: the box is an estimate that errs wide.
        const double baseline = box.top + kAscentEm * kLabelFont;
        labels += box.right <= d.px ? Text(box.right, baseline, kLabelFont, "end", "", text)
                  : box.left >= d.px
                      ? Text(box.left, baseline, kLabelFont, "", "", text)
                      : Text((box.left + box.right) / 2, baseline, kLabelFont, "middle", "", text);
        if (const std::optional<Leader>& leader = label.place.leader) {
            leaders += "<line x1=\"" + Coordinate(leader->x1) + "\" y1=\"" + Coordinate(leader->y1) +
                       "\" x2=\"" + Coordinate(leader->x2) + "\" y2=\"" + Coordinate(leader->y2) + "\"/>\n";
        }
    }
    return "<g class=\"leaders\" stroke=\"#777777\" stroke-width=\"0.75\">\n" + leaders + "</g>\n" +
           MarkersMarkup(input, layout.drawn) + "<g class=\"labels\" fill=\"#222222\">\n" + labels + "</g>\n";
}

std::string GuideLabelsMarkup(const Layout& layout) {
    std::string labels;
    for (std::size_t g = 0; g < layout.guides.labels.size(); ++g) {
        if (const std::optional<PlacedLabel>& place = layout.guidePlaces[g]) {
            labels += Text(place->box.left, place->box.top + kAscentEm * kGuideFont, kGuideFont, "", "",
                           XmlText(layout.guides.labels[g].text));
        }
    }
    return "<g class=\"guide-labels\" fill=\"" + std::string(kGuideColour) + "\">\n" + labels + "</g>\n";
}

// The layout in SVG, in the order of its layers: axes and grid, guide lines, the frame, leaders, markers and
// labels on top.
std::string Markup(const ChartInput& input, const Layout& layout) {
    const std::string title = input.title.empty()
                                  ? std::string(input.y->name) + " against " + std::string(input.x->name)
                                  : input.title;
    return SvgStart(title) + AxisMarkup(layout.x, *input.x, true) + AxisMarkup(layout.y, *input.y, false) +
           GuidesMarkup(layout.guides) + FrameMarkup(title) + MaterialLabelsMarkup(input, layout) +
           GuideLabelsMarkup(layout) + "</svg>\n";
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
    const std::vector<std::size_t> shown = ShownPoints(input, chart.leftOut);
    if (shown.empty()) {
        return chart;
    }
    const Layout layout = LayOut(input, shown, chart.leftOut);
    chart.svg = Markup(input, layout);
    chart.drawn = layout.drawn.size();
    return chart;
}

} // namespace QEL::Tool
