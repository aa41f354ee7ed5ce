#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/Activity.h"
#include "model/ActivityColour.h"
#include "session/SessionMetrics.h"

namespace quillmark {

class Clock;
class SessionObserver;
class Ticker;
class WallClock;

// Runs one session: walks a run list of activities in order on a 500 ms tick,
// decides when a timer has run out, lets a reminder be marked completed and
// keeps one SessionMetrics record per activity visit. It draws nothing and
// plays nothing; every change goes to the SessionObserver. One manager serves
// every session of the program: Setup re-initialises it. No operation throws;
// those that need a current activity do nothing without one.
//
// A visit's start is read from the wall clock, once; its stop is that start
// plus the session clock's time since (paused time included), so setting the
// system's clock during a visit changes neither how long it lasted nor that
// it ends after it starts. The next visit reads the wall clock again, so
// after a suspend (which the session clock does not count) or a correction
// of the clock it starts at the time the desktop shows; but never before
// the visit ahead of it stopped.
class SessionManager {
public:
    // Run state of one entry of the run list.
    struct ActivityState {
        bool markedCompleted = false;      // forces 100 %
        std::int32_t elapsedSeconds = 0;   // only timers advance it
        std::int32_t durationSeconds = 0;  // the activity's duration when set up
        // Seconds given beyond the duration in this visit ("+1 minute").
        std::int32_t addedSeconds = 0;
        // The timer ran out in a session that counts overtime and waits for
        // the user to move on, counting up.
        bool overtime = false;

        // The time this visit gives the timer: its duration and what was added.
        std::int64_t GivenSeconds() const {
            return std::int64_t{durationSeconds} + addedSeconds;
        }
        // 100 when marked; 0 for a zero duration; else elapsed / duration in
        // percent, clamped to 0..100: time added does not lower it.
        float GetPercentCompleted() const;
        // Marked, or a non-zero given time fully elapsed. A zero-length timer
        // never completes by itself until time is added to it.
        bool IsComplete() const;
    };

    using Entry = std::pair<std::shared_ptr<Activity>, std::shared_ptr<ActivityState>>;

    static constexpr int kTickMilliseconds = 500;

    // The clocks, ticker and observer are not owned and must outlive the
    // manager.
    SessionManager(Clock& clock, const WallClock& wallClock, Ticker& ticker,
                   SessionObserver& observer);
    ~SessionManager();
    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    // Prepares a session over clones of `activities` with a new session GUID;
    // starts nothing (the caller moves to index 0 and activates). False,
    // changing nothing, when an activity cannot be run (Activity::CanRun).
    bool Setup(const std::string& listName,
               const std::vector<std::shared_ptr<Activity>>& activities,
               bool pauseBetweenActivities, bool suppressMetrics);
    void Reset();
    void Activate();
    // Stops the clock. The time run since the last tick counts, so pausing
    // and resuming neither loses nor gains time.
    void Pause();
    // Pauses as though the pause had begun at the clock's reading `since`,
    // a moment already past: the time run since then is taken back from the
    // activity and counted as paused instead. Never earlier than the
    // activity last started or resumed (that time was not run in this
    // stretch); a later `since` is now. A session already paused, or not
    // yet active, pauses as Pause does.
    void PauseSince(std::int64_t since);
    void Stop();
    // Leaves the current activity (recording the visit unless it completed)
    // and enters `index` from zero. An index outside the run list leaves no
    // current activity. When a visit was recorded since the last report
    // (here or by the completion that led here), the observer hears
    // SaveSessionProgress once the new activity is entered.
    void MoveToActivity(int index);
    void MarkCompleted();
    void Tick();

