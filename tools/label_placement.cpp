// The places are tried in a fixed order, and the labels in an order fixed by the points, so that the same
// points give the same picture.
#include "label_placement.h"

#include "display_width.h"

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
        std::size_t end = i;
        while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80) {
            ++end;
        }
        em += static_cast<double>(DisplayWidth(text.substr(i, end - i))) * kOtherCharacterWidthEm;
        i = end;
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
constexpr double kPi = 3.14159265358979323846;

Box FarPlace(const LabelRequest& label, double distance, int step) {
    const double angle = 2 * kPi * step / kFarPlaces;
    const double c = std::cos(angle);
    const double s = std::sin(angle); // downwards on the page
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

bool Free(const Box& box, const std::vector<Box>& taken, const std::vector<Leader>& leaders,
          const Box& area) {
    if (box.left < area.left || box.right > area.right || box.top < area.top || box.bottom > area.bottom) {
        return false;
    }
    for (const Box& other : taken) {
        if (Overlaps(box, other)) {
            return false;
        }
    }
    for (const Leader& leader : leaders) {
        if (Crosses(leader, box)) {
            return false;
        }
    }
    return true;
}

// A box that holds the point is the point's own marker, or one that overlaps it.
bool LeaderFree(const Leader& leader, const LabelRequest& label, const std::vector<Box>& taken,
                const std::vector<Leader>& leaders) {
    for (const Box& box : taken) {
        if (!Inside(box, label.x, label.y) && Crosses(leader, box)) {
            return false;
        }
    }
    for (const Leader& other : leaders) {
        if (Cross(leader, other)) {
            return false;
        }
    }
    return true;
}

} // namespace

LabelPlacer::LabelPlacer(const Box& area, std::vector<Box> obstacles)
    : m_area(area), m_taken(std::move(obstacles)) {}

std::optional<PlacedLabel> LabelPlacer::Beside(const LabelRequest& label, double gap) const {
    for (const Box& box : Places(label, gap)) {
        if (Free(box, m_taken, m_leaders, m_area)) {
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
            if ((best && length >= bestLength) || !Free(box, m_taken, m_leaders, m_area)) {
                continue;
            }
            // From `gap` out, where the first ring's labels begin, clear of the marker.
            const double start = gap / length;
            const Leader leader = {label.x + start * (endX - label.x), label.y + start * (endY - label.y),
                                   endX, endY};
            if (LeaderFree(leader, label, m_taken, m_leaders)) {
                best = PlacedLabel{box, leader};
                bestLength = length;
            }
        }
    }
    return best;
}

std::vector<std::optional<PlacedLabel>> LabelPlacer::Place(const std::vector<LabelRequest>& labels,
                                                           double gap, int rings) {
    // The labels with the fewest free places go first, so that a crowded point is not left without a place by
    // a neighbour that had many; ties keep the given order.
    std::vector<std::size_t> freePlaces(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (const Box& box : Places(labels[i], gap)) {
            freePlaces[i] += Free(box, m_taken, m_leaders, m_area) ? 1 : 0;
        }
    }
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return freePlaces[a] < freePlaces[b]; });

    // Every label that finds a place beside its point takes it before any is sent further out, which would
    // take the room of several.
    std::vector<std::optional<PlacedLabel>> placed(labels.size());
    for (const bool beside : {true, false}) {
        for (const std::size_t i : order) {
            if (!placed[i]) {
                placed[i] = beside ? Beside(labels[i], gap) : FurtherOut(labels[i], gap, rings);
                if (placed[i]) {
                    Take(*placed[i]);
                }
            }
        }
    }
    // A label still without a place may find one where a neighbour's label was, if that neighbour then finds
    // another: the nearest few neighbours are tried, and the first such move is made.
    for (const std::size_t i : order) {
        if (placed[i]) {
            continue;
        }
        std::vector<std::pair<double, std::size_t>> neighbours;
        for (std::size_t j = 0; j < labels.size(); ++j) {
            const double distance = std::hypot(labels[j].x - labels[i].x, labels[j].y - labels[i].y);
            if (placed[j] && distance <= kNeighbourReach) {
                neighbours.emplace_back(distance, j);
            }
        }
        std::sort(neighbours.begin(), neighbours.end());
        neighbours.resize(std::min(neighbours.size(), kNeighboursTried));
        for (const auto& [distance, j] : neighbours) {
            const PlacedLabel old = *placed[j];
            Release(old);
            std::optional<PlacedLabel> mine = Beside(labels[i], gap);
            mine = mine ? mine : FurtherOut(labels[i], gap, rings);
            if (mine) {
                Take(*mine);
                std::optional<PlacedLabel> theirs = Beside(labels[j], gap);
                theirs = theirs ? theirs : FurtherOut(labels[j], gap, rings);
                if (theirs) {
                    Take(*theirs);
                    placed[i] = mine;
                    placed[j] = theirs;
                    break;
                }
                Release(*mine);
            }
            Take(old);
        }
    }
    return placed;
}

void LabelPlacer::Release(const PlacedLabel& label) {
    const auto same = [](const Box& a, const Box& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    m_taken.erase(
        std::find_if(m_taken.rbegin(), m_taken.rend(), [&](const Box& b) { return same(b, label.box); })
            .base() -
        1);
    if (label.leader) {
        const Leader& l = *label.leader;
        m_leaders.erase(std::find_if(m_leaders.rbegin(), m_leaders.rend(),
                                     [&](const Leader& o) {
                                         return o.x1 == l.x1 && o.y1 == l.y1 && o.x2 == l.x2 && o.y2 == l.y2;
                                     })
                            .base() -
                        1);
    }
}

void LabelPlacer::Take(const PlacedLabel& label) {
    m_taken.push_back(label.box);
    if (label.leader) {
        m_leaders.push_back(*label.leader);
    }
}

} // namespace QEL::Tool
