#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace quillmark {

class Clock;
class SessionCommands;
class SessionManager;
class Settings;
class WallClock;

// What the desktop says of the user being away.
enum class AwayCause { ScreenLocked = 1, Suspended = 2, Idle = 4 };

// Pauses a running timer while the user is away and tells of it when they
// come back. Locking the screen pauses (when Settings::GetPauseWhenLocked);
// a suspend always does, since the session's clock does not count the time
// asleep anyway: the pause only makes it one the user sees. An idle desk
// pauses when Settings::GetPauseWhenIdleMinutes is not 0, dated back to
// when the idleness began, so that time counts as paused, not run. The
// pause is the Pause command itself. Nothing else is paused: a reminder has no time
// to stop, and a session already paused (by the user, or between
// activities) stays as it was and is never resumed by coming back.
//
// The user is back once every cause has ended (a wake while the screen is
// still locked is not yet back). Then a pause made here is resumed
// (Settings::GetResumeWhenBack) or told of; one the user has since acted on
// (resumed, moved, stopped) is forgotten.
class AwayPause {
public:
    // Told, on coming back, how long the user was away (wall-clock
    // milliseconds, the time asleep included).
    using TellBack = std::function<void(std::int64_t awayMilliseconds)>;

    // Nothing is owned; everything outlives this.
    AwayPause(const SessionManager& session, SessionCommands& commands, const Settings& settings,
              Clock& clock, const WallClock& wallClock, TellBack tellBack);

    // `cause` began `milliseconds` ago (an idle desk is known for idle once
    // it has been so for a while); the pause it makes is dated back to then.
    void Away(AwayCause cause, std::int64_t milliseconds = 0);
    void Back(AwayCause cause);
    // Told whenever the session changes: a session that starts while the
    // user is away (a reminder's Start on the lock screen, a launch from
    // the command line) pauses at once, as though it had run at the lock.
    void SessionChanged();

    // The session is paused by an absence and nobody has touched it since.
    bool IsPausedWhileAway() const;
    // What made that pause; meaningful only while IsPausedWhileAway.
    AwayCause GetPauseCause() const { return pauseCause_; }
    bool IsAway() const { return causes_ != 0; }

    // The told pause's buttons: each acts only while it is still that pause.
    void Resume();
    void Stop();

    // Whole minutes as the notice shows them: rounded, at least 1.
    static int MinutesAway(std::int64_t awayMilliseconds);

private:
    // Pauses for `cause` if it may and the session can be paused.
    void PauseFor(AwayCause cause, std::int64_t milliseconds);

    const SessionManager& session_;
    SessionCommands& commands_;
    const Settings& settings_;
    Clock& clock_;
    const WallClock& wallClock_;
    TellBack tellBack_;

    unsigned causes_ = 0;
    bool paused_ = false;
    AwayCause pauseCause_ = AwayCause::ScreenLocked;
    std::int64_t pausedAt_ = 0;
    // The session and pause this absence made, to know it is still that one.
    std::string sessionGuid_;
    int activityIndex_ = -1;
    std::uint64_t pauseCount_ = 0;
    // The last session SessionChanged saw running.
    std::string seenSession_;
};

}  // namespace quillmark
