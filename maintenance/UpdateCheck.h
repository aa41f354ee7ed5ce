#pragma once

#include <wx/event.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "maintenance/UpdateSource.h"

namespace quillmark {

// The check for a newer release, once per start, off the GUI thread: the
// request runs on a worker thread and its answer comes back as an event, so
// start-up never waits for the network. Every failure is silent. Dropping
// the check cancels a request still running and waits for its thread.
class UpdateCheck : public wxEvtHandler {
public:
    // Runs on the GUI thread when a newer release exists (the application
    // shows the upgrade dialog over the main frame).
    using NewerReleaseHandler = std::function<void()>;

    UpdateCheck(UpdateSource source, NewerReleaseHandler onNewer);
    ~UpdateCheck() override;
    UpdateCheck(const UpdateCheck&) = delete;
    UpdateCheck& operator=(const UpdateCheck&) = delete;

    // Starts the request unless the user turned checking off or the build
    // has no web server; returns at once.
    void RunStartupUpdateCheck(bool checkUpdates);
    bool IsRunning() const { return running_; }
    // Ends a request still waiting and waits for its thread; what it found
    // is never announced, and no request starts from now on. The exit's
    // first step; dropping the check does the same.
    void Cancel();

private:
    UpdateSource source_;
    NewerReleaseHandler onNewer_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> running_{false};
    std::thread worker_;
};

}  // namespace quillmark
