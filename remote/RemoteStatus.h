#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillmark {

class SessionManager;

// The running copy's session as the remote interface reads it: one value per
// property, taken at once.
struct RemoteStatus {
    bool running = false;
    std::string listName;      // empty without a session
    std::string activityName;  // empty without a current activity
    bool paused = false;
    // A reminder waiting to be marked completed: no time runs, nothing pauses.
    bool awaitingCompletion = false;
    // The current timer ran out and waits, counting overtime (secondsLeft
    // is 0), these seconds so far.
    bool overtime = false;
    std::int32_t overtimeSeconds = 0;
    // Paused because the user went away, and not touched since; then what
    // took them away: "screen-locked", "suspended" or "idle" (else empty).
    bool pausedWhileAway = false;
    std::string awayReason;
    std::int32_t secondsLeft = 0;     // the current timer's time left now; 0 otherwise
    std::int32_t activityIndex = -1;  // from 0; -1 without a session
    std::int32_t activityCount = 0;
    // The next reminder of any list: its list's name and when, as local
    // time with its offset ("2027-01-05T07:00:00+01:00"); both empty when
    // no list has a schedule.
    std::string nextReminderList;
    std::string nextReminderTime;
    // When the session is done if every activity runs its planned time
    // (SessionEndTime), Unix seconds; 0 without a session.
    std::int64_t endsAt = 0;

    static RemoteStatus From(const SessionManager& session);
    // The form of nextReminderTime of a moment, under the time zone's rules
    // (TZ).
    static std::string ReminderTimeText(std::int64_t unixSeconds);

    // The names of the properties that differ, in interface order. The time
    // left is never among them, nor the overtime's seconds: they change every
    // second, and readers ask for them when they want them.
    //
    // The end time is among them when a session starts or ends, when the
    // pause, the activity or the list's length changed and the end moved
    // with it, and else once it has moved a whole minute from `before`: a
    // session that runs to plan keeps its end; a paused one moves it every
    // second, told once a minute.
    static std::vector<std::string> ChangedProperties(const RemoteStatus& before,
                                                      const RemoteStatus& after);
    // What a listener holds after the changes from `before` to `after` were
    // sent: `after`, but the end time it was last told while that is kept.
    static RemoteStatus Announced(const RemoteStatus& before, const RemoteStatus& after);

    // The command line's one status line: "LIST: ACTIVITY, HH:MM:SS left,
    // running (activity N of M)" or "... paused ...", for a reminder "LIST:
    // ACTIVITY, waiting to be marked completed (activity N of M)", for a
    // timer in overtime "LIST: ACTIVITY, +00:37 overtime, running ...", or "No
    // session is running.", in the user's language. A pause of the user's
    // absence says why: "paused (screen locked)".
    std::string FormatLine() const;
    // The line "--next-reminder" prints: "Next: LIST at 2027-01-05 07:00", or
    // "No list has a schedule.", in the user's language.
    std::string FormatNextReminderLine() const;

private:
    static bool EndsAtMoved(const RemoteStatus& before, const RemoteStatus& after);
};

}  // namespace quillmark
