/*
 * Feeds DisplayButton sequences of pointer states, as the display would on successive updates, and
 * checks clicks, state flags and drawn pictures. A click depends on the change between two
 * updates, so the cases are whole sequences rather than single positions. The last test sets the
 * flags directly, because drawing depends only on them and not on the pointer.
 */
#include "display/DisplayButton.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillmark {
namespace {

// Button at (100, 200), 64 x 64: it is hit from x 100 to 164, y 200 to 264.
TEST(DisplayButtonTest, ClicksNeedPressAndReleaseOverTheButton) {
    // x 50 is left of the button, which starts at 100, and y 220 lies within its height, so only x
    // decides between over and outside.
    const PointerState over{120, 220, false};
    const PointerState overDown{120, 220, true};
    const PointerState outside{50, 220, false};
    const PointerState outsideDown{50, 220, true};
    struct Case {
        const char* name;
        std::vector<PointerState> updates;
        int clicks;
    } cases[] = {
        {"press and release over it", {over, overDown, over}, 1},
        {"press from the first update", {overDown, over}, 1},
        {"release on the far corner pixel", {over, {164, 264, true}, {164, 264, false}}, 1},
        {"release one pixel past the corner", {over, overDown, {165, 220, false}}, 0},
        {"press outside, slide on, release", {outside, outsideDown, overDown, over}, 0},
        {"press, leave, come back, release", {over, overDown, outsideDown, overDown, over}, 0},
        {"holding the button does not click", {over, overDown, overDown, overDown}, 0},
        {"two clicks", {over, overDown, over, overDown, over}, 2},
    };
    for (const Case& c : cases) {
        // A new button for each case, because pressed and lastMouseState carry over from one
        // update to the next. The remembered state starts with the primary button up, which is why
        // a press in the very first update counts.
        DisplayButton button(100, 200, 64, 64);
        int clicks = 0;
        for (const PointerState& state : c.updates) {
            // Clicks are summed over the whole sequence, so one reported twice or at the wrong
            // update as an extra would show in the total.
            clicks += button.UpdateMouse(state) ? 1 : 0;
        }
        EXPECT_EQ(c.clicks, clicks) << c.name;
    }
}

TEST(DisplayButtonTest, PressMadeWhileHiddenDoesNotClickOnceShown) {
    // The controls appear while the primary button is held (pressed in the
    // top middle, dragged down): releasing over the button is no click.
    DisplayButton button(0, 0, 64, 64);
    // While hidden, the button still records that the primary button went down, and that record is
    // what the checks after showing it rely on.
    button.visible = false;
    EXPECT_FALSE(button.UpdateMouse({10, 10, false}));
    EXPECT_FALSE(button.UpdateMouse({10, 10, true}));
    EXPECT_FALSE(button.hovered);
    EXPECT_FALSE(button.pressed);
    button.visible = true;
    // The primary button was already down in the last update, so this is no new press and pressed
    // stays false.
    EXPECT_FALSE(button.UpdateMouse({10, 10, true}));
    // The release finds pressed still false and so makes no click, though the pointer is over the
    // button and hovered is true.
    EXPECT_FALSE(button.UpdateMouse({10, 10, false}));
    EXPECT_TRUE(button.hovered);
}

TEST(DisplayButtonTest, DrawsThePictureOfItsStateWithoutFallingBack) {
    DisplayButton button(5, 6, 24, 24);
    button.picture = "normal";
    button.pressedPicture = "pressed";
    button.colour = {1, 2, 3, 255};
    std::vector<RenderItem> items;

    // Four draws follow, with normal, hovered, pressed and hidden states. The hover picture is
    // left empty on purpose, to show that the normal one does not take its place.
    button.Draw(items);
    button.hovered = true;
    button.Draw(items);  // no hover picture: nothing
    // hovered is still true here, so this also checks that pressed comes before it.
    button.pressed = true;
    button.Draw(items);
    button.visible = false;
    button.Draw(items);

    // Only the normal and the pressed draw add an item. The assertion stops the test on any other
    // count, before the items are indexed.
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ("normal", items[0].picture);
    EXPECT_EQ("pressed", items[1].picture);
    EXPECT_EQ(RenderItem::Kind::Picture, items[1].kind);
    EXPECT_EQ(5, items[1].x);
    EXPECT_EQ(6, items[1].y);
    EXPECT_EQ(24, items[1].width);
    EXPECT_EQ(24, items[1].height);
    EXPECT_EQ((ActivityColour{1, 2, 3, 255}), items[1].colour);
}

}  // namespace
}  // namespace quillmark
