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

// The estimated box of a line of text: from 0.9 em above its baseline to 0.3 em below, and as wide as the
// advances of its characters in the wider of the two faces that browsers commonly pick for sans-serif,
// character by character (an estimate of 0.6 em for every character would err a third wide for lower-case
// names and crowd out labels that fit). Characters beyond ASCII take kOtherCharacterWidthEm a terminal
// column.
inline constexpr double kAscentEm = 0.9;
inline constexpr double kDescentEm = 0.3;
inline constexpr double kOtherCharacterWidthEm = 0.65; // as wide as the widest lower-case letters but m, w
double TextWidth(std::string_view text, double fontSize);

struct LabelRequest {
    double x; // the point it names
    double y;
    double width;
    double height;
};

// The line that joins a label set further out to its point: from `gap` away from the point (where the
// first ring begins, clear of its marker) to the box's nearest point.
struct Leader {
    double x1, y1, x2, y2;
};

struct PlacedLabel {
    Box box;
    std::optional<Leader> leader; // beyond the first ring only
};

// The rings of places around a point that a label may take: the first `gap` away, each further one a label's
// height beyond the one before. Six reach past a crowd of neighbours a few labels deep; further out a leader
// would seem to come from nowhere.
inline constexpr int kMostLabelRings = 6;

// What the placer has taken, found by the cells of a grid over the area that each thing covers, so that a
// place is judged by its neighbours alone and a library of thousands of labels places in time.
template <class Thing> class TakenCells {
  public:
    explicit TakenCells(const Box& area);
    // Returns the thing's number, for Release.
    std::size_t Take(const Thing& thing, const Box& bounds);
    void Release(std::size_t number);
    // Whether any thing taken within the region's cells meets the test.
    template <class Test> bool Any(const Box& region, const Test& test) const;

  private:
    void Cells(const Box& region, std::size_t& firstColumn, std::size_t& lastColumn, std::size_t& firstRow,
               std::size_t& lastRow) const;

    Box m_area;
    double m_cellWidth;
    double m_cellHeight;
    std::size_t m_columns;
    std::size_t m_rows;
    std::vector<Thing> m_things;
    std::vector<bool> m_live;
    std::vector<std::vector<std::size_t>> m_cells; // row by row
};

// Places labels in turns (a chart's materials, then its guides' labels), each turn clear of all that earlier
// turns placed. A label takes a place that lies inside the area and overlaps nothing taken so far (the
// obstacles, then the labels and leaders already placed): the first free one of twelve beside its point,
// `gap` away (right, left, above, below; right and left raised and lowered by half the label's height; the
// four corners); else, in up to `rings` - 1 rings further out, thirty-six places round each, the one with
// the shortest leader that crosses no taken box but those that hold its own point (its marker, or one that
// overlaps it) nor another leader. In a turn, the labels with the fewest free places beside their point go
// first, all those that fit beside their point before any further out, except that where the rings held no
// place for a label, none is sought for a later one no smaller whose point lies within a few units (there the
// plot is full); then a label still without a place may take a neighbour's place if the neighbour finds
// another. A label with no place gets nothing.
class LabelPlacer {
  public:
    LabelPlacer(const Box& area, std::vector<Box> obstacles);

    // rings: 1 to kMostLabelRings.
    std::vector<std::optional<PlacedLabel>> Place(const std::vector<LabelRequest>& labels, double gap,
                                                  int rings);

  private:
    struct Taken {
        std::size_t box;
        std::optional<std::size_t> leader;
    };
    bool Free(const Box& box) const;
    bool LeaderFree(const Leader& leader, const LabelRequest& label) const;
    std::optional<PlacedLabel> Beside(const LabelRequest& label, double gap) const;
    std::optional<PlacedLabel> FurtherOut(const LabelRequest& label, double gap, int rings) const;
    std::optional<PlacedLabel> Anywhere(const LabelRequest& label, double gap, int rings) const;
    Taken Take(const PlacedLabel& label);
    void Release(const Taken& taken);

    Box m_area;
    TakenCells<Box> m_boxes;
    TakenCells<Leader> m_leaders;
};

} // namespace QEL::Tool
