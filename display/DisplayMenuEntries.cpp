#include "display/DisplayMenuEntries.h"

#include "display/DisplaySession.h"

namespace quillmark {

namespace {

using Kind = DisplayMenuEntry::Kind;

DisplayMenuEntry Separator() { return {0, "", Kind::Separator, false, ""}; }

DisplayMenuEntry Item(int id, const std::string& label, const std::string& accelerator = "") {
    return {id, label, Kind::Normal, false, accelerator};
}

DisplayMenuEntry Check(int id, const std::string& label, bool checked,
                       const std::string& accelerator = "") {
    return {id, label, Kind::Check, checked, accelerator};
}

}  // namespace

std::vector<DisplayMenuEntry> DisplayMenuEntries(const DisplayMenuOptions& options,
                                                 bool sessionActive,
                                                 const DisplaySession& session) {
    std::vector<DisplayMenuEntry> entries = {
        Check(kMenuFullscreen, "Fullscreen", options.fullscreen, "F11"),
        Check(kMenuAlwaysOnTop, "Always On Top", options.alwaysOnTop),
        Check(kMenuShowBorder, "Show Window Border", options.showBorder),
        Separator(),
        Item(kMenuCustomizeFont, "&Customize Activity Font..."),
        Check(kMenuPauseBetweenActivities, "&Pause Session Between Activities",
              options.pauseBetweenActivities),
    };
    if (!sessionActive) {
        return entries;
    }
    entries.push_back(Separator());
    if (!session.canMarkCompleted) {
        entries.push_back(session.paused ? Item(kMenuUnpauseSession, "Un&pause Session", "Space")
                                         : Item(kMenuPauseSession, "&Pause Session", "Space"));
        entries.push_back(Separator());
    }
    if (session.currentIndex != 0) {
        entries.push_back(Item(kMenuPreviousActivity, "P&revious Activity", "Left"));
    }
    if (!session.canMarkCompleted) {
        entries.push_back(Item(kMenuRestartActivity, "&Restart Activity", "R"));
    } else {
        entries.push_back(Item(kMenuMarkCompleted, "&Mark Activity Completed", "Enter"));
    }
    const bool hasNext = session.currentIndex + 1 < session.activityCount;
    entries.push_back(
        Item(kMenuNextActivity, hasNext ? "&Next Activity" : "&Finish Session", "Right"));
    entries.push_back(Separator());
    entries.push_back(Item(kMenuStopSession, "&Stop Session"));
    return entries;
}

}  // namespace quillmark
