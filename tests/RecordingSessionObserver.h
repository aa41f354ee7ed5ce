#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Activity.h"
#include "session/SessionObserver.h"

namespace quillmark::testing {

// Records every notification as one line of text, e.g.
// "status Stretch 00:00:03 0", "ending Stretch 10", "completed Stretch",
// "stop", "save", "progress".
class RecordingSessionObserver : public SessionObserver {
public:
    void UpdateSessionStatus(const std::string& name, const std::string& statusText,
                             bool canMarkCompleted) override {
        events.push_back("status " + name + " " + statusText + " " +
                         (canMarkCompleted ? "1" : "0"));
    }
    void OnActivityEnding(const std::shared_ptr<Activity>& activity, int secondsLeft) override {
        events.push_back("ending " + activity->GetName() + " " + std::to_string(secondsLeft));
    }
    void OnActivityCompleted(const std::shared_ptr<Activity>& activity) override {
        events.push_back("completed " + (activity ? activity->GetName() : std::string("null")));
    }
    void StopSession() override {
        events.push_back("stop");
        if (onStopSession) {
            onStopSession();
        }
    }
    void SaveSessionData() override { events.push_back("save"); }
    void SaveSessionProgress() override { events.push_back("progress"); }

    // Takes the events so far, leaving none.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }

    std::vector<std::string> events;
    std::function<void()> onStopSession;  // the application stops the manager here
};

}  // namespace quillmark::testing
