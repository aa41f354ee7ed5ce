#include "session/SessionEndTime.h"

#include <algorithm>

#include "session/SessionManager.h"
#include "util/Translation.h"
#include "util/WallClock.h"

namespace quillmark {

std::int64_t SessionEndTime::SecondsToRun(const SessionManager& session) {
    if (!session.IsRunning()) {
        return 0;
    }
    const auto& entries = session.GetEntries();
    const int current = session.GetCurrentIndex();
    std::int64_t seconds = 0;
    if (entries[current].first->GetType() == ActivityType::Timer) {
        seconds = std::max<std::int64_t>(0, session.GetSecondsLeftNow());
    }
    for (std::size_t i = static_cast<std::size_t>(current) + 1; i < entries.size(); ++i) {
        if (entries[i].first->GetType() == ActivityType::Timer) {
            seconds += std::max<std::int64_t>(0, entries[i].second->durationSeconds);
        }
    }
    return seconds;
}

std::int64_t SessionEndTime::EndsAt(const SessionManager& session, const WallClock& wallClock) {
    if (!session.IsRunning()) {
        return 0;
    }
    return UnixSecondsOf(wallClock.UnixMilliseconds()) + SecondsToRun(session);
}

std::string SessionEndTime::Line(std::int64_t endsAt, bool paused, const TimeZone& zone,
                                 ClockForm form) {
    if (endsAt == 0) {
        return "";
    }
    const std::string time = TimeOfDayTextAt(endsAt, zone, form);
    return paused
               // TRANSLATORS: under the display's countdown while the session is paused; %s is
               // the time of day ("07:48", "7:48 AM") it would end if resumed at once.
               ? FormatText(Tr("Paused \u2014 done at %s if resumed now"), time)
               // TRANSLATORS: under the display's countdown; %s is the time of day ("07:42",
               // "7:42 AM") the session ends if every activity runs its time.
               : FormatText(Tr("Done at %s"), time);
}

std::int64_t SessionEndTime::Steady(std::int64_t endsAt) {
    if (endsAt == 0 || held_ == 0 || endsAt > held_ + 1 || endsAt < held_ - 1) {
        held_ = endsAt;
    }
    return held_;
}

}  // namespace quillmark
