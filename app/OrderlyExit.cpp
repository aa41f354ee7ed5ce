#include "app/OrderlyExit.h"

#include <glib-unix.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <csignal>

#include "app/ProgramWindows.h"
#include "app/SessionController.h"
#include "maintenance/UpdateCheck.h"
#include "store/ListStore.h"
#include "store/Settings.h"
#include "util/Messages.h"
#include "util/ModalDialogRegistry.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// How often the exit looks whether the dialogs' loops have returned.
constexpr int kUnwindPollMilliseconds = 20;

}  // namespace

OrderlyExit::OrderlyExit(wxAppConsole& app, ModalDialogRegistry& dialogs, Messages& messages,
                         Parts parts)
    : app_(app), dialogs_(dialogs), messages_(messages), parts_(parts) {}

OrderlyExit::~OrderlyExit() = default;

void OrderlyExit::WatchSignals() {
    // Runs on the main loop (GLib turns the signal into a source), never
    // inside the signal handler itself.
    const GSourceFunc onSignal = [](gpointer data) -> gboolean {
        auto* exit = static_cast<OrderlyExit*>(data);
        exit->app_.CallAfter([exit] { exit->Run(); });
        return G_SOURCE_CONTINUE;
    };
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        g_unix_signal_add(signal, onSignal, this);
    }
}

void OrderlyExit::Run() {
    if (underway_) {
        return;
    }
    underway_ = true;
    parts_.updateCheck.reset();  // cancels a request still waiting
    SessionController* sessions = parts_.sessions.get();
    ProgramWindows* windows = parts_.windows.get();
    if (sessions != nullptr) {
        sessions->StopForExit();
        sessions->RetryUnsavedSessions();
    }
    if (windows != nullptr) {
        windows->FlushGeometry();
    }
    if (parts_.settings) {
        SaveSettings();
    }
    if (parts_.listStore) {
        parts_.listStore->Save();
    }
    if (sessions != nullptr) {
        sessions->SetWindowsCreated(false);
    }
    if (windows != nullptr) {
        windows->HideAll();
    }
    // The windows go only once every dialog's nested loop has returned: a
    // dialog on a caller's stack must not be deleted with its parent frame
    // while that caller still runs.
    dialogs_.CloseAll();
    Finish();
}

void OrderlyExit::Finish() {
    const wxEventLoopBase* active = wxEventLoopBase::GetActive();
    if (dialogs_.HasModalDialog() || (active != nullptr && active != app_.GetMainLoop())) {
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
    if (parts_.windows) {
        parts_.windows->DestroyAll();
    }
    app_.ExitMainLoop();
}

void OrderlyExit::ReleaseTimer() { unwindTimer_.reset(); }

void OrderlyExit::SaveSettings() {
    Settings& settings = *parts_.settings;
    if (!settings.Save()) {
        messages_.ShowError(Tr("Application Error"), Tr("Unable to save application settings."),
                            settings.GetLastErrorDetail());
    }
}

}  // namespace quillmark
