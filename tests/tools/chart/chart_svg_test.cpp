// The chart's SVG as an XML parser and a reader of the picture see it: hostile names stay text, markers sit
// where the log mapping of their values puts them, labels and markers do not overlap, guide lines have the
// slope of their exponent.
#include "support/svg_reading.h"

#include "chart/chart_svg.h"
#include "chart/label_placement.h"
#include "material/quantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

using Testing::ReadSvg;
using Testing::SvgDocument;
using Testing::SvgElement;

const Quantity& kDensity = *KnownQuantity(0);
const Quantity& kYoungs = *KnownQuantity(1);

ChartInput Input(std::vector<ChartPoint> points) {
    ChartInput input;
    input.x = &kDensity;
    input.y = &kYoungs;
    input.points = std::move(points);
    return input;
}

struct PlotArea {
    double left, top, right, bottom;
};

PlotArea Plot(const SvgDocument& svg) {
    for (const SvgElement& element : svg.elements) {
        if (element.name == "rect" && element.attributes.count("class") &&
            element.attributes.at("class") == "plot") {
            const double x = element.Number("x");
            const double y = element.Number("y");
            return {x, y, x + element.Number("width"), y + element.Number("height")};
        }
    }
    ADD_FAILURE() << "no plot area";
    return {};
}

std::set<std::string> Texts(const SvgDocument& svg, const std::string& group) {
    std::set<std::string> texts;
    for (const SvgElement* text : svg.InGroup("text", group)) {
        texts.insert(text->text);
    }
    return texts;
}

// The box the placement judged a label by, from the text element as drawn (anchored at its baseline).
Box LabelBox(const SvgElement& text) {
    const double size = text.Number("font-size");
    const double width = TextWidth(text.text, size);
    const auto anchor = text.attributes.find("text-anchor");
    const double share = anchor == text.attributes.end() ? 0 : anchor->second == "end" ? 1 : 0.5;
    const double x = text.Number("x") - share * width;
    const double y = text.Number("y");
    return {x, y - 0.9 * size, x + width, y + 0.3 * size};
}

