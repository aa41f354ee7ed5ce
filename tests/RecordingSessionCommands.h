/*
 * Drives a SessionManager through the SessionCommands interface while logging what was asked for.
 * A command appends its text to `calls` before it looks at the session, so a request that a guard
 * then ignores still shows in the log. Stopping, pausing, moving and completing first ask
 * Running(); starting, adding a minute and the two option setters reach the manager without that
 * check. The log grows until Take() empties it.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "session/SessionCommands.h"
#include "session/SessionManager.h"

namespace quillmark::testing {

// Session commands as the application runs them, minus sounds and windows,
// over a real SessionManager; records each call by name ("TogglePause",
// "ShowDisplay 1", ...) so a test checks what a window asked for and what it
// did to the session.
class RecordingSessionCommands : public SessionCommands {
public:
    // Holds a reference only, so the manager must outlive this object.
    explicit RecordingSessionCommands(SessionManager& session) : session_(session) {}

    void StartSession(const std::string& listName,
                      const std::vector<std::shared_ptr<Activity>>& activities) override {
        calls.push_back("StartSession " + listName);
        session_.Setup(listName, activities, false, true);
        // Without activities there is no index 0 to move to; Activate() runs either way, after the
        // move.
        if (session_.GetActivityCount() > 0) {
            session_.MoveToActivity(0);
        }
        session_.Activate();
    }
    void StopSession() override {
        calls.push_back("StopSession");
        // SessionRig forwards the observer's StopSession() here, so this entry need not come from
        // a window.
        if (Running()) {
            session_.Stop();
        }
    }
    void TogglePause() override {
        calls.push_back("TogglePause");
        if (!Running()) {
            return;
        }
        if (session_.IsPaused()) {
            session_.Activate();
        } else {
            session_.Pause();
        }
    }
    void NextActivity() override {
        calls.push_back("NextActivity");
        if (!Running()) {
            return;
        }
        // With three activities, index 1 moves on to 2, while index 2 stops the session.
        if (session_.GetCurrentIndex() + 1 < session_.GetActivityCount()) {
            session_.MoveToActivity(session_.GetCurrentIndex() + 1);
        } else {
            session_.Stop();
        }
    }
    void PreviousActivity() override {
        calls.push_back("PreviousActivity");
        // At index 0 the session stays put, as there is no earlier activity.
        if (Running() && session_.GetCurrentIndex() != 0) {
            session_.MoveToActivity(session_.GetCurrentIndex() - 1);
        }
    }
    void RestartActivity() override {
        calls.push_back("RestartActivity");
        if (!Running()) {
            return;
        }
        // Moving to the current index restarts it. The move runs with the pause option off, and
        // the saved value is put back afterwards; going straight to the manager keeps both changes
        // out of `calls`.
        const bool pause = session_.GetPauseBetweenActivities();
        session_.SetPauseBetweenActivities(false);
        session_.MoveToActivity(session_.GetCurrentIndex());
        session_.SetPauseBetweenActivities(pause);
    }
    void MarkActivityCompleted() override {
        calls.push_back("MarkActivityCompleted");
        if (Running() && session_.CanMarkCompleted()) {
            session_.MarkCompleted();
        }
    }
    void AddMinute() override {
        calls.push_back("AddMinute");
        session_.AddMinute();
    }
    void ShowDisplay(bool show) override {
        calls.push_back(std::string("ShowDisplay ") + (show ? "1" : "0"));
        // Calling an empty std::function throws, so the hook is tested first and may stay unset.
        if (onShowDisplay) {
            onShowDisplay(show);
        }
    }
    void SetPauseBetweenActivities(bool pause) override {
        calls.push_back(std::string("SetPauseBetweenActivities ") + (pause ? "1" : "0"));
        session_.SetPauseBetweenActivities(pause);
    }
    void SetCountOvertime(bool count) override {
        calls.push_back(std::string("SetCountOvertime ") + (count ? "1" : "0"));
        session_.SetCountsOvertime(count);
    }
    void ChooseDisplayFont() override { calls.push_back("ChooseDisplayFont"); }
    void ShowSessionResults(const std::string& sessionGuid) override {
        calls.push_back("ShowSessionResults " + sessionGuid);
    }

    // Takes the calls so far, leaving none.
    std::vector<std::string> Take() {
        // The swap hands the entries over without copying them.
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
    std::function<void(bool)> onShowDisplay;

private:
    bool Running() const { return session_.IsRunning(); }

    SessionManager& session_;
};

}  // namespace quillmark::testing
