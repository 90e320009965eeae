// The places are tried in a fixed order, and the labels in an order fixed by the points, so that the same
// points give the same picture.
#include "label_placement.h"

#include "display_width.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace QEL::Tool {

bool Overlaps(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

double TextWidth(std::string_view text, double fontSize) {
    return static_cast<double>(DisplayWidth(text)) * kCharacterWidthEm * fontSize;
}

namespace {

constexpr std::size_t kPlaces = 12;

// The places beside the point, in the order they are tried.
std::array<Box, kPlaces> Places(const LabelRequest& label, double gap) {
    const double w = label.width;
    const double h = label.height;
    const double x = label.x;
    const double y = label.y;
    return {{
        {x + gap, y - h / 2, x + gap + w, y + h / 2}, // right
        {x - gap - w, y - h / 2, x - gap, y + h / 2}, // left
        {x - w / 2, y - gap - h, x + w / 2, y - gap}, // above
        {x - w / 2, y + gap, x + w / 2, y + gap + h}, // below
        {x + gap, y - h, x + gap + w, y},             // right, raised
        {x + gap, y, x + gap + w, y + h},             // right, lowered
        {x - gap - w, y - h, x - gap, y},             // left, raised
        {x - gap - w, y, x - gap, y + h},             // left, lowered
        {x + gap, y - gap - h, x + gap + w, y - gap}, // above right
        {x + gap, y + gap, x + gap + w, y + gap + h}, // below right
        {x - gap - w, y - gap - h, x - gap, y - gap}, // above left
        {x - gap - w, y + gap, x - gap, y + gap + h}, // below left
    }};
}

bool Free(const Box& box, const std::vector<Box>& taken, const Box& area) {
    if (box.left < area.left || box.right > area.right || box.top < area.top || box.bottom > area.bottom) {
        return false;
    }
    for (const Box& other : taken) {
        if (Overlaps(box, other)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<std::optional<Box>> PlaceLabels(const std::vector<LabelRequest>& labels,
                                            std::vector<Box> obstacles, const Box& area, double gap) {
    // The labels with the fewest places free of the obstacles go first, so that a crowded point is not left
    // without a place by a neighbour that had many; ties keep the given order.
    std::vector<std::size_t> freePlaces(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (const Box& box : Places(labels[i], gap)) {
            freePlaces[i] += Free(box, obstacles, area) ? 1 : 0;
        }
    }
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return freePlaces[a] < freePlaces[b]; });

    std::vector<std::optional<Box>> placed(labels.size());
    for (const std::size_t i : order) {
        for (const Box& box : Places(labels[i], gap)) {
            if (Free(box, obstacles, area)) {
                placed[i] = box;
                obstacles.push_back(box);
                break;
            }
        }
    }
    return placed;
}

} // namespace QEL::Tool
