#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quillmark {

class Activity;

// The commands through which every window drives a session: each adds to the
// session manager's step what the user hears and sees (sounds, showing and
// hiding windows, the results at the end). Abstract so windows take a
// reference and know nothing of the application object; tests hand them a
// recording fake over a real SessionManager. Commands that need an active
// session do nothing without one.
class SessionCommands {
public:
    virtual ~SessionCommands() = default;

    virtual void StartSession(const std::string& listName,
                              const std::vector<std::shared_ptr<Activity>>& activities) = 0;
    virtual void StopSession() = 0;
    virtual void TogglePause() = 0;
    virtual void NextActivity() = 0;
    // Nothing on the first activity.
    virtual void PreviousActivity() = 0;
    // The visit so far is recorded and the activity starts again from zero.
    virtual void RestartActivity() = 0;
    // Only while the current activity is a reminder not yet completed.
    virtual void MarkActivityCompleted() = 0;
    // Gives the current timer a minute more (in overtime, a minute from
    // now). Only while the current activity is a timer.
    virtual void AddMinute() = 0;
    virtual void ShowDisplay(bool show) = 0;
    virtual void SetPauseBetweenActivities(bool pause) = 0;
    // Whether the running session's list counts overtime: stored with the
    // list, and in effect at once. Nothing for a session of no stored list.
    virtual void SetCountOvertime(bool count) = 0;
    // Asks the user for the display's font face, stores it and passes it on.
    virtual void ChooseDisplayFont() = 0;
    virtual void ShowSessionResults(const std::string& sessionGuid) = 0;
};

}  // namespace quillmark
