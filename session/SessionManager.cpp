/*
 * Runs a list of activities one after another, measures their time and tells an observer how they
 * progress. Setup fills entries_, MoveToActivity makes one entry current, and Activate starts the
 * ticker, whose callback Tick counts time and moves on when a timer runs out. Elapsed time is
 * activityElapsed_ plus, while running, the stretch since lastTickTime_, so that stretch has to be
 * counted before a pause begins. Each visit to an activity can also leave a metrics record, opened
 * on entering and closed on leaving or completing. With the countdown hidden, one wake at the
 * timer's end replaces the regular ticks.
 */
#include "session/SessionManager.h"

#include <algorithm>

#include "session/Clock.h"
#include "session/SessionObserver.h"
#include "session/Ticker.h"
#include "util/DateTimeUtility.h"
#include "util/Guid.h"
#include "util/Translation.h"
#include "util/WallClock.h"

namespace quillmark {

namespace {

std::string DateTimeTextOf(std::int64_t unixMilliseconds) {
    std::string text;
    DateTimeTextAt(UnixSecondsOf(unixMilliseconds), text);
    return text;
}

}  // namespace

// Measured against durationSeconds, without the added time: 330 seconds into a timer planned for
// 300 gives 110, clamped to 100, even if added time keeps it running.
float SessionManager::ActivityState::GetPercentCompleted() const {
    if (markedCompleted) {
        return 100.0f;
    }
    if (durationSeconds == 0) {
        return 0.0f;
    }
    const float percent =
        static_cast<float>(elapsedSeconds) / static_cast<float>(durationSeconds) * 100.0f;
    return std::clamp(percent, 0.0f, 100.0f);
}

bool SessionManager::ActivityState::IsComplete() const {
    if (markedCompleted) {
        return true;
    }
    // With nothing given, 0 elapsed would already satisfy the second test, so the first keeps an
    // entry of no length from completing by itself.
    return GivenSeconds() > 0 && elapsedSeconds >= GivenSeconds();
}

SessionManager::SessionManager(Clock& clock, const WallClock& wallClock, Ticker& ticker,
                               SessionObserver& observer)
    : clock_(clock), wallClock_(wallClock), ticker_(ticker), observer_(observer) {}

// The ticker's callback captures this, so it must not fire once the object is gone.
SessionManager::~SessionManager() { ticker_.Stop(); }

// The whole list is checked before anything changes, so a refusal leaves the loaded session as it
// was. Null entries pass the check and are left out. Afterwards nothing is current until
// MoveToActivity picks an index.
bool SessionManager::Setup(const std::string& listName,
                           const std::vector<std::shared_ptr<Activity>>& activities,
                           bool pauseBetweenActivities, bool suppressMetrics) {
    for (const auto& activity : activities) {
        if (activity && !activity->CanRun()) {
            return false;
        }
    }
    // Has to precede the assignments below, since it clears suppressMetrics_ and listName_.
    Reset();
    suppressMetrics_ = suppressMetrics;
    entries_.reserve(activities.size());
    for (const auto& activity : activities) {
        if (!activity) {
            continue;
        }
        auto state = std::make_shared<ActivityState>();
        state->durationSeconds = activity->GetDuration();
        entries_.emplace_back(activity->Clone(), std::move(state));
    }
    sessionGuid_ = NewGuid();
    listName_ = listName;
    pauseBetweenActivities_ = pauseBetweenActivities;
    return true;
}

void SessionManager::Reset() {
    entries_.clear();
    metrics_.clear();
    currentMetrics_.reset();
    visitToReport_ = false;
    visitStopped_ = false;
    visitPaused_ = 0;
    // -1 stands for no open pause; a reading of 0 or more is taken as the start of one.
    pausedSince_ = -1;
    lastTickTime_ = 0;
    activityElapsed_ = 0;
    active_ = false;
    paused_ = false;
    suppressMetrics_ = false;
    countsOvertime_ = false;
    currentIndex_ = -1;
    listName_.clear();
}

void SessionManager::Activate() {
    if (!HasCurrentActivity()) {
        return;
    }
    // Time before this moment, paused time included, is never counted.
    lastTickTime_ = clock_.NowMilliseconds();
    // Closes the open pause into the visit's total: paused at 5000 and resumed at 8000 adds 3000.
    if (pausedSince_ >= 0) {
        visitPaused_ += lastTickTime_ - pausedSince_;
        pausedSince_ = -1;
    }
    paused_ = false;
    active_ = true;
    StartTicking();
    SendStatusUpdate();
}

// A repeated call while paused sends the status again but counts no time and does not raise
// pauseCount_.
void SessionManager::Pause() {
    // The running stretch must be counted first, because ElapsedNow leaves it out once paused_ is
    // set.
    if (active_ && !paused_) {
        CountElapsedTime();
    }
    if (!paused_) {
        ++pauseCount_;
    }
    ticker_.Stop();
    // Between activities no metrics are open yet, so BeginActivityMetrics opens that pause
    // instead.
    if (pausedSince_ < 0 && currentMetrics_) {
        pausedSince_ = clock_.NowMilliseconds();
    }
    paused_ = true;
    SendStatusUpdate();
}

void SessionManager::Tick() {
    if (!GetCurrentActivityState()) {
        return;
    }
    CountElapsedTime();
    // A timer in overtime still counts as complete, so without the second test it would be
    // reported again on the next tick.
    const bool ranOut = IsCurrentActivityComplete() && !IsInOvertime();
    const bool waits = ranOut && countsOvertime_ &&
                       GetCurrentActivity()->GetType() == ActivityType::Timer;
    // Set before the status goes out, so the text already reads as overtime, not as 00:00:00.
    if (waits) {
        GetCurrentActivityState()->overtime = true;
    }
    SendStatusUpdate();
    if (waits) {
        EnterOvertime();
    } else if (ranOut) {
        CompleteCurrentActivity();
    } else if (!countdownShown_ && active_ && !paused_ && !IsInOvertime()) {
        StartTicking();  // woken early: sleep on until the end
    }
}

// The timer stays current and its metrics stay open, so the overtime belongs to the same visit.
void SessionManager::EnterOvertime() {
    // The countdown goes on counting up while shown; hidden, nothing ends
    // by itself any more, so nothing wakes the session.
    if (!countdownShown_) {
        ticker_.Stop();
    }
    observer_.OnActivityCompleted(GetCurrentActivity());
}

bool SessionManager::IsInOvertime() const {
    const auto state = GetCurrentActivityState();
    return state && state->overtime;
}

// Switching this off while a timer is in overtime ends that timer at once: the session moves on,
// or asks the observer to stop after the last activity.
void SessionManager::SetCountsOvertime(bool counts) {
    countsOvertime_ = counts;
    if (!counts && IsInOvertime()) {
        if (active_ && !paused_) {
            CountElapsedTime();
        }
        GetCurrentActivityState()->overtime = false;
        CompleteCurrentActivity(false);  // its completion was reported as it ran out
    }
}

void SessionManager::AddMinute() {
    const auto activity = GetCurrentActivity();
    const auto state = GetCurrentActivityState();
    if (!activity || !state || activity->GetType() != ActivityType::Timer) {
        return;
    }
    // Hidden, a timer in overtime gets no ticks, so elapsedSeconds would still date from the
    // moment it ran out.
    if (active_ && !paused_) {
        CountElapsedTime();
    }
    constexpr std::int64_t kMostAdded = INT32_MAX / 2;
    if (state->overtime) {
        // A fresh countdown from the second the display shows.
        state->overtime = false;
        // Time already run over is kept as added time: 342 seconds into a timer planned for 300,
        // the sum is 42 + kAddedSeconds.
        state->addedSeconds = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            std::int64_t{state->elapsedSeconds} + kAddedSeconds - state->durationSeconds, 0,
            kMostAdded));
    } else {
        state->addedSeconds = static_cast<std::int32_t>(
            std::min<std::int64_t>(std::int64_t{state->addedSeconds} + kAddedSeconds, kMostAdded));
    }
    if (active_ && !paused_) {
        StartTicking();  // hidden: the new end is later
    }
    SendStatusUpdate();
}

