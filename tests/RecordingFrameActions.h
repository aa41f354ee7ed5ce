#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/FrameActions.h"

namespace quillmark::testing {

// The frame's actions, recorded: the Quick Timers it started, the exits it
// asked for and the other windows it asked to show, by name ("backup",
// "about", "statistics", "sounds", "show viewer", "hide viewer"), and starting at
// login as a flag.
class RecordingFrameActions : public FrameActions {
public:
    void StartQuickTimer(const std::shared_ptr<Activity>& activity) override {
        quickTimers.push_back(activity);
    }
    void ExitProgram() override { ++exits; }
    void ShowBackup() override { windows.emplace_back("backup"); }
    void ShowAbout() override { windows.emplace_back("about"); }
    void ShowStatistics() override { windows.emplace_back("statistics"); }
    void ShowSounds() override { windows.emplace_back("sounds"); }
    void ShowSessionViewer(bool show) override {
        windows.emplace_back(show ? "show viewer" : "hide viewer");
    }

    bool StartsAtLogin() const override { return startsAtLogin; }
    void SetStartAtLogin(bool start) override { startsAtLogin = start; }
    std::string AwayUnavailableReason() const override { return awayUnavailable; }
    std::string IdleUnavailableReason() const override { return idleUnavailable; }
    void WatchIdle(int minutes) override { idleWatches.push_back(minutes); }
    void SetEndWarning(int seconds) override { endWarnings.push_back(seconds); }

    std::vector<std::shared_ptr<Activity>> quickTimers;
    bool startsAtLogin = false;
    std::string awayUnavailable;
    std::string idleUnavailable;
    std::vector<int> idleWatches;
    int exits = 0;
    std::vector<std::string> windows;
    std::vector<int> endWarnings;
};

}  // namespace quillmark::testing
