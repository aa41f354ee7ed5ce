#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmark {

class LocalTimeReader;

// How long a stored visit really lasted: from its start to its stop in real
// seconds under the time zone's rules (across midnight and a daylight-saving
// change alike), less the time it stood paused. Never below 0; 0 when either
// text is no date-time. The session engine stores no pauses yet, so the
// stored visits pass 0.
long long VisitSeconds(LocalTimeReader& reader, std::string_view started,
                       std::string_view stopped, long long pausedSeconds = 0);

// One visit as the summary needs it, every text as stored.
struct VisitTimes {
    std::string started;
    std::string stopped;
    long long pausedSeconds = 0;
    double percent = 0.0;
};

// What the history shows of one session, summed from its visits.
struct SessionSummary {
    // The earliest start and the latest stop of its visits that are
    // date-times; empty when none is.
    std::string started;
    std::string stopped;
    // The real time of its visits (VisitSeconds, summed): pauses and time
    // between visits are not part of it.
    long long seconds = 0;
    long long visits = 0;
    // The visits completed: stored at 100 % within a thousandth (the engine
    // stores exactly 100 for a finished timer and a reminder marked done).
    long long done = 0;
    // The mean of the visits' percentages, each held within 0..100; 0 for
    // a session without visits.
    double completion = 0.0;
};

// The summary of a session's visits. Database::GetSessionSummary sums the
// same in SQL.
SessionSummary SummariseVisits(const std::vector<VisitTimes>& visits, LocalTimeReader& reader);

}  // namespace quillmark
