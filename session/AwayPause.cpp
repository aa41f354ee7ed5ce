#include "session/AwayPause.h"

#include <utility>

#include "session/SessionCommandStates.h"
#include "session/SessionCommands.h"
#include "session/SessionManager.h"
#include "store/Settings.h"
#include "util/WallClock.h"

namespace quillmark {

AwayPause::AwayPause(const SessionManager& session, SessionCommands& commands,
                     const Settings& settings, const WallClock& wallClock, TellBack tellBack)
    : session_(session),
      commands_(commands),
      settings_(settings),
      wallClock_(wallClock),
      tellBack_(std::move(tellBack)) {}

void AwayPause::Away(AwayCause cause) {
    causes_ |= static_cast<unsigned>(cause);
    if (IsPausedWhileAway()) {
        return;  // a second cause (a suspend after the lock) changes nothing
    }
    if (cause == AwayCause::ScreenLocked && !settings_.GetPauseWhenLocked()) {
        return;
    }
    if (!SessionCommandStates::From(session_).pause) {
        return;
    }
    commands_.TogglePause();
    if (!session_.IsPaused()) {
        return;
    }
    paused_ = true;
    pauseCause_ = cause;
    pausedAt_ = wallClock_.UnixMilliseconds();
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
    const std::int64_t minutes = (awayMilliseconds + 30000) / 60000;
    return minutes < 1 ? 1 : static_cast<int>(minutes);
}

}  // namespace quillmark