// While the session is paused or not active only the flag changes; the next Activate picks the
// matching way of ticking.
void SessionManager::SetCountdownShown(bool shown) {
    if (shown == countdownShown_) {
        return;
    }
    countdownShown_ = shown;
    if (!active_ || paused_) {
        return;
    }
    StartTicking();
    if (shown) {
        Tick();  // what was not reported while asleep, at once
    }
}

void SessionManager::StartTicking() {
    if (countdownShown_) {
        ticker_.Start(kTickMilliseconds, [this] { Tick(); });
        return;
    }
    // The toolkit's timer takes an int; a wake that comes early sleeps on.
    constexpr std::int64_t kLongestWake = std::int64_t{1} << 30;
    // A reminder, a timer of no length or one in overtime has no end to wake for, which shows as a
    // negative value and stops the ticker.
    const std::int64_t remaining = MillisecondsToCompletion();
    if (remaining < 0) {
        ticker_.Stop();
    } else {
        // A timer already due still gets a wait of 1 ms. One with more than 2^30 ms left, about 12
        // days, sleeps in pieces, as Tick starts the next wait.
        ticker_.StartOnce(static_cast<int>(std::clamp<std::int64_t>(remaining, 1, kLongestWake)),
                          [this] { Tick(); });
    }
}

// Returns -1 when nothing will end by itself, and 0 when the end is due but not yet counted. With
// 300 seconds given, 120000 ms counted and 5000 ms since then, it returns 175000.
std::int64_t SessionManager::MillisecondsToCompletion() const {
    const auto activity = GetCurrentActivity();
    const auto state = GetCurrentActivityState();
    if (!activity || !state || activity->GetType() != ActivityType::Timer ||
        state->GivenSeconds() == 0 || state->IsComplete()) {
        return -1;
    }
    return std::max<std::int64_t>(state->GivenSeconds() * 1000 - ElapsedNow(), 0);
}

