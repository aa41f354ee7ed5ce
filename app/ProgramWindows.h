#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session/NoticeRoute.h"
#include "session/Notifier.h"
#include "session/SessionWindows.h"
#include "ui/WndFrame.h"
#include "util/TimeOfDayText.h"

class wxWindow;

namespace quillmark {

class Clock;
class Database;
class Messages;
class ModalDialogRegistry;
class SessionController;
class Settings;
class TaskListManager;
class TimeZone;
class WallClock;
class WndDisplay;
class WndSessionViewer;
class WndStatistics;
struct EditorContext;

// The program's long-lived windows: the main frame, and the display, the
// session viewer and the statistics, each made at its first use as a child
// of the frame. Shows and hides them for the session commands; what the
// session asks to show while a modal dialog is open is held back, so the
// dialog keeps the front and the focus, and shown once the dialog closes.
//
// Made before the session engine, which it shows and which tells it what to
// show through SessionWindows; the engine reaches it with the frame. Nothing
// handed in is owned; all of it outlives the frame.
class ProgramWindows : public SessionWindows {
public:
    // Runs when the session's status or the frame's tools change (the
    // remote interface tells its listeners).
    using StatusChanged = std::function<void()>;

    // Notifications go to `notifier`; those it does not take are shown in
    // the session viewer.
    ProgramWindows(Settings& settings, Database& database, const TaskListManager& lists,
                   ModalDialogRegistry& dialogs, Messages& messages, Clock& clock,
                   const WallClock& wallClock, StatusChanged statusChanged, Notifier& notifier);
    ~ProgramWindows() override;
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // Makes the main frame where it stood last, the parent of every message
    // box from then on, over `sessions`, the session engine the windows show
    // and whose commands they run. Not shown yet.
    WndFrame& CreateFrame(const std::string& title, const EditorContext& context,
                          FrameActions& actions, SessionController& sessions);
    // Null before the frame is made and once the exit has destroyed it.
    WndFrame* GetFrame() const { return frame_; }
    // The user's time zone and clock, for the display's end time; not owned.
    void SetTimeOfDay(const TimeZone& zone, ClockForm form) {
        timeZone_ = &zone;
        clockForm_ = form;
    }
    // Shows the statistics, made at their first use, and raises them.
    void ShowStatistics();

    // What the session asked to show while a modal dialog was open.
    bool HasHeldWindows() const { return held_.Any(); }
    // Shows what was held back, unless a dialog is open again.
    void ShowHeldWindows();

    // The exit's steps, in the order it takes them: writes the placements
    // still waiting to be saved; hides every window, and from then on makes
    // none and shows none that was held back; destroys the frame and with
    // it the windows that are its children.
    void FlushGeometry();
    void HideAll();
    void DestroyAll();

    // SessionWindows
    void ShowDisplay(bool show, const std::string& title) override;
    bool IsDisplayShown() const override;
    void UpdateDisplayStatus(const std::string& name, const std::string& statusText,
                             bool canMarkCompleted) override;
    void SetDisplayFont(const std::string& face) override;
    void BringFrameForward() override;
    void UpdateTools() override;
    void RefreshListPanel() override;
    void ShowSessionViewer(bool show) override;
    void SetViewerSession(const std::string& sessionGuid, const std::string& listName,
                          const std::vector<SessionResult>& results) override;
    void ShowNotification(const std::string& title, const std::string& body) override;
    void ShowNotificationWithButtons(const Notice& notice, Notifier::Pressed pressed,
                                     Refused refused) override;
    void ShowError(const std::string& message) override;
    void ShowErrorDetail(const std::string& message, const std::string& detail) override;
    std::optional<std::string> ChooseFontFace(const std::string& current,
                                              bool overDisplay) override;

private:
    // The display and the session viewer, at the first use of either: many
    // starts never show them, and they hold fonts and pages of their own.
    void CreateSessionWindows();
    // Tells the session whether the frame or the display is shown: with
    // both hidden it sleeps until its next activity change.
    void WatchCountdownWindow(wxWindow& window);
    // The history windows read far into the database; the pages they had
    // cached go back when they are hidden.
    void ReleaseDatabaseMemoryWhenHidden(wxWindow& window);

    struct HeldWindows {
        bool display = false;
        bool frameForward = false;
        bool viewer = false;
        bool Any() const { return display || frameForward || viewer; }
    };

    Settings& settings_;
    Database& database_;
    const TaskListManager& lists_;
    ModalDialogRegistry& dialogs_;
    Messages& messages_;
    Clock& clock_;
    const WallClock& wallClock_;
    const TimeZone* timeZone_ = nullptr;
    ClockForm clockForm_ = ClockForm::TwentyFourHour;
    StatusChanged statusChanged_;
    // The engine the frame was made over; null before.
    SessionController* sessions_ = nullptr;
    // The exit has hidden every window.
    bool closing_ = false;
    HeldWindows held_;
    WndFrame* frame_ = nullptr;
    WndDisplay* display_ = nullptr;
    WndSessionViewer* sessionViewer_ = nullptr;
    WndStatistics* statistics_ = nullptr;
    Notifier& notifier_;
    NoticeRoute notices_;
};

}  // namespace quillmark
