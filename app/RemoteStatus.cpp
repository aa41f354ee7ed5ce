/*
 * Takes a snapshot of a session's state, names the properties that differ between two snapshots,
 * and puts one snapshot into a line of text. From reads the session once; the other two work on
 * the stored values alone.
 */
#include "app/RemoteStatus.h"

#include "session/SessionManager.h"

namespace quillmark {

RemoteStatus RemoteStatus::From(const SessionManager& session) {
    RemoteStatus status;
    status.running = session.GetActivityCount() > 0 && session.IsActive();
    // Without a running session the fields below keep what a new RemoteStatus holds, so two idle
    // snapshots compare equal in ChangedProperties.
    if (!status.running) {
        return status;
    }
    status.listName = session.GetListName();
    if (session.HasCurrentActivity()) {
        status.activityName = session.GetCurrentActivityName();
        status.secondsLeft = session.GetSecondsLeftNow();
    }
    status.paused = session.IsPaused();
    status.activityIndex = session.GetCurrentIndex();
    status.activityCount = session.GetActivityCount();
    return status;
}

// A difference in secondsLeft alone gives an empty result, so the passing of time is not reported
// as a change.
std::vector<std::string> RemoteStatus::ChangedProperties(const RemoteStatus& before,
                                                         const RemoteStatus& after) {
    std::vector<std::string> changed;
    if (before.running != after.running) {
        changed.emplace_back("Running");
    }
    if (before.listName != after.listName) {
        changed.emplace_back("ListName");
    }
    if (before.activityName != after.activityName) {
        changed.emplace_back("ActivityName");
    }
    if (before.paused != after.paused) {
        changed.emplace_back("Paused");
    }
    if (before.activityIndex != after.activityIndex) {
        changed.emplace_back("ActivityIndex");
    }
    if (before.activityCount != after.activityCount) {
        changed.emplace_back("ActivityCount");
    }
    return changed;
}

std::string RemoteStatus::FormatLine() const {
    if (!running) {
        return "No session is running.";
    }
    // activityIndex counts from 0: index 0 with a count of 3 reads "(activity 1 of 3)".
    return listName + ": " + activityName + ", " + SessionManager::FormatSeconds(secondsLeft) +
           " left, " + (paused ? "paused" : "running") + " (activity " +
           std::to_string(activityIndex + 1) + " of " + std::to_string(activityCount) + ")";
}

}  // namespace quillmark
