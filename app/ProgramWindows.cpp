/*
 * Makes, shows, hides and destroys the program's windows for the session engine and for the exit.
 * The frame comes first, and the display and the viewer are then made together as its children, so
 * nearly every method starts by testing a pointer that is null until its window exists. Requests
 * to show something while a modal dialog is open become flags in held_, which ShowHeldWindows
 * later replays through the same methods. The exit sets closing_ as it hides the windows, and from
 * then on no window is made and no held request is replayed.
 */
#include "app/ProgramWindows.h"

#include <cstdio>
#include <utility>

#include "display/WndDisplay.h"
#include "session/SessionController.h"
#include "store/Database.h"
#include "store/Settings.h"
#include "toolkit/Messages.h"
#include "toolkit/ModalDialogRegistry.h"
#include "toolkit/ToolkitText.h"
#include "ui/SystemTray.h"
#include "ui/WndFontFace.h"
#include "ui/WndMainList.h"
#include "ui/WndSessionViewer.h"
#include "ui/WndStatistics.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// Only marked for translation here, because a constexpr is fixed at compile time; ShowError and
// ShowErrorDetail look up the translated text with Tr at each use.
constexpr const char* kErrorCaption = TrLater("Application Error");

}  // namespace

ProgramWindows::ProgramWindows(Settings& settings, Database& database, const TaskListManager& lists,
                               ModalDialogRegistry& dialogs, Messages& messages, Clock& clock,
                               const WallClock& wallClock, StatusChanged statusChanged,
                               Notifier& notifier)
    : settings_(settings),
      database_(database),
      lists_(lists),
      dialogs_(dialogs),
      messages_(messages),
      clock_(clock),
      wallClock_(wallClock),
      statusChanged_(std::move(statusChanged)),
      notifier_(notifier),
      notices_(
          notifier,
          // The viewer is shown at the end of a session whose timers these
          // notices tell of.
          [this](const std::string&, const std::string& body) {
              // Makes nothing without a frame or once the exit has begun, hence the null test that
              // follows.
              CreateSessionWindows();
              if (sessionViewer_ != nullptr) {
                  sessionViewer_->ShowNotice(body);
              }
          },
          [](const std::string& line) {
              std::fprintf(stderr, "%s\n", line.c_str());
              std::fflush(stderr);
          }) {}

ProgramWindows::~ProgramWindows() = default;

// sessions_ is set before frame_, and the two stay paired: code that finds frame_ non-null uses
// sessions_ without testing it. The frame is a plain pointer because wxWidgets deletes it after
// Destroy.
WndFrame& ProgramWindows::CreateFrame(const std::string& title, const EditorContext& context,
                                      FrameActions& actions, SessionController& sessions) {
    sessions_ = &sessions;
    long style = wxDEFAULT_FRAME_STYLE | wxBORDER_SUNKEN;
    if (settings_.GetMainWindowMaximized()) {
        style |= wxMAXIMIZE;
    }
    frame_ = new WndFrame(wxString::FromUTF8(title),
                          wxPoint(settings_.GetMainWindowPosX(), settings_.GetMainWindowPosY()),
                          wxSize(settings_.GetMainWindowSizeX(), settings_.GetMainWindowSizeY()),
                          style, context, actions);
    messages_.SetDefaultParent(frame_);
    frame_->SetNotifier(&notifier_);
    // Bound while the frame is still hidden, so that its first showing already reaches the session
    // engine.
    WatchCountdownWindow(*frame_);
    return *frame_;
}

// Safe to call before each use: display_ stands for both windows, since they are made in one go,
// and a second call returns at once. Callers must still test their pointer afterwards, because
// nothing is made before CreateFrame, after DestroyAll or once closing_ is set.
void ProgramWindows::CreateSessionWindows() {
    if (frame_ == nullptr || display_ != nullptr || closing_) {
        return;
    }
    display_ =
        new WndDisplay(frame_, _("Display Window"),
                       wxPoint(settings_.GetDisplayWindowPosX(), settings_.GetDisplayWindowPosY()),
                       wxSize(settings_.GetDisplayWindowSizeX(), settings_.GetDisplayWindowSizeY()),
                       sessions_->GetSessionManager(), *sessions_, settings_, clock_,
                       // The display's only failures are saves of the settings.
                       [this](const std::string& message) {
                           ShowErrorDetail(message, settings_.GetLastErrorDetail());
                       });
    display_->SetThemeFont(settings_.GetDisplayFont());
    // The zone and clock form are read only here, so SetTimeOfDay has to run before the display is
    // made; a later call would not reach an existing display.
    if (timeZone_ != nullptr) {
        display_->SetEndTimeClock(wallClock_, *timeZone_, clockForm_);
    }
    WatchCountdownWindow(*display_);
    // Made at a session's launch, the display has missed the first status.
    const SessionManager& session = sessions_->GetSessionManager();
    if (session.IsRunning()) {
        display_->UpdateStatus(session.GetCurrentActivityName(), session.GetCurrentStatusText(),
                               session.CanMarkCompleted());
    }

    sessionViewer_ = new WndSessionViewer(
        frame_, wxPoint(settings_.GetSessionWindowPosX(), settings_.GetSessionWindowPosY()),
        wxSize(settings_.GetSessionWindowSizeX(), settings_.GetSessionWindowSizeY()),
        WndSessionViewer::StyleFor(settings_.GetSessionWindowMaximized()), settings_, database_,
        messages_, *sessions_, *frame_);
    ReleaseDatabaseMemoryWhenHidden(*sessionViewer_);

    frame_->SetSessionWindows(sessionViewer_, display_);
    frame_->UpdateTools();
}

