#pragma once

#include <string>
#include <vector>

#include "display/RenderItem.h"
#include "model/ActivityColour.h"

namespace quillmark {

// The pointer as one button sees it: client position and whether the primary
// button is held down by a press the display itself received.
struct PointerState {
    int x = -1;
    int y = -1;
    bool primaryDown = false;
};

// A picture button on the display surface: its rectangle, hover and press
// tracking, and the picture it shows in each state.
class DisplayButton {
public:
    DisplayButton(int x, int y, int width, int height) : x(x), y(y), width(width), height(height) {}

    // Hit test and press tracking. True exactly when this update completes a
    // click: the primary button went down over the button and comes up over
    // it. The far edges count, so the hit area is one pixel wider and taller
    // than the picture. Pressing elsewhere and sliding on does not press it;
    // leaving it while held cancels the press. An invisible or disabled
    // button is neither hovered nor pressed.
    bool UpdateMouse(const PointerState& state);

    // Whether the point is on the button, far edges included.
    bool Contains(int pointX, int pointY) const {
        return x <= pointX && pointX <= x + width && y <= pointY && pointY <= y + height;
    }

    // Appends the picture of the current state (pressed, else hovered, else
    // normal), if that state has one.
    void Draw(std::vector<RenderItem>& items) const;

    // Makes the picture named `name` that of all three states.
    void SetPicture(const std::string& name);

    bool hovered = false;
    bool pressed = false;
    ActivityColour colour;  // tint of the picture
    // The pictures of each state, by name (see RenderItem); empty for none.
    std::string picture;
    std::string hoverPicture;
    std::string pressedPicture;
    PointerState lastMouseState;
    int x;
    int y;
    int width;
    int height;
    bool visible = true;
    // A disabled button is drawn (greyed by its tint) but never reacts.
    bool enabled = true;
};

}  // namespace quillmark
