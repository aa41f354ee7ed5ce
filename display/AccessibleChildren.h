#pragma once

#include "display/AccessibleItem.h"

namespace quillmark {

// The parts a window shows that have no widget of their own, as an
// assistive technology reads them. Abstract so that the toolkit side that
// publishes them knows nothing of lists, tool bars or the display.
class AccessibleChildren {
public:
    virtual ~AccessibleChildren() = default;
    virtual int ChildCount() const = 0;
    // `index` is below ChildCount(); read afresh at every request.
    virtual AccessibleItem Child(int index) const = 0;
    // The child that has the keyboard focus, or -1.
    virtual int FocusedChild() const { return -1; }
    // Presses a pressable child, as a click on it would. Runs from the
    // event loop, never inside the request of the assistive technology.
    virtual void Press(int /*index*/) {}
};

}  // namespace quillmark
