// The label placer on its own: labels that find no room leave the room to smaller ones, and a library of a
// hundred thousand crowded labels places those that fit, each clear of every marker, label and leader.
#include "chart/label_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <random>
#include <vector>

namespace QEL::Tool {
namespace {

// A label that finds no place does not keep a smaller one at the same point from the room that it fits.
TEST(LabelPlacer, ASmallerLabelIsPlacedWhereALargerOneFoundNoRoom) {
    // All of the area is taken but a pocket of 14 by 10 to the right of the point (50, 50); the box on the
    // left holds the point, as its marker would, so a leader may leave through it.
    const Box area = {0, 0, 100, 100};
    LabelPlacer placer(area, {{0, 0, 100, 45}, {0, 55, 100, 100}, {0, 45, 60, 55}, {74, 45, 100, 55}});
    const std::vector<std::optional<PlacedLabel>> placed =
        placer.Place({{50, 50, 30, 8}, {50, 50, 12, 8}, {51, 50, 30, 8}}, 3, kMostLabelRings);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_FALSE(placed[0]);
    ASSERT_TRUE(placed[1]);
    EXPECT_GE(placed[1]->box.left, 60);
    EXPECT_LE(placed[1]->box.right, 74);
    EXPECT_TRUE(placed[1]->leader);
    EXPECT_FALSE(placed[2]);
}

struct Segment {
    double x1, y1, x2, y2;
};

// Whether the segment passes through the inside of the box.
bool Crosses(const Segment& s, const Box& box) {
    double low = 0;
    double high = 1;
    for (const auto& [from, delta, least, greatest] :
         {std::array<double, 4>{s.x1, s.x2 - s.x1, box.left, box.right},
          std::array<double, 4>{s.y1, s.y2 - s.y1, box.top, box.bottom}}) {
        if (delta == 0) {
            if (!(least < from && from < greatest)) {
                return false;
            }
            continue;
        }
        const double enter = (least - from) / delta;
        const double leave = (greatest - from) / delta;
        low = std::max(low, std::min(enter, leave));
        high = std::min(high, std::max(enter, leave));
    }
    return low < high;
}

// Markers crowded in families over a chart's plot, far more than it has room for labels: the placer gives a
// place to those that fit, inside the area and clear of every marker but its own, of every other label and of
// every leader, and the same points give the same places.
TEST(LabelPlacer, ALibraryOfCrowdedLabelsPlacesThoseThatFit) {
    const Box area = {80, 50, 770, 540};
    std::mt19937 generator(3);
    std::normal_distribution<double> spread(0, 25);
    constexpr double kCentres[][2] = {{200, 150}, {400, 300}, {650, 200}, {300, 450}, {600, 480}};
    std::vector<LabelRequest> labels;
    std::vector<Box> markers;
    for (std::size_t i = 0; i < 100000; ++i) {
        const auto& centre = kCentres[i % std::size(kCentres)];
        const double x = std::clamp(centre[0] + spread(generator), area.left, area.right);
        const double y = std::clamp(centre[1] + spread(generator), area.top, area.bottom);
        labels.push_back({x, y, 40 + static_cast<double>(i % 7) * 10, 14});
        markers.push_back({x - 4, y - 4, x + 4, y + 4});
    }
    const auto place = [&] { return LabelPlacer(area, markers).Place(labels, 4, kMostLabelRings); };
    const std::vector<std::optional<PlacedLabel>> placed = place();
    ASSERT_EQ(placed.size(), labels.size());
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (placed[i]) {
            kept.push_back(i);
        }
    }
    EXPECT_GT(kept.size(), 50u);
    EXPECT_LT(kept.size(), 2000u);
    for (const std::size_t i : kept) {
        const Box& box = placed[i]->box;
        EXPECT_GE(box.left, area.left);
        EXPECT_LE(box.right, area.right);
        EXPECT_GE(box.top, area.top);
        EXPECT_LE(box.bottom, area.bottom);
        EXPECT_NEAR(box.right - box.left, labels[i].width, 1e-9);
        for (const std::size_t j : kept) {
            if (j != i) {
                EXPECT_FALSE(Overlaps(box, placed[j]->box)) << i << " and " << j;
                if (const std::optional<Leader>& leader = placed[j]->leader) {
                    EXPECT_FALSE(Crosses({leader->x1, leader->y1, leader->x2, leader->y2}, box))
                        << i << " and " << j;
                }
            }
        }
    }
    for (std::size_t m = 0; m < markers.size(); ++m) {
        for (const std::size_t i : kept) {
            EXPECT_FALSE(Overlaps(placed[i]->box, markers[m])) << i << " covers marker " << m;
        }
    }
    const std::vector<std::optional<PlacedLabel>> again = place();
    for (const std::size_t i : kept) {
        ASSERT_TRUE(again[i]);
        EXPECT_EQ(again[i]->box.left, placed[i]->box.left);
        EXPECT_EQ(again[i]->box.top, placed[i]->box.top);
    }
    EXPECT_EQ(std::count_if(again.begin(), again.end(), [](const auto& p) { return p.has_value(); }),
              static_cast<std::ptrdiff_t>(kept.size()));
}

} // namespace
} // namespace QEL::Tool
