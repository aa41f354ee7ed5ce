/*
 * Carries out the session commands: a command checks what is possible now, moves the session
 * manager, and plays sounds and updates the windows as needed. The manager calls back into the
 * same object with status changes, completed activities and requests to store, so a call such as
 * session_.Stop() can run SaveSessionData before it returns. Storing goes through Store, and
 * stopped sessions that the database refuses wait in unsaved_. A second ticker repeats the
 * completion sound while the session waits for the user.
 */
#include "session/SessionController.h"

#include <algorithm>
#include <exception>

#include "model/Activity.h"
#include "model/StringRegistry.h"
#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "session/Clock.h"
#include "session/SessionCommandStates.h"
#include "session/SessionManager.h"
#include "session/SessionMetrics.h"
#include "session/SessionWindows.h"
#include "session/SoundChoice.h"
#include "session/SoundPlayer.h"
#include "session/Ticker.h"
#include "store/Database.h"
#include "store/ListStore.h"
#include "store/Settings.h"
#include "util/DetailedError.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// Shown as the session's name (the display's title, the notification, the
// status); a Quick Timer stores nothing, so the name is in the user's language.
const char* const kQuickTimerListName = TrLater("Quick Timer");

}  // namespace

// session_ is declared first and so is built first: the observer it receives here has no other
// member set yet and must not be called from the manager's constructor.
SessionController::SessionController(Clock& clock, const WallClock& wallClock, Ticker& ticker,
                                     Ticker& alertTicker, SoundPlayer& sounds, Settings& settings,
                                     Database& database, SessionWindows& windows)
    : session_(clock, wallClock, ticker, *this),
      clock_(clock),
      alertTicker_(alertTicker),
      sounds_(sounds),
      settings_(settings),
      database_(database),
      windows_(windows) {}

// The ticker outlives the controller and its callback captures this, so a pending repeat has to be
// cancelled here.
SessionController::~SessionController() { alertTicker_.Stop(); }

// The switch, the chosen sound and the volume are read at each play, so a changed setting applies
// from the next sound on.
void SessionController::Play(SoundEffect effect) {
    if (settings_.GetSoundEffectsEnabled()) {
        sounds_.Play(effect, GetChosenSound(settings_, effect), settings_.GetSoundVolume());
    }
}

// Expects the completion sound to have just been played: the current time is taken as the moment
// of that sound, from which the first repeat is counted.
void SessionController::StartCompletionRepeats() {
    StopCompletionRepeats();
    // Only where the session waits for the user: paused on the activity
    // that followed, as the pause between activities leaves it.
    if (!settings_.GetRepeatCompletionSound() || !session_.IsRunning() || !session_.IsPaused()) {
        return;
    }
    repeatsLeft_ = kCompletionRepeats;
    // The index is remembered so that a repeat can tell that the session has since moved to
    // another activity.
    repeatIndex_ = session_.GetCurrentIndex();
    lastCompletionSound_ = clock_.NowMilliseconds();
    alertTicker_.StartOnce(static_cast<int>(kCompletionRepeatMilliseconds),
                           [this] { RepeatCompletion(); });
}

void SessionController::StopCompletionRepeats() {
    // The alert ticker is touched only while repeats are pending, so the commands can call this
    // first without checking anything.
    if (repeatsLeft_ > 0) {
        repeatsLeft_ = 0;
        alertTicker_.Stop();
    }
}