void ProgramWindows::ShowStatistics() {
    if (frame_ == nullptr || closing_) {
        return;
    }
    if (statistics_ == nullptr) {
        statistics_ =
            new WndStatistics(frame_, database_, lists_, wallClock_, &settings_, &messages_);
        ReleaseDatabaseMemoryWhenHidden(*statistics_);
    }
    statistics_->Show();
    if (statistics_->IsIconized()) {
        statistics_->Restore();
    }
    statistics_->Raise();
}

void ProgramWindows::FlushGeometry() {
    if (frame_ != nullptr) {
        frame_->FlushGeometry();
    }
    if (sessionViewer_ != nullptr) {
        sessionViewer_->FlushGeometry();
    }
    if (statistics_ != nullptr) {
        statistics_->FlushGeometry();
    }
}

// closing_ is set first, so that nothing set off by the hiding can make a window. The frame's show
// event may still report a countdown on screen while the display is up; hiding the display then
// sends another, and the session ends up with false.
void ProgramWindows::HideAll() {
    closing_ = true;
    if (frame_ != nullptr) {
        frame_->Hide();
        frame_->UpdateTools();
    }
    // Also drops a display that was held back, since show is false; the empty title leaves the
    // window's title alone.
    ShowDisplay(false, "");
    if (sessionViewer_ != nullptr) {
        sessionViewer_->Hide();
    }
    if (statistics_ != nullptr) {
        statistics_->Hide();
    }
}

// wxWidgets deletes a destroyed frame later, at idle time, so the pointers are cleared at once:
// calls arriving in between find null and return, and the show handlers no longer touch the
// session engine.
void ProgramWindows::DestroyAll() {
    if (frame_ != nullptr) {
        frame_->Destroy();  // with the display and the viewer, its children
        frame_ = nullptr;
        display_ = nullptr;
        sessionViewer_ = nullptr;
        statistics_ = nullptr;
    }
}

// The title is applied even when the showing is held back, which is why ShowHeldWindows can pass
// an empty one later. Each call overwrites the held flag: a show during a dialog sets it, and a
// hide that follows clears it, so nothing appears when the dialog closes.
void ProgramWindows::ShowDisplay(bool show, const std::string& title) {
    if (show) {
        CreateSessionWindows();
    }
    if (display_ == nullptr) {
        return;
    }
    if (!title.empty()) {
        display_->SetTitle(ToToolkitText(title));
    }
    held_.display = show && dialogs_.HasModalDialog();
    if (held_.display) {
        return;
    }
    display_->Show(show);
    if (show) {
        // Read at every showing, not once at creation, so a setting changed while the display was
        // hidden applies the next time it appears.
        display_->SetAlwaysOnTop(settings_.GetDisplayAlwaysOnTop());
        display_->SetShowBorder(!settings_.GetDisplayHideBorder());
        if (display_->IsIconized()) {
            display_->Restore();
        }
        display_->SetFullscreen(settings_.GetDisplayFullscreen());
    }
}

void ProgramWindows::ShowHeldWindows() {
    if (closing_ || frame_ == nullptr || dialogs_.HasModalDialog()) {
        return;  // a dialog opened meanwhile holds them on
    }
    // Copied and cleared before anything is shown, because the calls below may hold a window back
    // again; clearing afterwards would lose that new request.
    const HeldWindows held = held_;
    held_ = HeldWindows();
    // The session may have ended while the dialog was open, and a display without a session would
    // have nothing to count.
    if (held.display && sessions_->GetSessionManager().IsRunning()) {
        ShowDisplay(true, "");
    }
    if (held.frameForward) {
        BringFrameForward();
    }
    if (held.viewer) {
        ShowSessionViewer(true);
    }
    UpdateTools();
}

// Works out the state from both windows instead of the event's own flag: hiding the frame while
// the display is up must still give true. Skip lets the window's other show handlers run.
void ProgramWindows::WatchCountdownWindow(wxWindow& window) {
    window.Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (frame_ != nullptr) {  // and with it the session engine
            sessions_->GetSessionManager().SetCountdownShown(frame_->IsShown() ||
                                                             IsDisplayShown());
        }
    });
}

