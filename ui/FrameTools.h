#pragma once

namespace quillmark {

// The main frame's command states, as the windows beside it see them.
// Abstract so those windows are tested without a main frame.
class FrameTools {
public:
    virtual ~FrameTools() = default;
    // Brings every menu item and tool button in line with the program's state.
    virtual void UpdateTools() = 0;
};

}  // namespace quillmark
