/*
 * Turns stored visit texts into real lengths and folds a session's visits into one summary. Each
 * visit goes through VisitSeconds in a single pass, and the mean percentage is divided out after
 * the loop.
 */
#include "store/SessionSummary.h"

#include <algorithm>

#include "util/DateTimeUtility.h"
#include "util/LocalTimeReader.h"

namespace quillmark {

namespace {

// Done as the viewer's status picture tells it: within a thousandth of 100.
constexpr double kDonePercent = 99.999;

}  // namespace

long long VisitSeconds(LocalTimeReader& reader, std::string_view started,
                       std::string_view stopped, long long pausedSeconds) {
    long long seconds = 0;
    if (!reader.SecondsBetween(started, stopped, seconds)) {
        return 0;
    }
    // The inner limit keeps a negative pause from lengthening the visit; the outer one turns a
    // reversed visit or an overlong pause into 0: 300 seconds less 900 gives 0, not -600.
    return std::max(0LL, seconds - std::max(0LL, pausedSeconds));
}

SessionSummary SummariseVisits(const std::vector<VisitTimes>& visits, LocalTimeReader& reader) {
    SessionSummary summary;
    double percents = 0.0;
    for (const VisitTimes& visit : visits) {
        summary.seconds += VisitSeconds(reader, visit.started, visit.stopped, visit.pausedSeconds);
        summary.visits += 1;
        summary.done += visit.percent >= kDonePercent ? 1 : 0;
        // A visit with unreadable times still weighs in the mean, as it does in the visit count.
        percents += std::clamp(visit.percent, 0.0, 100.0);
        // Date-time texts sort in time order, as text.
        if (IsValidDateTimeText(visit.started) &&
            (summary.started.empty() || visit.started < summary.started)) {
            summary.started = visit.started;
        }
        if (IsValidDateTimeText(visit.stopped) &&
            (summary.stopped.empty() || visit.stopped > summary.stopped)) {
            summary.stopped = visit.stopped;
        }
    }
    if (summary.visits > 0) {
        summary.completion = percents / static_cast<double>(summary.visits);
    }
    return summary;
}

}  // namespace quillmark