// Reads the time without storing it, so callers get a current figure even while the hidden
// countdown sends no ticks.
std::int64_t SessionManager::ElapsedNow() const {
    if (!active_ || paused_) {
        return activityElapsed_;
    }
    return std::max<std::int64_t>(activityElapsed_ + (clock_.NowMilliseconds() - lastTickTime_), 0);
}

// Restarting from now keeps a stretch from being counted twice. It does not look at paused_, so
// call it only while time runs; Tick relies on Pause having stopped the ticker.
void SessionManager::CountElapsedTime() {
    const auto state = GetCurrentActivityState();
    if (!state) {
        return;
    }
    constexpr std::int64_t kMaxElapsed = std::int64_t{INT32_MAX} * 1000;
    const std::int64_t now = clock_.NowMilliseconds();
    activityElapsed_ =
        std::clamp<std::int64_t>(activityElapsed_ + (now - lastTickTime_), 0, kMaxElapsed);
    lastTickTime_ = now;
    if (GetCurrentActivity()->GetType() == ActivityType::Timer) {
        // Only whole seconds go to the state: at 1999 ms it shows 1, and the other 999 ms stay in
        // activityElapsed_ for the next count.
        state->elapsedSeconds = static_cast<std::int32_t>(activityElapsed_ / 1000);
    }
}

void SessionManager::MoveToActivity(int index) {
    if (HasCurrentActivity()) {
        // Must run before currentIndex_ changes, because the metrics are closed from the current
        // entry's state.
        LeaveCurrentActivity();
    }
    currentIndex_ = index;
    EnterCurrentActivity();
    // Reported once the next activity runs (or waits, paused), so what is
    // stored is a session that simply goes on.
    if (visitToReport_) {
        visitToReport_ = false;
        observer_.SaveSessionProgress();
    }
}

void SessionManager::LeaveCurrentActivity() {
    // A timer in overtime ran out but its visit goes on until now.
    if (!IsCurrentActivityComplete() || IsInOvertime()) {
        EndActivityMetrics();
    }
}

// Clears the entry's state, so an activity visited again starts afresh. Stop also comes through
// here with index -1, which only resets the time.
void SessionManager::EnterCurrentActivity() {
    // The new activity's time starts now, not at the last tick.
    activityElapsed_ = 0;
    lastTickTime_ = clock_.NowMilliseconds();
    const auto state = GetCurrentActivityState();
    if (state) {
        state->elapsedSeconds = 0;
        state->markedCompleted = false;
        state->addedSeconds = 0;
        state->overtime = false;
    }
    if (!HasCurrentActivity()) {
        return;
    }
    changingActivity_ = true;
    if (pauseBetweenActivities_ && active_ && !paused_ && !CanMarkCompleted()) {
        Pause();
    }
    if (CanMarkCompleted()) {
        Activate();  // a reminder always runs, even in a paused session
    } else if (!countdownShown_ && active_ && !paused_) {
        StartTicking();  // the new timer's own end
    }
    SendStatusUpdate();
    // Comes after the pause or start above, because it reads paused_ to decide whether the visit
    // begins with an open pause.
    BeginActivityMetrics();
    changingActivity_ = false;
}

// The finished activity is held in a local, since the move or stop changes what is current. The
// observer hears of the completion after that move.
void SessionManager::CompleteCurrentActivity(bool report) {
    EndActivityMetrics();
    const auto completed = GetCurrentActivity();
    if (currentIndex_ + 1 < GetActivityCount()) {
        MoveToActivity(currentIndex_ + 1);
    } else {
        observer_.StopSession();
    }
    if (report) {
        observer_.OnActivityCompleted(completed);
    }
}

