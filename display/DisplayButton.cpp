#include "display/DisplayButton.h"

namespace quillmark {

bool DisplayButton::UpdateMouse(const PointerState& state) {
    if (!visible || !enabled) {
        // Remember the button state all the same: a press made while hidden
        // or disabled must not count as a press once it can be pressed.
        hovered = false;
        pressed = false;
        lastMouseState = state;
        return false;
    }
    hovered = Contains(state.x, state.y);
    bool clicked = false;
    if (hovered) {
        if (pressed && !state.primaryDown) {
            pressed = false;
            clicked = true;
        }
        if (!pressed) {
            pressed = state.primaryDown && !lastMouseState.primaryDown;
        }
    } else {
        pressed = false;
    }
    lastMouseState = state;
    return clicked;
}

void DisplayButton::Draw(std::vector<RenderItem>& items) const {
    if (!visible) {
        return;
    }
    const std::string& shown = pressed ? pressedPicture : hovered ? hoverPicture : picture;
    if (!shown.empty()) {
        items.push_back(RenderItem::Picture(x, y, width, height, shown, colour));
    }
}

void DisplayButton::SetPicture(const std::string& name) {
    picture = name;
    hoverPicture = name;
    pressedPicture = name;
}

}  // namespace quillmark