// Names as a document may hold them, and the text a reader of the picture must see for each: show's escapes
// for control characters, U+FFFD for bytes that are not UTF-8, markup characters as themselves.
TEST(ChartSvg, HostileTextsStayText) {
    struct HostileCase {
        std::string name;
        std::string shown;
    };
    const std::vector<HostileCase> cases = {
        {"<script>alert(1)</script>", "<script>alert(1)</script>"},
        {"Steel & <b>iron</b>", "Steel & <b>iron</b>"},
        {"]]> end", "]]> end"},
        {"<!-- x --><?pi?><![CDATA[y]]>", "<!-- x --><?pi?><![CDATA[y]]>"},
        {"&amp; &#60; &lt;", "&amp; &#60; &lt;"},
        {"\"quoted\" 'apostrophe'", "\"quoted\" 'apostrophe'"},
        {"tab\there\nline", "tab\\there\\nline"},
        {std::string("nul\0byte", 8), "nul\\u0000byte"},
        {"\x01\x1f\x7f", "\\u0001\\u001f\\u007f"},
        {"C1 \xC2\x85\xC2\x9B", "C1 \\u0085\\u009b"},
        {"back\\slash", "back\\\\slash"},
        {"bad \xFF\xFE utf-8 \xC3", "bad \xEF\xBF\xBD\xEF\xBF\xBD utf-8 \xEF\xBF\xBD"},
        {"overlong \xC0\xAF surrogate \xED\xA0\x80", "overlong \xEF\xBF\xBD\xEF\xBF\xBD surrogate "
                                                     "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"not XML \xEF\xBF\xBE\xEF\xBF\xBF", "not XML \\ufffe\\uffff"},
        {"Stahl \xC3\xBC \xE9\x8B\xBC \xF0\x9F\x98\x80", "Stahl \xC3\xBC \xE9\x8B\xBC \xF0\x9F\x98\x80"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.shown);
        ChartInput input = Input({{c.name, 7850, 2.1e11}, {"Other", 2700, 7e10}});
        input.title = c.name;
        input.guides = {{0.5, "1/2"}};
        const Chart chart = DrawChart(input);
        const SvgDocument svg = ReadSvg(chart.svg);
        ASSERT_TRUE(svg.wellFormed) << svg.error;
        EXPECT_TRUE(svg.comments.empty());
        ASSERT_FALSE(svg.elements.empty());
        EXPECT_EQ(svg.elements.front().name, "svg");
        EXPECT_EQ(svg.elements[1].name, "title"); // the document's title comes first
        EXPECT_EQ(svg.elements[1].text, c.shown);
        // Nothing but drawing: no script, no reference to anything outside, no style that could load one.
        const std::set<std::string> allowed = {"svg",  "title",    "rect",   "g",
                                               "line", "polyline", "circle", "text"};
        for (const SvgElement& element : svg.elements) {
            EXPECT_TRUE(allowed.count(element.name)) << element.name;
            for (const auto& [attribute, value] : element.attributes) {
                EXPECT_EQ(attribute.find("href"), std::string::npos) << attribute;
                EXPECT_EQ(attribute.rfind("on", 0), std::string::npos) << attribute;
                EXPECT_EQ(value.find("url("), std::string::npos) << attribute;
            }
        }
        const auto markers = svg.InGroup("circle", "markers");
        ASSERT_EQ(markers.size(), 2u);
        EXPECT_EQ(markers[0]->title, c.shown + "\ndensity 7850 kg/m^3\nyoungs-modulus 2.1e+11 Pa");
        EXPECT_TRUE(Texts(svg, "labels").count(c.shown));
        // The same input, the same bytes.
        EXPECT_EQ(DrawChart(input).svg, chart.svg);
    }
}

// Markers against the log mapping of their values on axes that run from decade to decade; and the ticks
// there, with their SI prefixes.
TEST(ChartSvg, MarkersSitOnTheLogMappingOfTheirValues) {
    const std::vector<ChartPoint> points = {
        {"a", 120, 2e9}, {"b", 7850, 2.1e11}, {"c", 2700, 7e10}, {"d", 950, 1e9}, {"e", 19300, 4.1e11}};
    const Chart chart = DrawChart(Input(points));
    ASSERT_TRUE(chart.leftOut.empty());
    const SvgDocument svg = ReadSvg(chart.svg);
    ASSERT_TRUE(svg.wellFormed) << svg.error;
    const PlotArea plot = Plot(svg);
    // x from 100 kg/m^3 to 100 Mg/m^3 (three decades), y from 1 GPa to 1 TPa.
    const auto markers = svg.InGroup("circle", "markers");
    ASSERT_EQ(markers.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(points[i].name);
        const double x = plot.left + (std::log10(points[i].x) - 2) / 3 * (plot.right - plot.left);
        const double y = plot.bottom - (std::log10(points[i].y) - 9) / 3 * (plot.bottom - plot.top);
        EXPECT_NEAR(markers[i]->Number("cx"), x, 0.01);
        EXPECT_NEAR(markers[i]->Number("cy"), y, 0.01);
    }
    const std::set<std::string> ticks = Texts(svg, "tick-labels");
    for (const char* label :
         {"100 kg/m^3", "1 Mg/m^3", "10 Mg/m^3", "100 Mg/m^3", "1 GPa", "10 GPa", "100 GPa", "1 TPa"}) {
        EXPECT_TRUE(ticks.count(label)) << label;
    }
    EXPECT_EQ(ticks.size(), 8u) << "minor ticks are not labelled where the values span three decades";
    EXPECT_TRUE(Texts(svg, "").count("density (kg/m^3)"));
    EXPECT_TRUE(Texts(svg, "").count("youngs-modulus (Pa)"));
    EXPECT_TRUE(Texts(svg, "").count("youngs-modulus against density"));
}

// Values within less than two decades: the minor ticks carry labels too, as many as stand clear.
TEST(ChartSvg, NarrowRangesLabelMinorTicks) {
    const Chart chart = DrawChart(Input({{"a", 2700, 7e10}, {"b", 7850, 2.1e11}, {"c", 4430, 1.14e11}}));
    const SvgDocument svg = ReadSvg(chart.svg);
    ASSERT_TRUE(svg.wellFormed) << svg.error;
    const std::set<std::string> ticks = Texts(svg, "tick-labels");
    for (const char* label : {"1 Mg/m^3", "2 Mg/m^3", "5 Mg/m^3", "10 Mg/m^3", "10 GPa", "20 GPa", "50 GPa",
                              "100 GPa", "200 GPa", "1 TPa"}) {
        EXPECT_TRUE(ticks.count(label)) << label;
    }
}

struct Segment {
    double x1, y1, x2, y2;
};

// Whether the segment passes through the inside of the box (sampled finely: a touch at an edge is no
// crossing).
bool Crosses(const Segment& s, const Box& box) {
    for (int k = 0; k <= 400; ++k) {
        const double t = k / 400.0;
        const double x = s.x1 + t * (s.x2 - s.x1);
        const double y = s.y1 + t * (s.y2 - s.y1);
        if (x > box.left + 0.05 && x < box.right - 0.05 && y > box.top + 0.05 && y < box.bottom - 0.05) {
            return true;
        }
    }
    return false;
}

// A label set further out is joined to its marker by a leader: from just outside the marker to the label's
// box, and across no other label or marker (but those that overlap its own), so that it cannot seem to join
// another pair.
void ExpectLeadersJoinTheirLabels(const SvgDocument& svg, const std::vector<Box>& labels) {
    const auto markers = svg.InGroup("circle", "markers");
    for (const SvgElement* line : svg.InGroup("line", "leaders")) {
        const Segment s = {line->Number("x1"), line->Number("y1"), line->Number("x2"), line->Number("y2")};
        SCOPED_TRACE(std::to_string(s.x1) + "," + std::to_string(s.y1));
        // Its marker lies just behind its start, in line with it.
        const double dx = s.x2 - s.x1;
        const double dy = s.y2 - s.y1;
        const double length = std::hypot(dx, dy);
        const SvgElement* own = nullptr;
        for (const SvgElement* marker : markers) {
            const double mx = marker->Number("cx") - s.x1;
            const double my = marker->Number("cy") - s.y1;
            const double distance = std::hypot(mx, my);
            if (std::abs(dx * my - dy * mx) / length < 0.05 && dx * mx + dy * my < 0 &&
                distance > marker->Number("r") && distance < marker->Number("r") + 3) {
                own = marker;
            }
        }
        ASSERT_NE(own, nullptr) << "a leader starts just outside a marker";
        std::size_t ends = 0;
        for (const Box& label : labels) {
            const bool onEdge = s.x2 >= label.left - 0.05 && s.x2 <= label.right + 0.05 &&
                                s.y2 >= label.top - 0.05 && s.y2 <= label.bottom + 0.05;
            ends += onEdge ? 1 : 0;
            EXPECT_FALSE(Crosses(s, label));
        }
        EXPECT_EQ(ends, 1u) << "a leader ends at one label";
        for (const SvgElement* marker : markers) {
            const double cx = marker->Number("cx");
            const double cy = marker->Number("cy");
            const double r = marker->Number("r");
            if (std::hypot(cx - own->Number("cx"), cy - own->Number("cy")) > 2 * r + 2) {
                EXPECT_FALSE(Crosses(s, {cx - r, cy - r, cx + r, cy + r})) << marker->title;
            }
        }
    }
}

// The materials of the README's chart crowd the metals into one corner, beside the right edge; every one
// keeps its label, those with no room beside their marker further out on a leader.
TEST(ChartSvg, AClusterOfMetalsKeepsEveryLabel) {
    ChartInput input = Input({{"Alumina 99.5%", 3890, 3.7e11},
                              {"Aluminium 2024-T3", 2780, 7.31e10},
                              {"Concrete C30/37", 2400, 3.3e10},
                              {"Copper C11000", 8940, 1.15e11},
                              {"Aluminium 7075-T6", 2810, 7.17e10},
                              {"Douglas fir (along the grain)", 530, 1.34e10},
                              {"Grey cast iron EN-GJL-250", 7200, 1.1e11},
                              {"Polyethylene HDPE", 950, 1e9},
                              {"Magnesium AZ31B", 1770, 4.5e10},
                              {"Natural rubber", 920, 2e6},
                              {"Polycarbonate", 1200, 2.4e9},
                              {"Aluminium 6061", 2700, 6.89e10},
                              {"Soda-lime glass", 2500, 7.2e10},
                              {"Stainless steel 304", 8000, 1.93e11},
                              {"Structural steel S355", 7850, 2.1e11},
                              {"Titanium Ti-6Al-4V", 4430, 1.138e11}});
    input.guides = {{1, "1"}, {0.5, "1/2"}};
    const Chart chart = DrawChart(input);
    for (const LeftOut& left : chart.leftOut) {
        EXPECT_EQ(left.point, kGuideLabel) << left.label;
    }
    const SvgDocument svg = ReadSvg(chart.svg);
    ASSERT_TRUE(svg.wellFormed) << svg.error;
    std::vector<Box> labels;
    for (const SvgElement* text : svg.InGroup("text", "labels")) {
        labels.push_back(LabelBox(*text));
    }
    EXPECT_EQ(labels.size(), input.points.size());
    EXPECT_FALSE(svg.InGroup("line", "leaders").empty());
    ExpectLeadersJoinTheirLabels(svg, labels);
}

// A crowd of materials: no two placed labels overlap, none covers a marker or leaves the plot area, and each
// label is either drawn or listed as left out.
TEST(ChartSvg, CrowdedLabelsDoNotOverlap) {
    std::vector<ChartPoint> points;
    unsigned state = 12345;
    const auto next = [&] {
        state = state * 1103515245u + 12345u;
        return static_cast<double>((state >> 8) & 0xFFFF) / 0xFFFF;
    };
    for (int i = 0; i < 80; ++i) {
        points.push_back(
            {"Material " + std::to_string(i), 2000 * std::pow(4.0, next()), 5e10 * std::pow(6.0, next())});
    }
    points.push_back({"Twin", 3000, 1e11});
    points.push_back({"Twin", 3000, 1e11});
    for (const AxisScale scale : {AxisScale::Log, AxisScale::Linear}) {
        SCOPED_TRACE(scale == AxisScale::Log ? "log" : "linear");
        ChartInput input = Input(points);
        input.scale = scale;
        input.guides = {{1, "1"}, {0.5, "1/2"}};
        const Chart chart = DrawChart(input);
        const SvgDocument svg = ReadSvg(chart.svg);
        ASSERT_TRUE(svg.wellFormed) << svg.error;
        const PlotArea plot = Plot(svg);
        std::vector<Box> labels;
        for (const char* group : {"labels", "guide-labels"}) {
            for (const SvgElement* text : svg.InGroup("text", group)) {
                labels.push_back(LabelBox(*text));
            }
        }
        const std::size_t materialLabels = svg.InGroup("text", "labels").size();
        std::size_t notPlaced = 0;
        for (const LeftOut& left : chart.leftOut) {
            ASSERT_EQ(left.reason, LeftOutReason::LabelNotPlaced);
            notPlaced += left.point != kGuideLabel ? 1 : 0;
        }
        EXPECT_EQ(materialLabels + notPlaced, points.size());
        EXPECT_GT(materialLabels, 20u);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_GE(labels[i].left, plot.left);
            EXPECT_LE(labels[i].right, plot.right);
            EXPECT_GE(labels[i].top, plot.top);
            EXPECT_LE(labels[i].bottom, plot.bottom);
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                EXPECT_FALSE(Overlaps(labels[i], labels[j])) << i << " and " << j;
            }
            for (const SvgElement* marker : svg.InGroup("circle", "markers")) {
                const double cx = marker->Number("cx");
                const double cy = marker->Number("cy");
                const double r = marker->Number("r");
                EXPECT_FALSE(Overlaps(labels[i], {cx - r, cy - r, cx + r, cy + r})) << i;
            }
        }
        ExpectLeadersJoinTheirLabels(svg, labels);
    }
}

