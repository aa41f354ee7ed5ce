#pragma once

#include <cstdint>
#include <string>

#include "display/DisplayAccessibleState.h"

namespace quillmark {

class SessionManager;

// What the display says aloud to a screen reader while a session runs, and
// when: the activity as it starts ("Stretching, 5 minutes"), the time left
// as it reaches 5 minutes, 1 minute and 10 seconds, a pause and a resume,
// and the session's end; never the seconds as they pass. Plain rules over
// two looks at the session, one status update apart, so that the moments are
// exact to the tick.
class SpokenCountdown {
public:
    // The marks of the time left that are said as the countdown reaches
    // them, longest first.
    static constexpr std::int32_t kMarks[] = {300, 60, 10};

    // The session as the rules look at it at one status update.
    struct Moment {
        using Phase = DisplayAccessibleState::Phase;

        static Moment Of(const SessionManager& session);

        Phase phase = Phase::NoSession;
        std::string sessionGuid;
        int index = -1;
        int count = 0;
        std::string activityName;
        bool reminder = false;
        // A timer's, read from the clock now; 0 for a reminder.
        std::int32_t secondsLeft = 0;
        // With no session: whether the last visit stored ended complete.
        bool lastVisitComplete = false;
    };

    // What to say now that the session stands at `now`, having stood at
    // `before` at the last status update; empty when nothing is to be said.
    // A new activity (a new session, next, previous, or the same one
    // restarted or given more time) is said with its time left, and no mark
    // it already starts within is said after it: a 4-minute timer is said as
    // "4 minutes" and next at 1 minute. Of several marks passed at once (the
    // session slept through them) only the time left now is said.
    static std::string Between(const Moment& before, const Moment& now);

    // The time left, said when asked for (a key): "4 minutes, 12 seconds left".
    static std::string TimeLeft(const Moment& now);

    // "1 hour, 5 minutes", "1 minute, 10 seconds", "0 seconds".
    static std::string Duration(std::int32_t seconds);
};

}  // namespace quillmark