    // Whether a timer that runs out waits, counting its overtime up, until
    // the user moves on (its visit then ends, of its real length, at 100 %)
    // rather than completing and moving on by itself. Set after Setup (which
    // turns it off); turned off while a timer is in overtime, the timer
    // completes then (without a second report of its completion).
    void SetCountsOvertime(bool counts);
    bool GetCountsOvertime() const { return countsOvertime_; }
    // The current timer ran out and waits (ActivityState::overtime).
    bool IsInOvertime() const;
    // Adds kAddedSeconds to the current timer's time; in overtime, a fresh
    // countdown of kAddedSeconds from the second shown now. The planned
    // duration stays as it is; the visit lasts what it really lasts. Nothing
    // without a current timer (a reminder has no time).
    static constexpr std::int32_t kAddedSeconds = 60;
    void AddMinute();
    // How long before a timer's end the observer hears OnActivityEnding: at
    // the first tick with that much time left or less, once a visit, and
    // again should the time left grow past it. Not for a timer no longer
    // than that, nor a reminder; 0 (as at first) warns of nothing. While no
    // window shows the countdown, the session wakes for it too.
    void SetEndWarning(int seconds);
    int GetEndWarning() const { return endWarningSeconds_; }
    // From the warning until the visit ends (or its time left grows past
    // the warning's again).
    bool IsEndWarned() const { return endWarned_ && HasCurrentActivity(); }
    // Counts the visits the session entered; each activity change makes a
    // new one, also a restart or a return to the same activity.
    std::uint64_t GetVisitNumber() const { return visitNumber_; }

    // Whether a window shows the countdown. While one does, the session
    // ticks every kTickMilliseconds and reports every tick; while none does,
    // it sleeps: the ticker wakes it once, when the running timer's time is
    // up (and not at all for a reminder or a paused session), so the
    // activity still ends, is recorded and moves on at its time. Shown again,
    // it reports at once and ticks on. Shown until told otherwise.
    void SetCountdownShown(bool shown);
    bool IsCountdownShown() const { return countdownShown_; }

    // The one answer to whether a session runs: activated, not stopped, and
    // on one of its activities. Paused, or waiting on a reminder, it runs.
    bool IsRunning() const { return active_ && HasCurrentActivity(); }
    bool IsPaused() const { return paused_; }
    // How often the session went from not paused to paused, ever: a pause
    // stays the same pause while this does.
    std::uint64_t GetPauseCount() const { return pauseCount_; }
    bool IsChangingActivity() const { return changingActivity_; }
    bool GetPauseBetweenActivities() const { return pauseBetweenActivities_; }
    // Takes effect at the next activity change.
    void SetPauseBetweenActivities(bool pause) { pauseBetweenActivities_ = pause; }
    bool IsRecordingMetrics() const { return !suppressMetrics_; }

    int GetActivityCount() const { return static_cast<int>(entries_.size()); }
    int GetCurrentIndex() const { return currentIndex_; }
    bool HasCurrentActivity() const;
    std::shared_ptr<Activity> GetCurrentActivity() const;
    std::shared_ptr<ActivityState> GetCurrentActivityState() const;
    std::shared_ptr<Activity> GetPreviousActivity() const;
    std::shared_ptr<Activity> GetNextActivity() const;
    // "Unknown" (in the user's language, for showing) without a current activity.
    std::string GetCurrentActivityName() const;
    // Empty when there is no such activity.
    std::string GetPreviousActivityName() const;
    std::string GetNextActivityName() const;
    // Remaining time of the current activity as HH:MM:SS (hours uncapped,
    // never below 00:00:00); "Unknown Stats" (shown text) without a current
    // activity.
    std::string GetCurrentStatusText() const;
    // The same read from the clock now rather than at the last tick: current
    // between ticks and while the session sleeps.
    std::string GetCurrentStatusTextNow() const;
    // The seconds that text shows; 0 without a current activity and in
    // overtime.
    std::int32_t GetSecondsLeftNow() const;
    // The seconds of overtime now; 0 when the current timer is not in
    // overtime.
    std::int32_t GetOvertimeSecondsNow() const;
    ActivityColour GetCurrentForegroundColour() const;
    ActivityColour GetCurrentBackgroundColour() const;
    bool CanMarkCompleted() const;
    bool IsCurrentActivityComplete() const;
    const std::string& GetSessionGuid() const { return sessionGuid_; }
    const std::string& GetListName() const { return listName_; }
    // Finished visits in the order they ended; kept until the next Reset.
    const std::list<std::shared_ptr<SessionMetrics>>& GetMetrics() const { return metrics_; }
    // The run list as set up, each activity with its run state.
    const std::vector<Entry>& GetEntries() const { return entries_; }

