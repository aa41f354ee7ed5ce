#pragma once

#include <memory>
#include <string>

namespace quillmark {

class Activity;

// What a running session reports to the application. The application object
// implements it: it forwards status to the windows, plays sounds and stores
// the results. Calls may re-enter the manager (StopSession calls Stop).
class SessionObserver {
public:
    virtual ~SessionObserver() = default;

    // The current activity's name, its remaining time text, and whether it can
    // be marked completed, read at the moment of the call.
    virtual void UpdateSessionStatus(const std::string& name, const std::string& statusText,
                                     bool canMarkCompleted) = 0;
    // The running timer has `secondsLeft` left, the time the user chose to
    // be warned before its end (SessionManager::SetEndWarning).
    virtual void OnActivityEnding(const std::shared_ptr<Activity>& activity, int secondsLeft) {
        (void)activity;
        (void)secondsLeft;
    }
    // An activity ran out or was marked completed.
    virtual void OnActivityCompleted(const std::shared_ptr<Activity>& activity) = 0;
    // The last activity of the run list completed; the session should stop.
    virtual void StopSession() = 0;
    // The session stopped with records to store (see SessionManager::GetMetrics).
    virtual void SaveSessionData() = 0;
    // A visit ended and the session goes on (in the next activity, or paused
    // before it): the records so far can be stored, in place of what an
    // earlier call stored of the same session, so that a session the program
    // does not live to stop keeps its finished visits. SaveSessionData still
    // follows when the session stops.
    virtual void SaveSessionProgress() = 0;
};

}  // namespace quillmark
