// The places are tried in a fixed order, so that the same points give the same picture.
#include "label_placement.h"

#include "text_output.h"

namespace QEL::Tool {

bool Overlaps(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

double TextWidth(std::string_view text, double fontSize) {
    return static_cast<double>(DisplayWidth(text)) * kCharacterWidthEm * fontSize;
}

std::vector<std::optional<Box>> PlaceLabels(const std::vector<LabelRequest>& labels,
                                            std::vector<Box> obstacles, const Box& area, double gap) {
    std::vector<std::optional<Box>> placed;
    placed.reserve(labels.size());
    for (const LabelRequest& label : labels) {
        const double w = label.width;
        const double h = label.height;
        const double x = label.x;
        const double y = label.y;
        // The places in the order they are tried.
        const Box candidates[] = {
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
        };
        std::optional<Box> chosen;
        for (const Box& box : candidates) {
            if (box.left < area.left || box.right > area.right || box.top < area.top ||
                box.bottom > area.bottom) {
                continue;
            }
            bool free = true;
            for (const Box& taken : obstacles) {
                if (Overlaps(box, taken)) {
                    free = false;
                    break;
                }
            }
            if (free) {
                chosen = box;
                break;
            }
        }
        if (chosen) {
            obstacles.push_back(*chosen);
        }
        placed.push_back(chosen);
    }
    return placed;
}

} // namespace QEL::Tool
