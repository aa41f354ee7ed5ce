#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "session/SessionCommands.h"
#include "session/SessionManager.h"
#include "session/SessionObserver.h"
#include "session/SoundEffect.h"

namespace quillmark {

class Clock;
class Database;
class ListStore;
class SessionMetrics;
class SessionWindows;
class Settings;
class SoundPlayer;
class TaskListManager;
class Ticker;
class WallClock;

// The session commands as the program runs them, and the session manager's
// reports: each command moves the manager and adds what the user hears and
// sees (sounds while switched on, the display shown or hidden, the frame and
// the results brought forward at the end, the completion notification).
// A running session is stored after every finished visit, each time in place
// of the time before, and whole when it stops; so a session the program does
// not live to stop keeps its finished visits. A stopped session that cannot
// be stored is kept and offered again before the next store and at exit.
class SessionController : public SessionCommands, public SessionObserver {
public:
    using Metrics = std::list<std::shared_ptr<SessionMetrics>>;

    // A timer's completion sound, repeated while the session waits after it
    // (Settings::GetRepeatCompletionSound), sounds again this long after the
    // sound before, at most kCompletionRepeats times after the first.
    static constexpr std::int64_t kCompletionRepeatMilliseconds = 30000;
    static constexpr int kCompletionRepeats = 10;

    // Owns the session manager, which reports to this controller; the rest
    // is not owned and must outlive the controller. `ticker` drives the
    // session, `alertTicker` the completion sound's repeats.
    SessionController(Clock& clock, const WallClock& wallClock, Ticker& ticker, Ticker& alertTicker,
                      SoundPlayer& sounds, Settings& settings, Database& database,
                      SessionWindows& windows);
    ~SessionController() override;

    // The stored lists, whose options a session follows (Count Overtime)
    // and whose options the commands change and save; not owned. Without
    // them a session keeps every option at its default.
    void SetLists(TaskListManager* lists, ListStore* store) {
        lists_ = lists;
        listStore_ = store;
    }

    SessionManager& GetSessionManager() { return session_; }
    const SessionManager& GetSessionManager() const { return session_; }

    // Status updates reach the windows only while they all exist.
    void SetWindowsCreated(bool created) { windowsCreated_ = created; }
    bool AreWindowsCreated() const { return windowsCreated_; }

    // A one-activity session that stores nothing, without the start sound.
    void StartQuickTimer(const std::shared_ptr<Activity>& activity);
    // At exit: stops a running session (storing it) and forgets it.
    void StopForExit();
    // Stores the sessions kept after a failed save, oldest first; true when
    // none is left. Those that fail again stay kept.
    bool RetryUnsavedSessions();
    int GetUnsavedSessionCount() const { return static_cast<int>(unsaved_.size()); }
    // Which file and why the last store of a session failed (FileFailureDetail);
    // empty after one that succeeded.
    const std::string& GetStoreErrorDetail() const { return storeError_; }

    // SessionCommands
    void StartSession(const std::string& listName,
                      const std::vector<std::shared_ptr<Activity>>& activities) override;
    void StopSession() override;
    void TogglePause() override;
    void NextActivity() override;
    void PreviousActivity() override;
    void RestartActivity() override;
    void MarkActivityCompleted() override;
    void AddMinute() override;
    void ShowDisplay(bool show) override;
    void SetPauseBetweenActivities(bool pause) override;
    void SetCountOvertime(bool count) override;
    void ChooseDisplayFont() override;
    void ShowSessionResults(const std::string& sessionGuid) override;

    // SessionObserver (StopSession is shared with the commands)
    void UpdateSessionStatus(const std::string& name, const std::string& statusText,
                             bool canMarkCompleted) override;
    void OnActivityCompleted(const std::shared_ptr<Activity>& activity) override;
    void SaveSessionData() override;
    void SaveSessionProgress() override;

private:
    void Play(SoundEffect effect);
    // The completion sound's repeats: started after a timer's completion
    // leaves the session waiting, ended by any command and whenever the
    // session no longer waits where the completion left it.
    void StartCompletionRepeats();
    void StopCompletionRepeats();
    void RepeatCompletion();
    void Begin(const std::string& listName,
               const std::vector<std::shared_ptr<Activity>>& activities,
               bool pauseBetweenActivities, bool suppressMetrics, bool startSound);
    bool Store(const Metrics& metrics);
    void SaveSettings();

    SessionManager session_;
    Clock& clock_;
    Ticker& alertTicker_;
    SoundPlayer& sounds_;
    Settings& settings_;
    Database& database_;
    SessionWindows& windows_;
    TaskListManager* lists_ = nullptr;
    ListStore* listStore_ = nullptr;
    // The GUID of the stored list the session runs; empty for a Quick Timer
    // or a list not found by its name when it started.
    std::string sessionListGuid_;
    bool windowsCreated_ = false;
    bool lastSessionRunning_ = false;
    // The session stopped last could not be stored and was kept.
    bool lastSessionKept_ = false;
    // Finished sessions the database refused, oldest first.
    std::list<Metrics> unsaved_;
    // Which file and why the last Store failed; empty when it did not.
    std::string storeError_;
    // Repeats of the completion sound still to come (0: none running), the
    // activity the session waits on, and when the sound last started.
    int repeatsLeft_ = 0;
    int repeatIndex_ = -1;
    std::int64_t lastCompletionSound_ = 0;
};

}  // namespace quillmark
