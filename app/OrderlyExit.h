#pragma once

#include <memory>

class wxAppConsole;
class wxTimer;

namespace quillmark {

class ListStore;
class Messages;
class ModalDialogRegistry;
class ProgramWindows;
class SessionController;
class Settings;
class UpdateCheck;

// Ends the program once and in order, whichever asks first: the frame's
// Exit, the remote Quit, the end of the desktop session, or SIGTERM, SIGINT
// and SIGHUP. Nothing is asked on the way: what runs is stopped and stored,
// what is open ends as its Cancel does.
//
// The parts are the application's own slots, read when the exit runs: one
// still empty (the start-up ended before it was made) is skipped.
class OrderlyExit {
public:
    struct Parts {
        std::unique_ptr<UpdateCheck>& updateCheck;
        std::unique_ptr<SessionController>& sessions;
        std::unique_ptr<ProgramWindows>& windows;
        std::unique_ptr<Settings>& settings;
        std::unique_ptr<ListStore>& listStore;
    };

    OrderlyExit(wxAppConsole& app, ModalDialogRegistry& dialogs, Messages& messages, Parts parts);
    ~OrderlyExit();
    OrderlyExit(const OrderlyExit&) = delete;
    OrderlyExit& operator=(const OrderlyExit&) = delete;

    // From now on SIGTERM, SIGINT and SIGHUP run the exit. GLib turns each
    // signal into a source of the main loop, so the exit never runs inside
    // a signal handler.
    void WatchSignals();

    // Stops a running session (storing it), saves settings and lists, hides
    // the windows, ends every open dialog and message box as its Cancel does,
    // and, once their nested loops have returned, destroys the windows and
    // ends the main loop. Runs from whichever loop is running; a second call
    // does nothing.
    void Run();
    // True from the start of the exit on.
    bool IsUnderway() const { return underway_; }

    // Once the main loop has ended, before the toolkit goes: drops the timer
    // the exit looked again with.
    void ReleaseTimer();

private:
    // The end of Run: destroys the windows and ends the main loop once the
    // main loop is the one running, else looks again shortly.
    void Finish();
    void SaveSettings();

    wxAppConsole& app_;
    ModalDialogRegistry& dialogs_;
    Messages& messages_;
    Parts parts_;
    bool underway_ = false;
    std::unique_ptr<wxTimer> unwindTimer_;
};

}  // namespace quillmark
