#pragma once

#include <string>

namespace quillmark {

// The kinds of thing an assistive technology is told a window or a part of
// one is; the toolkit side maps them to its own roles.
enum class AccessibleRole { Frame, Panel, List, ListItem, ToolBar, PushButton, Label };

// One part of a custom-drawn or generic window as an assistive technology
// reads it: a row of a list, a tool of a tool bar, a picture button or a
// line of text. Plain values, built when asked for.
struct AccessibleItem {
    AccessibleRole role = AccessibleRole::Label;
    std::string name;
    std::string description;
    bool enabled = true;
    bool selectable = false;
    bool selected = false;
    bool focusable = false;
    bool focused = false;
    // Whether it can be pressed, as a button is.
    bool pressable = false;
    // A polite live region: a line whose text is pushed to the assistive
    // technology (WidgetAccessible::Speak), which says each new text once.
    bool live = false;
};

}  // namespace quillmark