// Names whose drawn text is wider or narrower than their bytes: U+FFFE and U+FFFF drawn as six characters
// each, a broken byte as one U+FFFD, an entity as one character. Each label is judged by the text it draws.
TEST(ChartSvg, LabelsAreMeasuredAsTheyAreDrawn) {
    const std::vector<std::string> kinds = {"\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBE", "\xFF\xFE\xFD\xC3",
                                            "&&<<>>", "\t\n\xE2\x80\xAE"};
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        std::vector<ChartPoint> points;
        for (int i = 0; i < 40; ++i) {
            points.push_back({kind + std::to_string(i) + kind, 2000.0 + 50 * (i % 8), 5e10 + 1e10 * (i / 8)});
        }
        const Chart chart = DrawChart(Input(points));
        const SvgDocument svg = ReadSvg(chart.svg);
        ASSERT_TRUE(svg.wellFormed) << svg.error;
        std::vector<Box> labels;
        for (const SvgElement* text : svg.InGroup("text", "labels")) {
            labels.push_back(LabelBox(*text));
        }
        EXPECT_GT(labels.size(), 5u);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                EXPECT_FALSE(Overlaps(labels[i], labels[j])) << i << " and " << j;
            }
        }
    }
}

std::vector<std::pair<double, double>> Vertices(const SvgElement& polyline) {
    std::vector<std::pair<double, double>> vertices;
    const std::string& points = polyline.attributes.at("points");
    std::size_t start = 0;
    while (start < points.size()) {
        std::size_t end = points.find(' ', start);
        end = end == std::string::npos ? points.size() : end;
        const std::string pair = points.substr(start, end - start);
        const std::size_t comma = pair.find(',');
        vertices.emplace_back(std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1)));
        start = end + 1;
    }
    return vertices;
}