void SessionManager::MarkCompleted() {
    if (!HasCurrentActivity() || !CanMarkCompleted()) {
        return;
    }
    const auto state = GetCurrentActivityState();
    // Set before completing, so the metrics record 100 percent.
    state->markedCompleted = true;
    CompleteCurrentActivity();
}

void SessionManager::Stop() {
    ticker_.Stop();
    if (HasCurrentActivity()) {
        LeaveCurrentActivity();
    }
    currentIndex_ = -1;
    EnterCurrentActivity();
    active_ = false;
    paused_ = false;
    // TRANSLATORS: shown on the display as the name and the time once a session has stopped.
    const std::string stopped = Tr("Stopped");
    observer_.UpdateSessionStatus(stopped, stopped, false);
    visitToReport_ = false;  // the whole session is stored now
    // Empty when metrics are suppressed or no visit was closed, and then there is nothing to
    // store.
    if (!metrics_.empty()) {
        observer_.SaveSessionData();
    }
}

void SessionManager::BeginActivityMetrics() {
    if (suppressMetrics_ || !GetCurrentActivity() || !GetCurrentActivityState()) {
        return;
    }
    const auto activity = GetCurrentActivity();
    visitClockStart_ = clock_.NowMilliseconds();
    visitWallStart_ = wallClock_.UnixMilliseconds();
    // A session paused between activities enters the next one paused.
    visitPaused_ = 0;
    pausedSince_ = paused_ ? visitClockStart_ : -1;
    if (visitStopped_) {
        // Keeps visits in order if the wall clock is set back: after a stop at 10:05, a clock now
        // showing 10:00 still gives a start of 10:05.
        visitWallStart_ = std::max(visitWallStart_, lastVisitStop_);
    }
    currentMetrics_ =
        std::make_shared<SessionMetrics>(sessionGuid_, listName_, activity->GetGuid(),
                                         activity->GetName(), DateTimeTextOf(visitWallStart_));
}

// A second call for the same visit finds currentMetrics_ empty and does nothing, so completing and
// then leaving an activity records it once.
void SessionManager::EndActivityMetrics() {
    const auto state = GetCurrentActivityState();
    if (suppressMetrics_ || !GetCurrentActivity() || !state || !currentMetrics_) {
        return;
    }
    const std::int64_t now = clock_.NowMilliseconds();
    // The length comes from clock_, so setting the wall clock during a visit does not stretch or
    // shrink it.
    lastVisitStop_ = visitWallStart_ + (now - visitClockStart_);
    visitStopped_ = true;
    currentMetrics_->SetStopped(DateTimeTextOf(lastVisitStop_));
    const std::int64_t paused =
        std::clamp<std::int64_t>(visitPaused_ + (pausedSince_ >= 0 ? now - pausedSince_ : 0), 0,
                                 now - visitClockStart_);
    // Rounds to the nearest second: 1499 ms gives 1 and 1500 ms gives 2.
    currentMetrics_->SetPausedSeconds((paused + 500) / 1000);
    visitPaused_ = 0;
    pausedSince_ = -1;
    currentMetrics_->SetCompleted(state->GetPercentCompleted());
    metrics_.push_back(std::move(currentMetrics_));
    currentMetrics_.reset();
    visitToReport_ = true;
}

void SessionManager::SendStatusUpdate() {
    observer_.UpdateSessionStatus(GetCurrentActivityName(), GetCurrentStatusText(),
                                  CanMarkCompleted());
}

bool SessionManager::HasCurrentActivity() const {
    return currentIndex_ >= 0 && currentIndex_ < GetActivityCount();
}

std::shared_ptr<Activity> SessionManager::GetCurrentActivity() const {
    return HasCurrentActivity() ? entries_[currentIndex_].first : nullptr;
}

std::shared_ptr<SessionManager::ActivityState> SessionManager::GetCurrentActivityState() const {
    return HasCurrentActivity() ? entries_[currentIndex_].second : nullptr;
}

std::shared_ptr<Activity> SessionManager::GetPreviousActivity() const {
    if (!HasCurrentActivity() || currentIndex_ == 0) {
        return nullptr;
    }
    return entries_[currentIndex_ - 1].first;
}

std::shared_ptr<Activity> SessionManager::GetNextActivity() const {
    if (!HasCurrentActivity() || currentIndex_ + 1 >= GetActivityCount()) {
        return nullptr;
    }
    return entries_[currentIndex_ + 1].first;
}

