// A materials chart as a standalone SVG: one property against another, each material a labelled marker, with
// guide lines of equal performance. It knows nothing of the command line or of documents: it is given the
// materials' names and SI values.
#pragma once

#include "chart/chart_axis.h"
#include "chart/chart_guides.h"
#include "material/quantities.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {

struct ChartPoint {
    std::string name; // UTF-8, as the document holds it; escaped on the way out
    double x;         // in the x quantity's SI unit
    double y;
};

struct ChartInput {
    const Quantity* x = nullptr;
    const Quantity* y = nullptr;
    AxisScale scale = AxisScale::Log; // of both axes
    std::string title;                // empty: "<y> against <x>"
    std::vector<GuideExponent> guides;
    std::vector<ChartPoint> points;
};

enum class LeftOutReason {
    NotFinite,       // a value is infinite or not a number
    NotPositive,     // a value is zero or below, which a log axis cannot show
    LabelNotPlaced,  // drawn, but its label found no free place
    GuideOutOfRange, // a guide whose materials' indices lie beyond kMostIndexDecades: none of its lines drawn
};

// "not finite", "not above zero on a log axis", "label not placed", "guide's index beyond 10^±300".
std::string_view LeftOutWords(LeftOutReason reason);

inline constexpr std::size_t kGuideLabel = static_cast<std::size_t>(-1);

struct LeftOut {
    LeftOutReason reason;
    std::size_t point; // the index in ChartInput::points; kGuideLabel for a guide line or its label
    std::string label; // the label's text as the chart would show it, or the guide's index (y^A/x)
};

struct Chart {
    std::string svg;       // empty when no point could be drawn
    std::size_t drawn = 0; // markers drawn
    std::vector<LeftOut> leftOut;
};

// The same input gives the same bytes.
Chart DrawChart(const ChartInput& input);

} // namespace QEL::Tool
