// The places are tried in a fixed order, and the labels in an order fixed by the points, so that the same
// points give the same picture.
#include "chart/label_placement.h"

#include "text/display_width.h"
#include "text/utf8_sequence.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

namespace QEL::Tool {

bool Overlaps(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

namespace {

// The advance of each printable ASCII character in em, the greater of DejaVu Sans' and Liberation Sans'.
constexpr std::array<double, 95> kAsciiWidthsEm = {
    0.318, 0.401, 0.460, 0.838, 0.636, 0.950, 0.780, 0.275, 0.390, 0.390, 0.500, 0.838, //  !"#$%&'()*+
    0.318, 0.361, 0.318, 0.337, 0.636, 0.636, 0.636, 0.636, 0.636, 0.636, 0.636, 0.636, // ,-./01234567
    0.636, 0.636, 0.337, 0.337, 0.838, 0.838, 0.838, 0.556, 1.015, 0.684, 0.686, 0.722, // 89:;<=>?@ABC
    0.770, 0.667, 0.611, 0.778, 0.752, 0.295, 0.500, 0.667, 0.557, 0.863, 0.748, 0.787, // DEFGHIJKLMNO
    0.667, 0.787, 0.722, 0.667, 0.611, 0.732, 0.684, 0.989, 0.685, 0.667, 0.685, 0.390, // PQRSTUVWXYZ[
    0.337, 0.390, 0.838, 0.556, 0.500, 0.613, 0.635, 0.550, 0.635, 0.615, 0.352, 0.635, // \]^_`abcdefg
    0.634, 0.278, 0.278, 0.579, 0.278, 0.974, 0.634, 0.612, 0.635, 0.635, 0.411, 0.521, // hijklmnopqrs
    0.392, 0.634, 0.592, 0.818, 0.592, 0.592, 0.525, 0.636, 0.337, 0.636, 0.838,        // tuvwxyz{|}~
};

} // namespace

double TextWidth(std::string_view text, double fontSize) {
    double em = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            // Control characters reach a label only escaped; as bytes they would show as a box at most.
            em += byte >= 0x20 && byte < 0x7F ? kAsciiWidthsEm[byte - 0x20] : kOtherCharacterWidthEm;
            ++i;
            continue;
        }
        const std::size_t length = NextUtf8Sequence(text, i).length;
        em += static_cast<double>(DisplayWidth(text.substr(i, length))) * kOtherCharacterWidthEm;
        i += length;
    }
    return em * fontSize;
}