    // Seconds as HH:MM:SS with zero-padded fields and uncapped hours.
    static std::string FormatSeconds(std::int32_t seconds);
    // Overtime as the display counts it up: "+00:37", "+59:59", "+1:00:00".
    static std::string FormatOvertime(std::int64_t seconds);

private:
    void SendStatusUpdate();
    // Starts the ticker as a running session needs it now: repeating while
    // the countdown is shown, else once for the running timer's end.
    void StartTicking();
    // Milliseconds until the current timer's time is up, counted from the
    // clock now; negative when nothing ends by itself (no current timer, a
    // zero-length or completed one).
    std::int64_t MillisecondsToCompletion() const;
    // Milliseconds until the end warning is due, counted from the clock now;
    // negative when none is to come in this visit.
    std::int64_t MillisecondsToWarning() const;
    // Raises the warning where it is due, or takes it back where the time
    // left has grown past it; at a tick, before the status goes out.
    void CheckEndWarning();
    // Milliseconds run in the current activity up to the clock now.
    std::int64_t ElapsedNow() const;
    std::string StatusTextFor(std::int64_t elapsedSeconds) const;
    // Adds the clock time since the last reading to the current activity.
    void CountElapsedTime();
    void LeaveCurrentActivity();
    void EnterCurrentActivity();
    // Ends the visit and moves on (or stops the session after the last);
    // `report`: the observer hears of the completion, once it moved on.
    void CompleteCurrentActivity(bool report = true);
    // The current timer has run out in a session that counts overtime.
    void EnterOvertime();
    void BeginActivityMetrics();
    void EndActivityMetrics();

    Clock& clock_;
    const WallClock& wallClock_;
    Ticker& ticker_;
    SessionObserver& observer_;

    bool active_ = false;
    bool paused_ = false;
    std::uint64_t pauseCount_ = 0;
    bool pauseBetweenActivities_ = false;
    bool suppressMetrics_ = false;
    bool changingActivity_ = false;
    bool countdownShown_ = true;
    bool countsOvertime_ = false;
    int endWarningSeconds_ = 0;
    bool endWarned_ = false;
    std::uint64_t visitNumber_ = 0;
    // Clock reading at the last tick, activation or entry, in milliseconds.
    std::int64_t lastTickTime_ = 0;
    // Clock reading when the current stretch of running began: the last
    // activation, or the entry into the current activity.
    std::int64_t runningSince_ = 0;
    // Milliseconds run in the current activity since it was entered; the
    // state's elapsedSeconds is its whole seconds.
    std::int64_t activityElapsed_ = 0;
    int currentIndex_ = -1;
    std::vector<Entry> entries_;
    std::string sessionGuid_;
    std::string listName_;
    // The open visit's start on the wall clock (Unix milliseconds) and the
    // session clock's reading then.
    std::int64_t visitWallStart_ = 0;
    std::int64_t visitClockStart_ = 0;
    // Where the session's last recorded visit stopped on the wall clock;
    // none before its first.
    bool visitStopped_ = false;
    std::int64_t lastVisitStop_ = 0;
    // The open visit's paused time so far, and the session clock's reading
    // when the pause under way began (-1 when none is).
    std::int64_t visitPaused_ = 0;
    std::int64_t pausedSince_ = -1;
    std::shared_ptr<SessionMetrics> currentMetrics_;
    std::list<std::shared_ptr<SessionMetrics>> metrics_;
    // A visit was recorded that neither SaveSessionProgress nor
    // SaveSessionData has been told of.
    bool visitToReport_ = false;
};

}  // namespace quillmark
