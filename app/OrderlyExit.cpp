#include "app/OrderlyExit.h"

#include <glib-unix.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/DisplayLoss.h"
#include "app/ExitNotices.h"
#include "app/ProgramWindows.h"
#include "maintenance/UpdateCheck.h"
#include "session/SessionController.h"
#include "store/ListStore.h"
#include "store/Settings.h"
#include "toolkit/Messages.h"
#include "toolkit/ModalDialogRegistry.h"
#include "util/SaveFailures.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// How often the exit looks whether the dialogs' loops have returned.
constexpr int kUnwindPollMilliseconds = 20;
// How long a loop that no Cancel ends may hold the exit back: everything is
// stored by then, and the process ends without the windows.
constexpr gint64 kUnwindLimitMicroseconds = 10 * G_USEC_PER_SEC;

constexpr const char* kErrorCaption = TrLater("Application Error");

// The exit that the loss of the display ends through: one per process, as
// the handler is.
OrderlyExit* displayWatcher = nullptr;

}  // namespace

OrderlyExit::OrderlyExit(wxAppConsole& app, ModalDialogRegistry& dialogs, Messages& messages,
                         ExitNotices& notices, Parts parts)
    : app_(app), dialogs_(dialogs), messages_(messages), notices_(notices), parts_(parts) {}

OrderlyExit::~OrderlyExit() {
    if (displayWatcher == this) {
        displayWatcher = nullptr;
    }
}

void OrderlyExit::WatchSignals() {
    // Runs on the main loop (GLib turns the signal into a source), never
    // inside the signal handler itself.
    const GSourceFunc onSignal = [](gpointer data) -> gboolean {
        auto* exit = static_cast<OrderlyExit*>(data);
        exit->app_.CallAfter([exit] { exit->Run(Request::Asked); });
        return G_SOURCE_CONTINUE;
    };
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        g_unix_signal_add(signal, onSignal, this);
    }
}

void OrderlyExit::WatchDisplay() {
    displayWatcher = this;
    DisplayLoss::Watch([](const char* displayName) {
        if (displayWatcher != nullptr) {
            displayWatcher->EndWithoutDisplay(displayName);
        }
    });
}

void OrderlyExit::Run(Request request) {
    if (underway_) {
        if (request == Request::Asked) {
            dialogs_.CloseAll();  // the box of a chosen exit, if it is up
        }
        return;
    }
    underway_ = true;
    parts_.updateCheck.Cancel();  // a request still waiting
    // The stores tell of their failures through the messages: held, so that
    // no box waits for an answer before the windows are gone.
    messages_.HoldErrors();
    StoreAll(true);
    parts_.sessions.SetWindowsCreated(false);
    parts_.windows.HideAll();  // a hidden window may flush its placement
    const SaveFailures failures(messages_.TakeHeldErrors());
    storedEverything_ = failures.Empty();
    for (const std::string& line : failures.Lines()) {
        notices_.PrintLine(line);
    }
    if (!failures.Empty()) {
        if (request == Request::Chosen) {
            messages_.ShowError(Tr(kErrorCaption), failures.BoxMessage(), failures.BoxDetail());
        } else {
            notices_.Notify(SaveFailures::Summary(), failures.Listing());
        }
    }
    // The windows go only once every dialog's nested loop has returned: a
    // dialog on a caller's stack must not be deleted with its parent frame
    // while that caller still runs.
    dialogs_.CloseAll();
    Finish();
}

void OrderlyExit::StoreAll(bool windows) {
    SessionController& sessions = parts_.sessions;
    sessions.StopForExit();
    if (!sessions.RetryUnsavedSessions()) {
        messages_.ShowError(Tr(kErrorCaption), Tr("Unable to save session data."),
                            sessions.GetStoreErrorDetail());
    }
    if (windows) {
        parts_.windows.FlushGeometry();
    }
    SaveSettings();
    parts_.listStore.Save();
}

void OrderlyExit::EndWithoutDisplay(const char* displayName) {
    // Nothing that reaches a window: the session tells the windows nothing
    // more, and every error is held rather than shown.
    parts_.sessions.SetWindowsCreated(false);
    messages_.HoldErrors();
    StoreAll(false);
    const SaveFailures failures(messages_.TakeHeldErrors());
    if (failures.Empty()) {
        // TRANSLATORS: on stderr when the X server went away; %s is its display, as in ":0".
        notices_.PrintLine(FormatText(Tr("Quillmark lost its connection to the display %s: the "
                                         "running session and the settings are stored."),
                                      displayName));
    } else {
        // TRANSLATORS: on stderr when the X server went away; %s is its display, as in ":0".
        notices_.PrintLine(
            FormatText(Tr("Quillmark lost its connection to the display %s."), displayName));
        for (const std::string& line : failures.Lines()) {
            notices_.PrintLine(line);
        }
    }
    std::fflush(nullptr);
    // No exit handler or destructor may run: they would speak to the display.
    _exit(EXIT_FAILURE);
}

void OrderlyExit::Finish() {
    const wxEventLoopBase* active = wxEventLoopBase::GetActive();
    if (dialogs_.HasModalDialog() || ModalDialogRegistry::InNestedLoop() ||
        (active != nullptr && active != app_.GetMainLoop())) {
        const gint64 now = g_get_monotonic_time();
        if (unwindStarted_ == 0) {
            unwindStarted_ = now;
        } else if (now - unwindStarted_ > kUnwindLimitMicroseconds) {
            EndWithoutUnwinding();
        }
        if (!unwindTimer_) {
            unwindTimer_ = std::make_unique<wxTimer>();
            unwindTimer_->Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
                dialogs_.CloseAll();  // ends what an unregistered dialog held back
                Finish();
            });
        }
        unwindTimer_->StartOnce(kUnwindPollMilliseconds);
        return;
    }
    parts_.windows.DestroyAll();
    app_.ExitMainLoop();
}

void OrderlyExit::EndWithoutUnwinding() {
    // TRANSLATORS: on stderr when a window held the exit back for seconds;
    // what the exit stores is stored by then.
    notices_.PrintLine(Tr("Quillmark ended without waiting longer for a window to close."));
    std::fflush(nullptr);
    // The windows are on the stack of the loop that would not return:
    // nothing may destroy them.
    _exit(storedEverything_ ? EXIT_SUCCESS : EXIT_FAILURE);
}

void OrderlyExit::SaveSettings() {
    Settings& settings = parts_.settings;
    if (!settings.Save()) {
        messages_.ShowError(Tr(kErrorCaption), Tr("Unable to save application settings."),
                            settings.GetLastErrorDetail());
    }
}

}  // namespace quillmark
