/*
 * Turns the desktop's away and back signals into session commands. Away and SessionChanged lead to
 * PauseFor, which pauses and then records the session, activity and pause count; Back, Resume and
 * Stop act only while IsPausedWhileAway finds that record still matching the live session. So
 * nothing has to report a user's own resume, skip or stop: the record simply stops matching.
 * Causes are kept as bits whether or not they paused anything.
 */
#include "session/AwayPause.h"

#include <algorithm>
#include <utility>

#include "session/Clock.h"
#include "session/SessionCommandStates.h"
#include "session/SessionCommands.h"
#include "session/SessionManager.h"
#include "store/Settings.h"
#include "util/WallClock.h"

namespace quillmark {

AwayPause::AwayPause(const SessionManager& session, SessionCommands& commands,
                     const Settings& settings, Clock& clock, const WallClock& wallClock,
                     TellBack tellBack)
    : session_(session),
      commands_(commands),
      settings_(settings),
      clock_(clock),
      wallClock_(wallClock),
      tellBack_(std::move(tellBack)) {}

void AwayPause::Away(AwayCause cause, std::int64_t milliseconds) {
    causes_ |= static_cast<unsigned>(cause);
    if (session_.IsRunning()) {
        seenSession_ = session_.GetSessionGuid();  // what it pauses is no new session
    }
    PauseFor(cause, milliseconds);
}

void AwayPause::SessionChanged() {
    if (!session_.IsRunning() || session_.GetSessionGuid() == seenSession_) {
        return;
    }
    seenSession_ = session_.GetSessionGuid();
    // Suspended comes first because no setting can turn it off; once one cause has paused, the
    // later ones return early in PauseFor. The age is 0 because the session began after the user
    // left.
    for (AwayCause cause : {AwayCause::Suspended, AwayCause::ScreenLocked, AwayCause::Idle}) {
        if ((causes_ & static_cast<unsigned>(cause)) != 0) {
            PauseFor(cause, 0);
        }
    }
}

void AwayPause::PauseFor(AwayCause cause, std::int64_t milliseconds) {
    if (IsPausedWhileAway()) {
        return;  // a second cause (a suspend after the lock) changes nothing
    }
    if ((cause == AwayCause::ScreenLocked && !settings_.GetPauseWhenLocked()) ||
        (cause == AwayCause::Idle && settings_.GetPauseWhenIdleMinutes() == 0)) {
        return;
    }
    if (!SessionCommandStates::From(session_).pause) {
        return;
    }
    const std::int64_t ago = std::max<std::int64_t>(milliseconds, 0);
    commands_.PauseSince(clock_.NowMilliseconds() - ago);
    // Recorded only once the session really is paused; the count read below then includes this
    // pause, so a resume and a new pause no longer match.
    if (!session_.IsPaused()) {
        return;
    }
    paused_ = true;
    pauseCause_ = cause;
    pausedAt_ = wallClock_.UnixMilliseconds() - ago;
    sessionGuid_ = session_.GetSessionGuid();
    activityIndex_ = session_.GetCurrentIndex();
    pauseCount_ = session_.GetPauseCount();
}

void AwayPause::Back(AwayCause cause) {
    const unsigned bit = static_cast<unsigned>(cause);
    if ((causes_ & bit) == 0) {
        return;
    }
    causes_ &= ~bit;
    if (causes_ != 0 || !IsPausedWhileAway()) {
        return;
    }
    if (settings_.GetResumeWhenBack()) {
        Resume();
        return;
    }
    if (tellBack_) {
        // The wall clock may have been set back meanwhile, giving a negative span, which is told
        // as 0.
        const std::int64_t away = wallClock_.UnixMilliseconds() - pausedAt_;
        tellBack_(away > 0 ? away : 0);
    }
}

bool AwayPause::IsPausedWhileAway() const {
    return paused_ && session_.IsRunning() && session_.IsPaused() &&
           session_.GetSessionGuid() == sessionGuid_ &&
           session_.GetCurrentIndex() == activityIndex_ && session_.GetPauseCount() == pauseCount_;
}

void AwayPause::Resume() {
    if (!IsPausedWhileAway()) {
        return;
    }
    // Cleared before the command, so whatever the command triggers no longer finds an absence
    // pause.
    paused_ = false;
    commands_.TogglePause();
}

void AwayPause::Stop() {
    if (!IsPausedWhileAway()) {
        return;
    }
    paused_ = false;
    commands_.StopSession();
}

int AwayPause::MinutesAway(std::int64_t awayMilliseconds) {
    // Adding half a minute rounds to the nearest: 89999 ms gives 1, 90000 ms gives 2.
    const std::int64_t minutes = (awayMilliseconds + 30000) / 60000;
    return minutes < 1 ? 1 : static_cast<int>(minutes);
}

}  // namespace quillmark