void ProgramWindows::ReleaseDatabaseMemoryWhenHidden(wxWindow& window) {
    window.Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown()) {
            database_.ReleaseMemory();
        }
    });
}

bool ProgramWindows::IsDisplayShown() const { return display_ != nullptr && display_->IsShown(); }

// Does not make the display; one made later fetches the current status itself in
// CreateSessionWindows. statusChanged_ runs even with no window at all.
void ProgramWindows::UpdateDisplayStatus(const std::string& name, const std::string& statusText,
                                         bool canMarkCompleted) {
    if (display_ != nullptr) {
        display_->UpdateStatus(name, statusText, canMarkCompleted);
    }
    if (frame_ != nullptr) {
        frame_->GetTray().OnSessionStatus();
    }
    statusChanged_();
}

void ProgramWindows::SetDisplayFont(const std::string& face) {
    if (display_ != nullptr) {
        display_->SetThemeFont(face);
        if (display_->IsShown()) {
            display_->Refresh();
        }
    }
}

// Unlike the display and the viewer, a held request here has no counterpart that withdraws it; the
// flag stays until ShowHeldWindows takes it.
void ProgramWindows::BringFrameForward() {
    if (frame_ == nullptr) {
        return;
    }
    if (dialogs_.HasModalDialog()) {
        held_.frameForward = true;  // the dialog keeps the front and the focus
        return;
    }
    frame_->Show();
    if (frame_->IsIconized()) {
        frame_->Restore();
    }
    frame_->SetFocus();
    frame_->Raise();
}

void ProgramWindows::UpdateTools() {
    if (frame_ != nullptr) {
        frame_->UpdateTools();
    }
    statusChanged_();
}

void ProgramWindows::RefreshListPanel() {
    if (frame_ != nullptr) {
        frame_->GetListPanel()->RefreshList(-1, -1);
    }
}

void ProgramWindows::ShowSessionViewer(bool show) {
    // Decided before anything is made, so a held request does not create the viewer, and a hide
    // cancels an earlier held show.
    held_.viewer = show && dialogs_.HasModalDialog();
    if (held_.viewer) {
        return;
    }
    if (show) {
        CreateSessionWindows();
    }
    if (sessionViewer_ == nullptr) {
        return;
    }
    // Hidden as a new session starts: what it told of is past.
    if (!show) {
        sessionViewer_->ShowNotice(std::string());
    }
    sessionViewer_->Show(show);
    if (show && sessionViewer_->IsIconized()) {
        sessionViewer_->Restore();
    }
}

// Fills the viewer without showing it, so the results are in place when ShowSessionViewer follows,
// even if a dialog delays that.
void ProgramWindows::SetViewerSession(const std::string& sessionGuid, const std::string& listName,
                                      const std::vector<SessionResult>& results) {
    CreateSessionWindows();
    if (sessionViewer_ != nullptr) {
        sessionViewer_->SetSession(sessionGuid, listName, results);
    }
}

void ProgramWindows::ShowNotification(const std::string& title, const std::string& body) {
    if (frame_ != nullptr && !closing_) {
        notices_.Show(title, body);
    }
}

void ProgramWindows::ShowNotificationWithButtons(const Notice& notice, Notifier::Pressed pressed,
                                                 Refused refused) {
    if (frame_ == nullptr || closing_) {
        return;
    }
    // Through notices_, a notice the desktop refuses ends up in the viewer; sent straight to
    // notifier_, it is dropped instead and the viewer keeps the notice it had.
    if (refused == Refused::ShowInProgram) {
        notices_.Show(notice, std::move(pressed));
    } else {
        notifier_.Send(notice, 0, {}, std::move(pressed));
    }
}

void ProgramWindows::ShowError(const std::string& message) {
    messages_.ShowError(Tr(kErrorCaption), message);
}

void ProgramWindows::ShowErrorDetail(const std::string& message, const std::string& detail) {
    messages_.ShowError(Tr(kErrorCaption), message, detail);
}

// Falls back to the frame as parent when the display was asked for but has not been made.
// Cancelling and accepting with no face chosen both give nullopt, so a caller never receives an
// empty name.
std::optional<std::string> ProgramWindows::ChooseFontFace(const std::string& current,
                                                          bool overDisplay) {
    wxWindow* parent = overDisplay && display_ != nullptr ? static_cast<wxWindow*>(display_)
                                                          : static_cast<wxWindow*>(frame_);
    WndFontFace dialog(parent, WndFontFace::InstalledFaces(), current);
    if (dialogs_.ShowModal(dialog) != wxID_OK || dialog.GetFace().empty()) {
        return std::nullopt;
    }
    return dialog.GetFace();
}

}  // namespace quillmark