// On log axes a guide y^A / x = C is straight with slope 1/A in decades; the lines lie a decade of C apart,
// inside the plot area, each labelled with its index.
TEST(ChartSvg, GuideLinesFollowTheirIndex) {
    for (const GuideExponent& guide :
         {GuideExponent{1, "1"}, {0.5, "1/2"}, {1.0 / 3, "1/3"}, {0.05, "0.05"}, {5e-324, "5e-324"}}) {
        SCOPED_TRACE(guide.text);
        ChartInput input = Input({{"a", 120, 2e9}, {"b", 7850, 2.1e11}, {"c", 19300, 4.1e11}});
        input.guides = {guide};
        const Chart chart = DrawChart(input);
        const SvgDocument svg = ReadSvg(chart.svg);
        ASSERT_TRUE(svg.wellFormed) << svg.error;
        const PlotArea plot = Plot(svg);
        const double xDecade = (plot.right - plot.left) / 3; // 100 kg/m^3 to 100 Mg/m^3
        const double yDecade = (plot.bottom - plot.top) / 3; // 1 GPa to 1 TPa
        const auto lines = svg.InGroup("polyline", "guides");
        ASSERT_FALSE(lines.empty());
        std::set<long> indices;
        for (const SvgElement* line : lines) {
            const auto vertices = Vertices(*line);
            ASSERT_EQ(vertices.size(), 2u);
            for (const auto& [x, y] : vertices) {
                EXPECT_GE(x, plot.left - 0.01);
                EXPECT_LE(x, plot.right + 0.01);
                EXPECT_GE(y, plot.top - 0.01);
                EXPECT_LE(y, plot.bottom + 0.01);
            }
            const double logX = 2 + (vertices[0].first - plot.left) / xDecade;
            const double logY = 9 + (plot.bottom - vertices[0].second) / yDecade;
            const double logIndex = guide.value * logY - logX;
            EXPECT_NEAR(logIndex, std::round(logIndex), 1e-3);
            indices.insert(std::lround(logIndex));
            if (vertices[1].first - vertices[0].first > 1) {
                const double slope = -(vertices[1].second - vertices[0].second) / yDecade /
                                     ((vertices[1].first - vertices[0].first) / xDecade);
                EXPECT_NEAR(slope, 1 / guide.value, 1e-3 * (1 / guide.value));
            }
        }
        EXPECT_EQ(indices.size(), lines.size()) << "one line per decade of the index";
        const std::string name =
            guide.value == 1 ? "youngs-modulus/density = " : "youngs-modulus^" + guide.text + "/density = ";
        for (const SvgElement* text : svg.InGroup("text", "guide-labels")) {
            EXPECT_EQ(text->text.rfind(name, 0), 0u) << text->text;
        }
    }
}

