#pragma once

#include <memory>

class wxAppConsole;
class wxTimer;

namespace quillmark {

class ExitNotices;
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
// what is open ends as its Cancel does. What cannot be stored holds nothing
// up: it is told on stderr, a line each, and, unless the user chose the
// exit, in one desktop notification; an exit the user chose shows one box
// listing it all instead, and ends once it is answered.
//
// Made once every part it stops and stores exists; ended before them, once
// the main loop has ended and before the toolkit goes (it holds a timer).
class OrderlyExit {
public:
    // What the exit stops, stores and closes, in the order it takes them.
    struct Parts {
        UpdateCheck& updateCheck;
        SessionController& sessions;
        ProgramWindows& windows;
        Settings& settings;
        ListStore& listStore;
    };

    // Who asked for the exit: the desktop or a program (a signal, the
    // remote Quit, the end of the session), where nobody waits to answer a
    // box; or the user, through the frame's or the tray's Exit.
    enum class Request { Asked, Chosen };

    OrderlyExit(wxAppConsole& app, ModalDialogRegistry& dialogs, Messages& messages,
                ExitNotices& notices, Parts parts);
    ~OrderlyExit();
    OrderlyExit(const OrderlyExit&) = delete;
    OrderlyExit& operator=(const OrderlyExit&) = delete;

    // From now on SIGTERM, SIGINT and SIGHUP run the exit. GLib turns each
    // signal into a source of the main loop, so the exit never runs inside
    // a signal handler.
    void WatchSignals();
    // From now on, losing the connection to the X display (the server ended
    // or crashed) stores what the exit stores, the running session as at a
    // stop and the settings, without touching a window (none is left to
    // touch), prints one line, and ends the process with status 1. The
    // toolkit would end it at once otherwise.
    void WatchDisplay();

    // Stops a running session (storing it), saves settings and lists, hides
    // the windows, tells what could not be stored, ends every open dialog
    // and message box as its Cancel does, and, once their nested loops have
    // returned, destroys the windows and ends the main loop. Runs from
    // whichever loop is running. A second call does nothing, except that an
    // exit asked for while the box of a chosen one is up answers that box.
    void Run(Request request = Request::Asked);
    // True from the start of the exit on.
    bool IsUnderway() const { return underway_; }
    // False once the exit found something it could not store.
    bool StoredEverything() const { return storedEverything_; }

private:
    // The end of Run: destroys the windows and ends the main loop once the
    // main loop is the one running, else looks again shortly; after ten
    // seconds of looking, ends the process as it is.
    void Finish();
    [[noreturn]] void EndWithoutUnwinding();
    // The stores of the exit, their failures held in the messages: the
    // session, then (with `windows`) the placements still waiting, the
    // settings and the lists.
    void StoreAll(bool windows);
    void SaveSettings();
    // What WatchDisplay promises, once the display is gone.
    [[noreturn]] void EndWithoutDisplay(const char* displayName);

    wxAppConsole& app_;
    ModalDialogRegistry& dialogs_;
    Messages& messages_;
    ExitNotices& notices_;
    Parts parts_;
    bool underway_ = false;
    bool storedEverything_ = true;
    std::unique_ptr<wxTimer> unwindTimer_;
    long long unwindStarted_ = 0;  // monotonic microseconds; 0 until the exit waits
};

}  // namespace quillmark