// Runs on each wake of the alert ticker, and arms it again itself as long as repeats remain. A
// wake that arrives after the repeats have ended finds the count at zero and does nothing.
void SessionController::RepeatCompletion() {
    if (repeatsLeft_ <= 0) {
        return;
    }
    // The option switched off meanwhile ends them too.
    if (!settings_.GetRepeatCompletionSound() || !session_.IsRunning() || !session_.IsPaused() ||
        session_.GetCurrentIndex() != repeatIndex_) {
        StopCompletionRepeats();
        return;
    }
    // With the last sound at 0 and a wake at 10000, the repeat is due at 30000, so the ticker is
    // set for the remaining 20000 and no repeat is used up.
    const std::int64_t due = lastCompletionSound_ + kCompletionRepeatMilliseconds;
    const std::int64_t now = clock_.NowMilliseconds();
    if (now < due) {  // woken early: sleep on until it is due
        alertTicker_.StartOnce(static_cast<int>(due - now), [this] { RepeatCompletion(); });
        return;
    }
    Play(SoundEffect::Complete);
    // Counting from the actual wake and not from the due time means that a late wake delays the
    // following repeats instead of bunching them together.
    lastCompletionSound_ = now;
    // A repeat counts even when Play stayed silent because sound effects are off.
    if (--repeatsLeft_ > 0) {
        alertTicker_.StartOnce(static_cast<int>(kCompletionRepeatMilliseconds),
                               [this] { RepeatCompletion(); });
    } else {
        // The count is already zero here, so StopCompletionRepeats would do nothing and the ticker
        // is stopped directly.
        alertTicker_.Stop();
    }
}

void SessionController::StartSession(const std::string& listName,
                                     const std::vector<std::shared_ptr<Activity>>& activities) {
    Begin(listName, activities, settings_.GetPauseBetweenActivities(), false, true);
}

void SessionController::StartQuickTimer(const std::shared_ptr<Activity>& activity) {
    // Suppressing the metrics also skips the search for a stored list, so a list that happens to
    // bear this name lends the timer none of its options.
    Begin(Tr(kQuickTimerListName), {activity}, false, true, false);
}

// The common start of both kinds of session. When Setup refuses the activities, only the error is
// shown: no sound is played and the display stays as it was.
void SessionController::Begin(const std::string& listName,
                              const std::vector<std::shared_ptr<Activity>>& activities,
                              bool pauseBetweenActivities, bool suppressMetrics,
                              bool startSound) {
    StopCompletionRepeats();
    if (!session_.Setup(listName, activities, pauseBetweenActivities, suppressMetrics)) {
        windows_.ShowError(Tr("Unable to start the session: one of its activities is damaged."));
        return;
    }
    // Cleared before the search, or a Quick Timer would keep the list of the session before it and
    // SetCountOvertime would change that list.
    sessionListGuid_.clear();
    if (!suppressMetrics && lists_ != nullptr) {
        for (int i = 0; i < lists_->GetListCount(); ++i) {
            // The caller passes only a name, so of two lists with the same name the first one is
            // taken.
            if (const auto list = lists_->GetList(i); list->GetName() == listName) {
                sessionListGuid_ = list->GetGuid();
                session_.SetCountsOvertime(list->CountsOvertime());
                break;
            }
        }
    }
    if (startSound) {
        Play(SoundEffect::Start);
    }
    // An empty list has no activity 0 to move to, but is activated all the same.
    if (session_.GetActivityCount() > 0) {
        session_.MoveToActivity(0);
    }
    session_.Activate();
    windows_.ShowSessionViewer(false);
    windows_.UpdateTools();
    ShowDisplay(true);
}

// Serves both the user's command and the manager's own end of a session. The order matters: the
// session is stopped and stored first, then the display goes, and the results come last because
// they are read back from the database.
void SessionController::StopSession() {
    StopCompletionRepeats();
    if (!session_.IsRunning()) {
        return;
    }
    Play(SoundEffect::Stop);
    const std::string guid = session_.GetSessionGuid();
    const bool recording = session_.IsRecordingMetrics();
    // Stop() leads to SaveSessionData, which sets this flag when the store fails, so it has to be
    // cleared before the call and read after it.
    lastSessionKept_ = false;
    session_.Stop();
    if (windows_.IsDisplayShown()) {
        ShowDisplay(false);
    }
    windows_.BringFrameForward();
    windows_.UpdateTools();
    // A session the database refused has no results to show yet.
    if (recording && !lastSessionKept_) {
        ShowSessionResults(guid);
        windows_.ShowSessionViewer(true);
        windows_.UpdateTools();
    }
}

// Plays no sound and opens no results. If the store fails here, the session is left in unsaved_
// for a later RetryUnsavedSessions.
void SessionController::StopForExit() {
    StopCompletionRepeats();
    if (session_.IsRunning()) {
        session_.Stop();
        session_.Reset();
    }
}

