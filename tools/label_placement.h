// Greedy placement of text labels beside the points they name, so that no label covers another label, a
// marker or anything else the caller marks as taken.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace QEL::Tool {

struct Box {
    double left;
    double top;
    double right;
    double bottom;
};

// Whether the two share more than an edge.
bool Overlaps(const Box& a, const Box& b);

// The estimated box of a line of text: 0.6 em a character (code point) wide, from 0.9 em above its baseline
// to 0.3 em below. A guess for sans-serif; it errs wide for narrow letters.
inline constexpr double kCharacterWidthEm = 0.6;
inline constexpr double kAscentEm = 0.9;
inline constexpr double kDescentEm = 0.3;
double TextWidth(std::string_view text, double fontSize);

struct LabelRequest {
    double x; // the point it names
    double y;
    double width;
    double height;
};

// Each label takes the first of twelve places beside its point, `gap` away (right, left, above, below; right
// and left raised and lowered by half the label's height; the four corners), that lies inside `area` and
// overlaps nothing taken so far: the obstacles, then the labels already placed. The labels with the fewest
// places free of the obstacles are placed first. A label with no such place gets nothing: one further out
// would seem to name another point.
std::vector<std::optional<Box>> PlaceLabels(const std::vector<LabelRequest>& labels,
                                            std::vector<Box> obstacles, const Box& area, double gap);

} // namespace QEL::Tool
