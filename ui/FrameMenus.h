#pragma once

#include <memory>

class wxAuiManager;
class wxAuiToolBar;
class wxFrame;

namespace quillmark {

struct FrameCommandStates;
class ToolBarAccessible;

// The main frame's menu bar, tool bar and command keys: every item with its
// label, mnemonic, key, picture and place, built once on the frame, and the
// items' enabled and checked states brought in line with the commands'. The
// items carry the ids of WndFrame::Id; running a command is the frame's.
class FrameMenus {
public:
    // Which check items show a tick.
    struct Checks {
        bool sessionResults = false;
        bool displayWindow = false;
        bool pauseBetween = false;
        bool soundEffects = false;
        bool checkUpdates = false;
        bool pauseWhenLocked = false;
        bool resumeWhenBack = false;
        bool showDurations = false;
        int pauseWhenIdleMinutes = 0;
        int endWarningSeconds = 0;
        bool compactHistory = false;
    };

    // Builds the menu bar and the key table on `frame` and docks the tool
    // bar at its top through `aui`. The frame and the manager must outlive
    // this object; the frame owns the bars.
    FrameMenus(wxFrame& frame, wxAuiManager& aui);
    ~FrameMenus();

    FrameMenus(const FrameMenus&) = delete;
    FrameMenus& operator=(const FrameMenus&) = delete;

    // Enables the tools and the menu items by `states` and ticks the check
    // items by `checks`. The login item's tick is the frame's: it reads a
    // file, so only as the menu opens.
    void Update(const FrameCommandStates& states, const Checks& checks);

    // Called as the frame is about to be shown for the first time: keeps the
    // menu bar out of the frame's layouts until the frame is mapped.
    void HoldMenuBarUntilMapped();

    // Whether the command `id` (a menu item's, a tool's or a key's) is open
    // by `states`: 1 or 0; -1 for a command that is always open.
    static int CommandOpen(const FrameCommandStates& states, int id);

private:
    void BuildMenuBar();
    void BuildToolBar(wxAuiManager& aui);
    void BindKeys();

    wxFrame& frame_;
    wxAuiToolBar* toolbar_ = nullptr;
    std::unique_ptr<ToolBarAccessible> toolbarAccessible_;
};

}  // namespace quillmark