void SessionController::TogglePause() {
    StopCompletionRepeats();
    const SessionCommandStates offered = SessionCommandStates::From(session_);
    // Neither is offered without a session or while a reminder waits, so a waiting reminder cannot
    // be paused.
    if (!offered.pause && !offered.unpause) {
        return;
    }
    if (!session_.IsPaused()) {
        Play(SoundEffect::Stop);
        session_.Pause();
    } else {
        Play(SoundEffect::Start);
        session_.Activate();
    }
    if (windowsCreated_) {
        windows_.RefreshListPanel();
        windows_.UpdateTools();
    }
}

void SessionController::NextActivity() {
    StopCompletionRepeats();
    if (!session_.IsRunning()) {
        return;
    }
    // In a list of three, index 1 gives 2 < 3 and moves on, while index 2 gives 3 < 3, which fails
    // and ends the session with the stop sound in place of the next sound.
    if (session_.GetCurrentIndex() + 1 < session_.GetActivityCount()) {
        session_.MoveToActivity(session_.GetCurrentIndex() + 1);
        Play(SoundEffect::Next);
    } else {
        StopSession();
    }
}

void SessionController::PreviousActivity() {
    StopCompletionRepeats();
    if (!SessionCommandStates::From(session_).previous) {
        return;
    }
    session_.MoveToActivity(session_.GetCurrentIndex() - 1);
    Play(SoundEffect::Previous);
}

void SessionController::RestartActivity() {
    StopCompletionRepeats();
    if (!SessionCommandStates::From(session_).restart) {
        return;
    }
    // Moving to the current index records the visit and starts it anew, but with the pause between
    // activities on it would also leave the session paused. The option is therefore off for this
    // one move, in the session only, and the stored setting is not touched.
    const bool pause = session_.GetPauseBetweenActivities();
    session_.SetPauseBetweenActivities(false);
    session_.MoveToActivity(session_.GetCurrentIndex());
    session_.SetPauseBetweenActivities(pause);
}

void SessionController::MarkActivityCompleted() {
    StopCompletionRepeats();
    if (!SessionCommandStates::From(session_).markCompleted) {
        return;
    }
    // On the last activity this call ends the whole session, so the stop sound is heard before the
    // one below.
    session_.MarkCompleted();
    Play(SoundEffect::MarkCompleted);
}

void SessionController::AddMinute() {
    StopCompletionRepeats();
    if (!SessionCommandStates::From(session_).addMinute) {
        return;
    }
    session_.AddMinute();
    if (windowsCreated_) {
        windows_.UpdateTools();
    }
}

void SessionController::SetCountOvertime(bool count) {
    if (!session_.IsRunning() || sessionListGuid_.empty() || lists_ == nullptr) {
        return;
    }
    // The list may have gone while the session ran: the session follows
    // the choice all the same.
    if (const auto list = lists_->GetList(lists_->FindListIndex(sessionListGuid_))) {
        list->SetCountsOvertime(count);
        if (listStore_ != nullptr) {
            listStore_->Save();  // tells the user when it cannot
        }
    }
    session_.SetCountsOvertime(count);
    if (windowsCreated_) {
        windows_.UpdateTools();
    }
}

void SessionController::ShowDisplay(bool show) {
    // Without activities there is no session name to show, so the title is left empty.
    windows_.ShowDisplay(show, session_.GetActivityCount() > 0 ? session_.GetListName() : "");
    windows_.UpdateTools();
}

void SessionController::SetPauseBetweenActivities(bool pause) {
    settings_.SetPauseBetweenActivities(pause);
    SaveSettings();
    // The setting alone would reach only sessions started later; one that is already set up has
    // its own copy to change.
    if (session_.GetActivityCount() > 0) {
        session_.SetPauseBetweenActivities(pause);
    }
    // The frame's menu shows the setting too, whichever menu changed it.
    windows_.UpdateTools();
}

void SessionController::ChooseDisplayFont() {
    const auto face =
        windows_.ChooseFontFace(settings_.GetDisplayFont(), windows_.IsDisplayShown());
    if (!face) {
        return;
    }
    settings_.SetDisplayFont(*face);
    SaveSettings();
    windows_.SetDisplayFont(*face);
}