// An exponent so large that the index of every material lies beyond the decades a double can print:
// the family is left out and listed, and the rest of the chart is drawn.
TEST(ChartSvg, GuidesBeyondRangeAreListed) {
    for (const double exponent : {1e300, 1e303}) {
        SCOPED_TRACE(exponent);
        for (const AxisScale scale : {AxisScale::Log, AxisScale::Linear}) {
            ChartInput input = Input({{"a", 120, 2e9}, {"b", 7850, 2.1e11}});
            input.scale = scale;
            input.guides = {{exponent, "x"}, {1, "1"}};
            const Chart chart = DrawChart(input);
            const SvgDocument svg = ReadSvg(chart.svg);
            ASSERT_TRUE(svg.wellFormed) << svg.error;
            EXPECT_EQ(svg.InGroup("circle", "markers").size(), 2u);
            EXPECT_FALSE(svg.InGroup("polyline", "guides").empty()); // the family of A = 1
            ASSERT_FALSE(chart.leftOut.empty());
            EXPECT_EQ(chart.leftOut.front().reason, LeftOutReason::GuideOutOfRange);
            EXPECT_EQ(chart.leftOut.front().point, kGuideLabel);
            EXPECT_EQ(chart.leftOut.front().label, "youngs-modulus^x/density");
        }
    }
}

