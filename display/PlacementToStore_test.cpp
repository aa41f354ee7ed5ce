#include "display/PlacementToStore.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quillmark {

std::ostream& operator<<(std::ostream& out, const ScreenFit::Rect& r);

namespace {

using Rect = PlacementToStore::Rect;

TEST(PlacementToStoreTest, KeepsWhatTheDesktopCannotTell) {
    // Stored on a large screen; given fitted onto a 1024x600 one.
    const Rect stored{1400, 100, 500, 900};
    const Rect fitted{524, 0, 500, 560};
    const Rect asStored = stored;
    const struct Case {
        const char* name;
        bool tellsPositions;
        Rect given;
        Rect now;
        Rect expected;
    } cases[] = {
        // X11: where the window stands is the user's.
        {"X11, as given", true, asStored, asStored, stored},
        {"X11, as fitted", true, fitted, fitted, stored},
        {"X11, moved", true, asStored, {300, 200, 500, 900}, {300, 200, 500, 900}},
        {"X11, resized", true, asStored, {1400, 100, 640, 480}, {1400, 100, 640, 480}},
        {"X11, moved off the fitted place", true, fitted, {0, 0, 500, 560}, {0, 0, 500, 560}},
        // Wayland: the position read back is whatever the toolkit made up
        // (a frame's 26,23, a display's 0,0); the size is the user's.
        {"Wayland, as given, at a made-up corner", false, asStored, {26, 23, 500, 900}, stored},
        {"Wayland, as given, at 0,0", false, asStored, {0, 0, 500, 900}, stored},
        {"Wayland, resized", false, asStored, {26, 23, 640, 480}, {1400, 100, 640, 480}},
        {"Wayland, one side resized", false, asStored, {0, 0, 500, 700}, {1400, 100, 500, 700}},
        {"Wayland, as fitted", false, fitted, {0, 0, 500, 560}, stored},
        {"Wayland, resized from the fitted size", false, fitted, {0, 0, 400, 560},
         {1400, 100, 400, 560}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, PlacementToStore::Of(stored, c.given, c.now, c.tellsPositions))
            << c.name;
    }
}

}  // namespace
}  // namespace quillmark
