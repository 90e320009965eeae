// The chart drawn by a browser: headless Chromium renders the SVG file to a PNG, and the picture must hold
// something (not one colour) with each marker's colour where the SVG puts the marker. Skips where Chromium is
// absent; QEL_CHROMIUM names the browser to use, else "chromium" or "chromium-browser" on PATH.
#include "support/child_process.h"
#include "support/svg_reading.h"

#include "chart/chart_svg.h"
#include "material/quantities.h"

#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace QEL::Tool {
namespace {

namespace fs = std::filesystem;

// A path in QEL_CHROMIUM is returned without checking that the file exists, so a wrong one does
// not lead to a skip. On PATH the first directory holding either name wins, and "chromium" is
// tried before "chromium-browser" in each.
std::optional<fs::path> FindChromium() {
    if (const char* named = std::getenv("QEL_CHROMIUM"); named != nullptr && *named != '\0') {
        return fs::path(named);
    }
    const char* path = std::getenv("PATH");
    std::string rest = path != nullptr ? path : "";
    while (!rest.empty()) {
        // With "/usr/bin:/bin" the colon is at 8: the directory is "/usr/bin" and the rest "/bin".
        // Next time find gives npos, substr takes the whole rest, and the empty remainder ends the
        // loop.
        const std::size_t colon = rest.find(':');
        const fs::path directory = rest.substr(0, colon);
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
        for (const char* name : {"chromium", "chromium-browser"}) {
            // With the error_code overload, a directory that cannot be examined counts as no match
            // instead of throwing.
            std::error_code error;
            if (!directory.empty() && fs::is_regular_file(directory / name, error)) {
                return directory / name;
            }
        }
    }
    return std::nullopt;
}

// Rows run from the top without padding, four bytes to a pixel, so rgba holds 4 * width * height
// bytes.
struct Picture {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::uint8_t> rgba;