// Points a log axis cannot show, or no number at all, are left out and listed; with none left there is no
// chart. Linear axes take zero and negative values.
TEST(ChartSvg, PointsThatCannotBeDrawnAreListed) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<ChartPoint> points = {{"zero", 0, 1e9},
                                            {"negative", 7850, -1},
                                            {"infinite", inf, 1e9},
                                            {"nan", 7850, std::nan("")},
                                            {"fine", 7850, 2.1e11}};
    const Chart chart = DrawChart(Input(points));
    EXPECT_EQ(chart.drawn, 1u);
    ASSERT_EQ(chart.leftOut.size(), 4u);
    const LeftOutReason expected[] = {LeftOutReason::NotPositive, LeftOutReason::NotPositive,
                                      LeftOutReason::NotFinite, LeftOutReason::NotFinite};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(chart.leftOut[i].point, i);
        EXPECT_EQ(chart.leftOut[i].reason, expected[i]);
    }
    EXPECT_EQ(ReadSvg(chart.svg).InGroup("circle", "markers").size(), 1u);

    ChartInput linear = Input(points);
    linear.scale = AxisScale::Linear;
    EXPECT_EQ(DrawChart(linear).drawn, 3u);

    const Chart none = DrawChart(Input({points[0], points[2]}));
    EXPECT_EQ(none.drawn, 0u);
    EXPECT_TRUE(none.svg.empty());
    EXPECT_EQ(none.leftOut.size(), 2u);
}

} // namespace
} // namespace QEL::Tool