// The records supply the session's GUID and list name, and a separate query supplies the results.
// A failed load, unreadable records or an empty list ends in an error and leaves the viewer's
// content alone, which also makes front() valid below.
void SessionController::ShowSessionResults(const std::string& sessionGuid) {
    StringRegistry tree("", "");
    Metrics records;
    if (!database_.LoadSession(sessionGuid, tree)) {
        windows_.ShowErrorDetail(Tr("Unable to load session data."),
                                 database_.GetLastErrorDetail());
        return;
    }
    if (!ReadListFromRegistry(tree, records) || records.empty()) {
        windows_.ShowError(Tr("Unable to load session data."));
        return;
    }
    const std::string guid = records.front()->GetSessionGuid();
    std::vector<SessionResult> results;
    database_.GetSessionResults(guid, results);
    windows_.SetViewerSession(guid, records.front()->GetListName(), results);
}

void SessionController::UpdateSessionStatus(const std::string& name, const std::string& statusText,
                                            bool canMarkCompleted) {
    if (!windowsCreated_) {
        return;
    }
    windows_.UpdateDisplayStatus(name, statusText, canMarkCompleted);
    // Status text may arrive on every tick, so the panel and the tools are refreshed only when the
    // session has started or ended since the last update. As the flag is not updated while the
    // windows are missing, a start in that time is caught up by the first status after they exist.
    if (session_.IsRunning() != lastSessionRunning_) {
        windows_.RefreshListPanel();
        windows_.UpdateTools();
    }
    lastSessionRunning_ = session_.IsRunning();
}

void SessionController::OnActivityCompleted(const std::shared_ptr<Activity>& activity) {
    if (!activity || activity->GetType() != ActivityType::Timer) {
        return;
    }
    // The sound comes before the repeats are armed because their interval is counted from it. At
    // the end of a session the manager has already stopped by now, so no repeats start.
    Play(SoundEffect::Complete);
    StartCompletionRepeats();
    // TRANSLATORS: the desktop notification when a timer ends; %s is the activity's name.
    windows_.ShowNotification(session_.GetListName(),
                              FormatText(Tr("Activity: \"%s\" Complete!"), activity->GetName()));
}

void SessionController::SaveSessionData() {
    // Sessions refused before go first, so the history keeps its order.
    RetryUnsavedSessions();
    const Metrics& metrics = session_.GetMetrics();
    if (!Store(metrics)) {
        // The list is copied because the manager's own list belongs to the session and the next
        // one may replace it; the records in it are shared, not duplicated.
        unsaved_.push_back(metrics);
        lastSessionKept_ = true;
        windows_.ShowErrorDetail(Tr("Unable to save session data."), storeError_);
    }
}

void SessionController::SaveSessionProgress() {
    RetryUnsavedSessions();
    // A refusal is not reported here: the records stay with the session,
    // and its save at the stop reports and keeps them.
    Store(session_.GetMetrics());
}

bool SessionController::RetryUnsavedSessions() {
    // Stops at the first refusal, so with two sessions waiting and the older one refused, both
    // stay and keep their order.
    while (!unsaved_.empty() && Store(unsaved_.front())) {
        unsaved_.pop_front();
    }
    return unsaved_.empty();
}

// Builds a registry tree from the records and replaces the stored session by it, so repeated
// stores of one session do not add up. A database exception becomes false with its detail in
// storeError_, which lets callers treat it like an ordinary refusal.
bool SessionController::Store(const Metrics& metrics) {
    StringRegistry tree("", "");
    storeError_.clear();
    if (!WriteListToRegistry(metrics, tree)) {
        return false;
    }
    try {
        if (database_.ReplaceSession(tree)) {
            return true;
        }
        storeError_ = database_.GetLastErrorDetail();
    } catch (const std::exception& error) {
        storeError_ = DetailOf(error);
    }
    return false;
}

void SessionController::SaveSettings() {
    if (!settings_.Save()) {
        windows_.ShowErrorDetail(Tr("Unable to save application settings."),
                                 settings_.GetLastErrorDetail());
    }
}

}  // namespace quillmark
