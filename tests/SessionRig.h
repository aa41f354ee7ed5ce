#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Activity.h"
#include "session/SessionManager.h"
#include "session/SessionObserver.h"
#include "tests/FakeClock.h"
#include "tests/FakeTicker.h"
#include "tests/FakeWallClock.h"
#include "tests/RecordingSessionCommands.h"

namespace quillmark::testing {

// A real SessionManager on fake clocks and a fake ticker, wired to recording
// session commands the way the application wires them: status updates go to
// `onStatus` (the display, in window tests), the end of the run list stops
// the session.
class SessionRig : public SessionObserver {
public:
    SessionRig() : session(clock, wallClock, ticker, *this), commands(session) {}

    void UpdateSessionStatus(const std::string& name, const std::string& statusText,
                             bool canMarkCompleted) override {
        if (onStatus) {
            onStatus(name, statusText, canMarkCompleted);
        }
    }
    void OnActivityCompleted(const std::shared_ptr<Activity>&) override {}
    void StopSession() override { commands.StopSession(); }
    void SaveSessionData() override {}
    void SaveSessionProgress() override {}

    void Start(const std::vector<std::shared_ptr<Activity>>& activities) {
        commands.StartSession("Morning", activities);
        commands.Take();
    }

    // Lets `seconds` pass and delivers the ticks the real timer would.
    void Run(int seconds) {
        for (int i = 0; i < seconds * 2; ++i) {
            clock.Advance(SessionManager::kTickMilliseconds);
            ticker.Fire();
        }
    }

    static std::shared_ptr<Activity> Timer(const std::string& name, int seconds,
                                           ActivityColour foreground = {250, 250, 250, 255},
                                           ActivityColour background = {20, 60, 120, 255}) {
        auto activity = std::make_shared<Activity>(ActivityType::Timer, name, "LIST");
        activity->SetDuration(seconds);
        activity->SetForegroundColour(foreground);
        activity->SetBackgroundColour(background);
        return activity;
    }
    static std::shared_ptr<Activity> Reminder(const std::string& name) {
        auto activity = std::make_shared<Activity>(ActivityType::Reminder, name, "LIST");
        activity->SetForegroundColour({10, 10, 10, 255});
        activity->SetBackgroundColour({200, 220, 90, 255});
        return activity;
    }

    FakeClock clock;
    FakeWallClock wallClock;
    FakeTicker ticker;
    SessionManager session;
    RecordingSessionCommands commands;
    std::function<void(const std::string&, const std::string&, bool)> onStatus;
};

}  // namespace quillmark::testing
