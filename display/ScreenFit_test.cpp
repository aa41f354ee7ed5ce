/*
 * Runs `ScreenFit::Fitted` over a table of windows on one small screen, on two monitors and on
 * none, comparing whole rectangles. It also defines the printer for rectangles that failure
 * messages use.
 */
#include "display/ScreenFit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace quillmark {

// Kept outside the unnamed namespace, in the namespace of `Rect`, so that GoogleTest finds it by
// argument lookup and the placement test, which only declares it, can link to it.
std::ostream& operator<<(std::ostream& out, const ScreenFit::Rect& r) {
    return out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

namespace {

using Rect = ScreenFit::Rect;
using Areas = std::vector<Rect>;

TEST(ScreenFitTest, AWindowIsMovedAndShrunkOntoOneMonitor) {
    const Areas small{{0, 0, 1024, 600}};
    // Two monitors side by side, the right one primary and with a panel at
    // its top.
    const Areas pair{{0, 0, 1280, 1024}, {1280, 32, 1920, 1048}};
    // In the cases that overlap just one monitor or straddle the two, `primary` names the other
    // monitor, so they pass only if overlap outranks it. Beyond both, the primary decides: x is
    // 1280 + 1920 - 800 = 2400 and y is 32 + 1048 - 600 = 480. The window larger than any monitor
    // covers both fully, and the right one wins by its larger area.
    const struct Case {
        const char* name;
        Rect window;
        Areas areas;
        std::size_t primary;
        Rect fitted;
    } cases[] = {
        {"wholly on screen stays", {100, 60, 420, 520}, small, 0, {100, 60, 420, 520}},
        {"touching the far corner stays", {624, 100, 400, 500}, small, 0, {624, 100, 400, 500}},
        {"far right goes to the primary", {5000, 100, 420, 520}, small, 0, {604, 80, 420, 520}},
        {"far up and right", {5000, -3000, 420, 520}, small, 0, {604, 0, 420, 520}},
        {"negative position", {-300, -40, 420, 300}, small, 0, {0, 0, 420, 300}},
        {"half off the bottom right", {900, 400, 300, 400}, small, 0, {724, 200, 300, 400}},
        {"a 1920x1080 layout shrinks", {0, 0, 1920, 1080}, small, 0, {0, 0, 1024, 600}},
        {"a full-HD display window", {300, 120, 1600, 900}, small, 0, {0, 0, 1024, 600}},
        {"too wide only", {200, 100, 1500, 300}, small, 0, {0, 100, 1024, 300}},
        {"on the left monitor", {100, 100, 800, 600}, pair, 1, {100, 100, 800, 600}},
        {"on the right monitor, under its panel", {1500, 0, 800, 600}, pair, 0,
         {1500, 32, 800, 600}},
        {"across both, mostly right", {1180, 200, 800, 600}, pair, 0, {1280, 200, 800, 600}},
        {"across both, mostly left", {800, 200, 800, 600}, pair, 1, {480, 200, 800, 600}},
        {"beyond both goes to the primary", {4000, 2000, 800, 600}, pair, 1,
         {2400, 480, 800, 600}},
        {"beyond both, the left primary", {-5000, 2000, 800, 600}, pair, 0, {0, 424, 800, 600}},
        {"larger than any monitor", {-100, -100, 4000, 3000}, pair, 1, {1280, 32, 1920, 1048}},
        {"primary out of range, no overlap", {5000, 0, 100, 100}, small, 3, {5000, 0, 100, 100}},
        {"no monitors", {5000, 0, 100, 100}, {}, 0, {5000, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        const Rect fitted = ScreenFit::Fitted(c.window, c.areas, c.primary);
        EXPECT_EQ(c.fitted, fitted) << c.name;
    }
}

}  // namespace
}  // namespace quillmark