namespace {

constexpr std::size_t kPlaces = 12;

// The places `distance` from the point, in the order they are tried.
std::array<Box, kPlaces> Places(const LabelRequest& label, double distance) {
    const double w = label.width;
    const double h = label.height;
    const double x = label.x;
    const double y = label.y;
    const double d = distance;
    return {{
        {x + d, y - h / 2, x + d + w, y + h / 2}, // right
        {x - d - w, y - h / 2, x - d, y + h / 2}, // left
        {x - w / 2, y - d - h, x + w / 2, y - d}, // above
        {x - w / 2, y + d, x + w / 2, y + d + h}, // below
        {x + d, y - h, x + d + w, y},             // right, raised
        {x + d, y, x + d + w, y + h},             // right, lowered
        {x - d - w, y - h, x - d, y},             // left, raised
        {x - d - w, y, x - d, y + h},             // left, lowered
        {x + d, y - d - h, x + d + w, y - d},     // above right
        {x + d, y + d, x + d + w, y + d + h},     // below right
        {x - d - w, y - d - h, x - d, y - d},     // above left
        {x - d - w, y + d, x - d, y + d + h},     // below left
    }};
}

// Beyond the first ring the places go round the point in even steps of angle, each box touching its ring at
// the point of the box that faces the label's point: its left edge's middle to the right, its top edge's
// middle below, a corner on a diagonal, and between them points that slide along the edges.
constexpr int kFarPlaces = 36;
// A label without a place may move the label of one of its nearest neighbours, those whose points lie within
// about a label's width and the furthest ring of its own: beyond that their room is not its room. A few of
// them, since each try costs a search of the rings.
constexpr double kNeighbourReach = 200;
constexpr std::size_t kNeighboursTried = 8;
// Moves tried in one turn: where more labels than these have no place, the plot is too crowded for moves to
// help, and each costs several searches of the rings.
constexpr std::size_t kMostMoves = 200;
// The grid's cells: about a short label's height, a tenth of its width; at most this many a side, whatever
// the area.
constexpr double kCellSize = 16;
constexpr double kMostCells = 512;
constexpr double kPi = 3.14159265358979323846;

struct Direction {
    double c;
    double s; // downwards on the page
};

// The far places' directions, worked out once: a crowded chart tries them for every label.
const std::array<Direction, kFarPlaces>& Directions() {
    static const std::array<Direction, kFarPlaces> directions = [] {
        std::array<Direction, kFarPlaces> table{};
        for (int step = 0; step < kFarPlaces; ++step) {
            const double angle = 2 * kPi * step / kFarPlaces;
            table[static_cast<std::size_t>(step)] = {std::cos(angle), std::sin(angle)};
        }
        return table;
    }();
    return directions;
}

Box FarPlace(const LabelRequest& label, double distance, int step) {
    const auto [c, s] = Directions()[static_cast<std::size_t>(step)];
    const double touchX = label.x + distance * c;
    const double touchY = label.y + distance * s;
    // The share of the box's width left of the touching point, from 0 (to the right) to 1 (to the left); and
    // of its height above it, from 0 (below) to 1 (above).
    const double left = std::clamp(0.5 - c / std::sqrt(2.0), 0.0, 1.0);
    const double above = std::clamp(0.5 - s / std::sqrt(2.0), 0.0, 1.0);
    return {touchX - left * label.width, touchY - above * label.height, touchX + (1 - left) * label.width,
            touchY + (1 - above) * label.height};
}

bool Inside(const Box& box, double x, double y) {
    return box.left < x && x < box.right && box.top < y && y < box.bottom;
}

// Whether the segment passes through the inside of the box: the parameters at which it lies strictly
// between each pair of edges overlap.
bool Crosses(const Leader& s, const Box& box) {
    double low = 0;
    double high = 1;
    const auto slab = [&](double from, double delta, double least, double greatest) {
        if (delta == 0) {
            return least < from && from < greatest;
        }
        double enter = (least - from) / delta;
        double leave = (greatest - from) / delta;
        if (enter > leave) {
            std::swap(enter, leave);
        }
        low = std::max(low, enter);
        high = std::min(high, leave);
        return low < high;
    };
    return slab(s.x1, s.x2 - s.x1, box.left, box.right) && slab(s.y1, s.y2 - s.y1, box.top, box.bottom);
}

// Which side of the line through a and b the point lies on.
double Turn(double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Two leaders cross where each one's ends lie on either side of the other; sharing an end is no crossing.
bool Cross(const Leader& a, const Leader& b) {
    return Turn(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1) * Turn(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2) < 0 &&
           Turn(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1) * Turn(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2) < 0;
}

Box Bounds(const Leader& leader) {
    return {std::min(leader.x1, leader.x2), std::min(leader.y1, leader.y2), std::max(leader.x1, leader.x2),
            std::max(leader.y1, leader.y2)};
}

// Where the plot is full, a search of the rings finds nothing, and in a library of thousands of labels it
// would be made for most of them. So a label that found nothing marks its point's cell of a fine grid, and a
// label after it whose point lies in that cell and that is no smaller is not searched for: its places lie
// within half a cell of those searched, and the room only shrinks as labels are placed.
class FullPlot {
  public:
    explicit FullPlot(const Box& area)
        : m_area(area), m_columns(Count(area.right - area.left)), m_rows(Count(area.bottom - area.top)),
          m_cells(m_columns * m_rows) {}

    bool Holds(const LabelRequest& label) const {
        const std::optional<LabelRequest>& smallest = m_cells[Cell(label)];
        return smallest && label.width >= smallest->width && label.height >= smallest->height;
    }

    void NoRoomFor(const LabelRequest& label) {
        std::optional<LabelRequest>& smallest = m_cells[Cell(label)];
        if (!smallest || label.width < smallest->width) {
            smallest = label;
        }
    }

  private:
    // Fine enough that a point's neighbours in its cell search nearly the same places; coarser cells lose
    // labels that would have found a place.
    static constexpr double kCell = 8;

    static std::size_t Count(double length) {
        return std::size_t{1} + static_cast<std::size_t>(std::clamp(length / kCell, 0.0, kMostCells));
    }
    static std::size_t Index(double offset, std::size_t count) {
        return static_cast<std::size_t>(
            std::clamp(std::floor(offset / kCell), 0.0, static_cast<double>(count - 1)));
    }
    std::size_t Cell(const LabelRequest& label) const {
        return Index(label.y - m_area.top, m_rows) * m_columns + Index(label.x - m_area.left, m_columns);
    }

    Box m_area;
    std::size_t m_columns;
    std::size_t m_rows;
    std::vector<std::optional<LabelRequest>> m_cells; // the smallest label that found no place there
};

} // namespace

template <class Thing>
TakenCells<Thing>::TakenCells(const Box& area)
    : m_area(area),
      m_columns(std::size_t{1} +
                static_cast<std::size_t>(std::clamp((area.right - area.left) / kCellSize, 0.0, kMostCells))),
      m_rows(std::size_t{1} +
             static_cast<std::size_t>(std::clamp((area.bottom - area.top) / kCellSize, 0.0, kMostCells))),
      m_cells(m_columns * m_rows) {
    m_cellWidth = (area.right - area.left) / static_cast<double>(m_columns);
    m_cellHeight = (area.bottom - area.top) / static_cast<double>(m_rows);
}

template <class Thing>
void TakenCells<Thing>::Cells(const Box& region, std::size_t& firstColumn, std::size_t& lastColumn,
                              std::size_t& firstRow, std::size_t& lastRow) const {
    // Whatever lies beyond the area counts in its edge cells; a place never does, so this loses nothing.
    const auto cell = [](double offset, double size, std::size_t count) {
        const double index = size > 0 ? std::floor(offset / size) : 0;
        return static_cast<std::size_t>(std::clamp(index, 0.0, static_cast<double>(count - 1)));
    };
    firstColumn = cell(region.left - m_area.left, m_cellWidth, m_columns);
    lastColumn = cell(region.right - m_area.left, m_cellWidth, m_columns);
    firstRow = cell(region.top - m_area.top, m_cellHeight, m_rows);
    lastRow = cell(region.bottom - m_area.top, m_cellHeight, m_rows);
}

template <class Thing> std::size_t TakenCells<Thing>::Take(const Thing& thing, const Box& bounds) {
    const std::size_t number = m_things.size();
    m_things.push_back(thing);
    m_live.push_back(true);
    std::size_t firstColumn, lastColumn, firstRow, lastRow;
    Cells(bounds, firstColumn, lastColumn, firstRow, lastRow);
    for (std::size_t row = firstRow; row <= lastRow; ++row) {
        for (std::size_t column = firstColumn; column <= lastColumn; ++column) {
            m_cells[row * m_columns + column].push_back(number);
        }
    }
    return number;
}

template <class Thing> void TakenCells<Thing>::Release(std::size_t number) { m_live[number] = false; }

template <class Thing>
template <class Test>
bool TakenCells<Thing>::Any(const Box& region, const Test& test) const {
    std::size_t firstColumn, lastColumn, firstRow, lastRow;
    Cells(region, firstColumn, lastColumn, firstRow, lastRow);
    for (std::size_t row = firstRow; row <= lastRow; ++row) {
        for (std::size_t column = firstColumn; column <= lastColumn; ++column) {
            for (const std::size_t number : m_cells[row * m_columns + column]) {
                if (m_live[number] && test(m_things[number])) {
                    return true;
                }
            }
        }
    }
    return false;
}

LabelPlacer::LabelPlacer(const Box& area, std::vector<Box> obstacles)
    : m_area(area), m_boxes(area), m_leaders(area) {
    for (const Box& obstacle : obstacles) {
        m_boxes.Take(obstacle, obstacle);
    }
}

bool LabelPlacer::Free(const Box& box) const {
    if (box.left < m_area.left || box.right > m_area.right || box.top < m_area.top ||
        box.bottom > m_area.bottom) {
        return false;
    }
    return !m_boxes.Any(box, [&](const Box& other) { return Overlaps(box, other); }) &&
           !m_leaders.Any(box, [&](const Leader& leader) { return Crosses(leader, box); });
}

// A box that holds the point is the point's own marker, or one that overlaps it.
bool LabelPlacer::LeaderFree(const Leader& leader, const LabelRequest& label) const {
    const Box bounds = Bounds(leader);
    return !m_boxes.Any(bounds, [&](const Box& box) {
        return !Inside(box, label.x, label.y) && Crosses(leader, box);
    }) && !m_leaders.Any(bounds, [&](const Leader& other) { return Cross(leader, other); });
}

std::optional<PlacedLabel> LabelPlacer::Beside(const LabelRequest& label, double gap) const {
    for (const Box& box : Places(label, gap)) {
        if (Free(box)) {
            return PlacedLabel{box, std::nullopt};
        }
    }
    return std::nullopt;
}

std::optional<PlacedLabel> LabelPlacer::FurtherOut(const LabelRequest& label, double gap, int rings) const {
    std::optional<PlacedLabel> best;
    double bestLength = 0;
    for (int ring = 1; ring < std::min(rings, kMostLabelRings); ++ring) {
        for (int step = 0; step < kFarPlaces; ++step) {
            const Box box = FarPlace(label, gap + static_cast<double>(ring) * label.height, step);
            const double endX = std::clamp(label.x, box.left, box.right);
            const double endY = std::clamp(label.y, box.top, box.bottom);
            const double length = std::hypot(endX - label.x, endY - label.y);
            if ((best && length >= bestLength) || !Free(box)) {
                continue;
            }
            // From `gap` out, where the first ring's labels begin, clear of the marker.
            const double start = gap / length;
            const Leader leader = {label.x + start * (endX - label.x), label.y + start * (endY - label.y),
                                   endX, endY};
            if (LeaderFree(leader, label)) {
                best = PlacedLabel{box, leader};
                bestLength = length;
            }
        }
    }
    return best;
}

std::optional<PlacedLabel> LabelPlacer::Anywhere(const LabelRequest& label, double gap, int rings) const {
    std::optional<PlacedLabel> beside = Beside(label, gap);
    return beside ? beside : FurtherOut(label, gap, rings);
}

std::vector<std::optional<PlacedLabel>> LabelPlacer::Place(const std::vector<LabelRequest>& labels,
                                                           double gap, int rings) {
    // The labels with the fewest free places go first, so that a crowded point is not left without a place by
    // a neighbour that had many; ties keep the given order.
    std::vector<std::size_t> freePlaces(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (const Box& box : Places(labels[i], gap)) {
            freePlaces[i] += Free(box) ? 1 : 0;
        }
    }
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return freePlaces[a] < freePlaces[b]; });

    // Every label that finds a place beside its point takes it before any is sent further out, which would
    // take the room of several. The points of the labels placed are kept by cells too, for the moves below.
    std::vector<std::optional<PlacedLabel>> placed(labels.size());
    std::vector<Taken> taken(labels.size());
    TakenCells<std::size_t> placedPoints(m_area);
    const auto place = [&](std::size_t i, const PlacedLabel& label) {
        placed[i] = label;
        taken[i] = Take(label);
        placedPoints.Take(i, {labels[i].x, labels[i].y, labels[i].x, labels[i].y});
    };
    FullPlot full(m_area);
    for (const bool beside : {true, false}) {
        for (const std::size_t i : order) {
            if (placed[i]) {
                continue;
            }
            const LabelRequest& label = labels[i];
            if (beside) {
                if (const std::optional<PlacedLabel> found = Beside(label, gap)) {
                    place(i, *found);
                }
                continue;
            }
            if (full.Holds(label)) {
                continue;
            }
            if (const std::optional<PlacedLabel> found = FurtherOut(label, gap, rings)) {
                place(i, *found);
            } else {
                full.NoRoomFor(label);
            }
        }
    }
    // A label still without a place may find one where a neighbour's label was, if that neighbour then finds
    // another: the nearest few neighbours are tried, and the first such move is made.
    std::size_t moves = 0;
    for (const std::size_t i : order) {
        if (placed[i] || moves == kMostMoves) {
            continue;
        }
        ++moves;
        const LabelRequest& label = labels[i];
        std::vector<std::pair<double, std::size_t>> neighbours;
        const Box reach = {label.x - kNeighbourReach, label.y - kNeighbourReach, label.x + kNeighbourReach,
                           label.y + kNeighbourReach};
        placedPoints.Any(reach, [&](std::size_t j) {
            const double distance = std::hypot(labels[j].x - label.x, labels[j].y - label.y);
            if (distance <= kNeighbourReach) {
                neighbours.emplace_back(distance, j);
            }
            return false; // every one in reach is looked at
        });
        std::sort(neighbours.begin(), neighbours.end());
        neighbours.resize(std::min(neighbours.size(), kNeighboursTried));
        for (const auto& [distance, j] : neighbours) {
            Release(taken[j]);
            const std::optional<PlacedLabel> mine = Anywhere(label, gap, rings);
            if (mine) {
                const Taken mineTaken = Take(*mine);
                const std::optional<PlacedLabel> theirs = Anywhere(labels[j], gap, rings);
                if (theirs) {
                    placed[i] = mine;
                    taken[i] = mineTaken;
                    placedPoints.Take(i, {label.x, label.y, label.x, label.y});
                    placed[j] = theirs;
                    taken[j] = Take(*theirs);
                    break;
                }
                Release(mineTaken);
            }
            taken[j] = Take(*placed[j]);
        }
    }
    return placed;
}

LabelPlacer::Taken LabelPlacer::Take(const PlacedLabel& label) {
    Taken taken{m_boxes.Take(label.box, label.box), std::nullopt};
    if (label.leader) {
        taken.leader = m_leaders.Take(*label.leader, Bounds(*label.leader));
    }
    return taken;
}

void LabelPlacer::Release(const Taken& taken) {
    m_boxes.Release(taken.box);
    if (taken.leader) {
        m_leaders.Release(*taken.leader);
    }
}

} // namespace QEL::Tool
