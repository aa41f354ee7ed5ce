#pragma once

namespace quillmark {

// Which of the main frame's commands are open, from the session's state and
// the list panel's selection: the one rule the menu bar, the tool bar, the
// frame's keys and the rows' context menu all ask. Commands it does not
// name (exit, about, the settings, the statistics) are always open.
struct FrameCommandStates {
    enum class Command {
        AddList,
        EditList,
        RemoveList,
        DuplicateList,
        AddTimer,  // after the selected row, or at the end without one
        AddReminder,
        EditActivity,
        DuplicateActivity,
        RemoveActivity,
        ConvertActivity,
        MoveUp,
        MoveDown,
        QuickTimer,
        Backup,
        SessionResults,
        DisplayWindow,
        ImportList,
        ExportList,
    };
    static constexpr int kCommandCount = static_cast<int>(Command::ExportList) + 1;

    // `running` is SessionManager::IsRunning, `launching` the
    // launcher open over the panel; `list` and `row` are -1 when nothing is
    // selected; `count` is the selected list's number of activities.
    static FrameCommandStates Compute(bool running, bool launching, int list, int row, int count);

    bool IsOpen(Command command) const;

    bool running = false;
    bool launching = false;
    bool listChosen = false;
    bool rowChosen = false;
    bool firstRow = false;
    bool lastRow = false;
};

}  // namespace quillmark
