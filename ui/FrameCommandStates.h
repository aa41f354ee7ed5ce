#pragma once

namespace quillmark {

// Which of the main frame's list and activity commands are open, from the
// session's state and the panel's selection. The tool bar and the menu bar
// differ in one point: the add-activity tools need only a list, the menu
// items also a selected row.
struct FrameCommandStates {
    bool addList = false;           // tool and menu
    bool listCommands = false;      // edit, remove, duplicate list; add tools
    bool activityCommands = false;  // edit, duplicate, remove activity; add items
    bool moveUp = false;
    bool moveDown = false;
    bool sessionTools = false;   // Quick Timer, Session Results
    bool displayWindow = false;  // the display item

    // `list` and `row` are -1 when nothing is selected; `count` is the
    // selected list's number of activities.
    static FrameCommandStates Compute(bool running, int list, int row, int count);
};

}  // namespace quillmark