    // There is no range check; the caller keeps x and y inside the picture. At width 800, pixel
    // (2, 1) starts at byte 4 * (800 + 2) = 3208.
    const std::uint8_t* At(unsigned x, unsigned y) const {
        return &rgba[4 * (static_cast<std::size_t>(y) * width + x)];
    }
};

std::optional<Picture> ReadPng(const fs::path& file) {
    png_image image{};
    // libpng refuses the image unless the version is set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.string().c_str()) == 0) {
        return std::nullopt;
    }
    // The format has to be set between the two read calls: PNG_IMAGE_SIZE depends on it, and the
    // final read converts whatever the file holds to it.
    image.format = PNG_FORMAT_RGBA;
    Picture picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which Picture::At relies on.
    if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

// Alpha is ignored. Each channel may differ by 12, so an expected 0x36 (54) accepts 42 to 66;
// subtracting the smaller value from the larger keeps the unsigned difference from wrapping.
bool Near(const std::uint8_t* pixel, unsigned r, unsigned g, unsigned b) {
    const auto close = [](unsigned a, unsigned e) { return (a > e ? a - e : e - a) <= 12; };
    return close(pixel[0], r) && close(pixel[1], g) && close(pixel[2], b);
}

TEST(ChartRender, ChromiumDrawsTheMarkersWhereTheSvgPutsThem) {
    const std::optional<fs::path> chromium = FindChromium();
    if (!chromium) {
        GTEST_SKIP()
            << "no Chromium here (set QEL_CHROMIUM or put chromium on PATH), so the chart is not rendered";
    }
    ChartInput input;
    input.x = KnownQuantity(0);
    input.y = KnownQuantity(1);
    input.guides = {{1, "1"}, {0.5, "1/2"}};
    // Two names contain markup characters, which the chart must escape for the SVG to be well
    // formed.
    input.points = {{"Steel", 7850, 2.1e11},
                    {"Aluminium", 2700, 6.9e10},
                    {"<script>alert(1)</script>", 1200, 2.4e9},
                    {"Wood & \"fir\"", 530, 1.34e10},
                    {"Rubber", 920, 2e6}};
    const Chart chart = DrawChart(input);
    const Testing::SvgDocument svg = Testing::ReadSvg(chart.svg);
    ASSERT_TRUE(svg.wellFormed) << svg.error;

    const fs::path work =
        fs::temp_directory_path() /
        ("qel-chart-render-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(work / "profile");
    const fs::path svgFile = work / "chart.svg";
    const fs::path pngFile = work / "chart.png";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // browser starts.
    std::ofstream(svgFile, std::ios::binary) << chart.svg;
    std::ofstream(work / "empty"); // standard input

    std::vector<std::string> arguments = {"--headless"};
#if !defined(_WIN32)
    if (geteuid() == 0) {
        arguments.push_back("--no-sandbox"); // Chromium's sandbox refuses to run as root
    }
#endif
    for (const char* argument : {"--disable-gpu", "--no-first-run", "--disable-background-networking",
                                 "--disable-component-update", "--disable-sync", "--hide-scrollbars"}) {
        arguments.push_back(argument);
    }
    // A fresh profile keeps the run apart from the user's own browser settings and any running
    // instance.
    arguments.push_back("--user-data-dir=" + (work / "profile").string());
    arguments.push_back("--screenshot=" + pngFile.string());
    arguments.push_back(
        "--window-size=800,600"); // the chart's own size, so that a pixel is a unit of the SVG
    arguments.push_back("file://" + svgFile.string());
    const Testing::ChildEnd end =
        Testing::RunChild(chromium->string(), arguments, (work / "empty").string(), (work / "out").string(),
                          (work / "err").string(), std::chrono::seconds(90));
    ASSERT_FALSE(end.timedOut);
    const std::optional<Picture> picture = ReadPng(pngFile);
    // The exit status only serves the message; the test is decided by whether a readable picture
    // exists.
    ASSERT_TRUE(picture) << "no picture; Chromium exited with " << end.status << ":\n"
                         << std::ifstream(work / "err").rdbuf();
    ASSERT_EQ(picture->width, 800u);
    ASSERT_EQ(picture->height, 600u);

    // A marker's red counts as neither white nor dark. Of 480000 pixels more than 240000 must be
    // white, and the dark minimum rules out a blank page.
    std::size_t white = 0;
    std::size_t dark = 0;
    for (unsigned y = 0; y < picture->height; ++y) {
        for (unsigned x = 0; x < picture->width; ++x) {
            const std::uint8_t* pixel = picture->At(x, y);
            white += Near(pixel, 255, 255, 255) ? 1 : 0;
            dark += pixel[0] < 96 && pixel[1] < 96 && pixel[2] < 96 ? 1 : 0;
        }
    }
    const std::size_t all = std::size_t{picture->width} * picture->height;
    EXPECT_GT(white, all / 2) << "the background is white";
    EXPECT_GT(dark, 1000u) << "the frame, ticks and texts are drawn";

    const auto markers = svg.InGroup("circle", "markers");
    ASSERT_EQ(markers.size(), input.points.size());
    for (const Testing::SvgElement* marker : markers) {
        SCOPED_TRACE(marker->title);
        // A negative coordinate turns into a huge unsigned value here, so the upper bounds below
        // reject it too.
        const auto x = static_cast<unsigned>(std::lround(marker->Number("cx")));
        const auto y = static_cast<unsigned>(std::lround(marker->Number("cy")));
        ASSERT_LT(x, picture->width);
        ASSERT_LT(y, picture->height);
        // Only the centre pixel is compared, and since all markers are expected in one colour,
        // overlapping ones still pass.
        EXPECT_TRUE(Near(picture->At(x, y), 0xd1, 0x36, 0x2f)) << "at " << x << "," << y;
    }
    // A failed clean-up does not fail the test.
    std::error_code ignored;
    fs::remove_all(work, ignored);
}

} // namespace
} // namespace QEL::Tool