std::string SessionManager::GetCurrentActivityName() const {
    const auto activity = GetCurrentActivity();
    // TRANSLATORS: shown in place of an activity's name when there is no current activity.
    return activity ? activity->GetName() : Tr("Unknown");
}

std::string SessionManager::GetPreviousActivityName() const {
    const auto activity = GetPreviousActivity();
    return activity ? activity->GetName() : std::string();
}

std::string SessionManager::GetNextActivityName() const {
    const auto activity = GetNextActivity();
    return activity ? activity->GetName() : std::string();
}

// Uses the seconds last counted, which can lag behind while the countdown is hidden;
// GetCurrentStatusTextNow reads the clock.
std::string SessionManager::GetCurrentStatusText() const {
    const auto state = GetCurrentActivityState();
    return StatusTextFor(state ? state->elapsedSeconds : 0);
}

std::string SessionManager::GetCurrentStatusTextNow() const {
    const auto activity = GetCurrentActivity();
    if (!activity || activity->GetType() != ActivityType::Timer) {
        return GetCurrentStatusText();  // only a timer's time runs
    }
    return StatusTextFor(ElapsedNow() / 1000);
}

// Part seconds elapsed are dropped first: with 300 given and 124900 ms run, 176 are left. In
// overtime the result is 0.
std::int32_t SessionManager::GetSecondsLeftNow() const {
    const auto activity = GetCurrentActivity();
    const auto state = GetCurrentActivityState();
    if (!activity || !state) {
        return 0;
    }
    const std::int64_t elapsed =
        activity->GetType() == ActivityType::Timer ? ElapsedNow() / 1000 : state->elapsedSeconds;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(state->GivenSeconds() - elapsed, 0, INT32_MAX));
}

std::int32_t SessionManager::GetOvertimeSecondsNow() const {
    const auto state = GetCurrentActivityState();
    if (!state || !state->overtime) {
        return 0;
    }
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(ElapsedNow() / 1000 - state->GivenSeconds(), 0, INT32_MAX));
}

std::string SessionManager::StatusTextFor(std::int64_t elapsedSeconds) const {
    const auto activity = GetCurrentActivity();
    const auto state = GetCurrentActivityState();
    if (!activity || !state) {
        // TRANSLATORS: shown in place of the time left when there is no current activity.
        return Tr("Unknown Stats");
    }
    if (state->overtime) {
        return FormatOvertime(elapsedSeconds - state->GivenSeconds());
    }
    const std::int64_t remaining = state->GivenSeconds() - elapsedSeconds;
    return FormatSeconds(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(remaining, 0, INT32_MAX)));
}

// Expects no negative value; StatusTextFor clamps first. 3725 gives 01:02:05, and hours may pass
// two digits, as in 100:00:00.
std::string SessionManager::FormatSeconds(std::int32_t seconds) {
    const auto field = [](std::int32_t value) {
        return (value <= 9 ? "0" : "") + std::to_string(value);
    };
    return field(seconds / 3600) + ":" + field((seconds % 3600) / 60) + ":" + field(seconds % 60);
}

// Hours appear only from 3600 seconds on, without padding: 65 gives +01:05 and 3725 gives
// +1:02:05.
std::string SessionManager::FormatOvertime(std::int64_t seconds) {
    const std::int64_t over = std::clamp<std::int64_t>(seconds, 0, INT32_MAX);
    const auto field = [](std::int64_t value) {
        return (value <= 9 ? "0" : "") + std::to_string(value);
    };
    const std::string minutesSeconds = field(over % 3600 / 60) + ":" + field(over % 60);
    return "+" + (over >= 3600 ? std::to_string(over / 3600) + ":" : "") + minutesSeconds;
}

ActivityColour SessionManager::GetCurrentForegroundColour() const {
    const auto activity = GetCurrentActivity();
    return activity ? activity->GetForegroundColour() : ActivityColour();
}

ActivityColour SessionManager::GetCurrentBackgroundColour() const {
    const auto activity = GetCurrentActivity();
    return activity ? activity->GetBackgroundColour() : ActivityColour();
}

// EnterCurrentActivity clears markedCompleted before asking this, or a reminder visited again
// would not qualify.
bool SessionManager::CanMarkCompleted() const {
    const auto activity = GetCurrentActivity();
    const auto state = GetCurrentActivityState();
    return activity && state && activity->GetType() == ActivityType::Reminder &&
           !state->IsComplete();
}

bool SessionManager::IsCurrentActivityComplete() const {
    const auto state = GetCurrentActivityState();
    return state && state->IsComplete();
}

}  // namespace quillmark
