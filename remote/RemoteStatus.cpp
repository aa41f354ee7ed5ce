#include "remote/RemoteStatus.h"

#include "session/SessionManager.h"
#include "util/Translation.h"

namespace quillmark {

RemoteStatus RemoteStatus::From(const SessionManager& session) {
    RemoteStatus status;
    status.running = session.IsRunning();
    if (!status.running) {
        return status;
    }
    status.listName = session.GetListName();
    status.activityName = session.GetCurrentActivityName();
    status.secondsLeft = session.GetSecondsLeftNow();
    status.paused = session.IsPaused();
    status.awaitingCompletion = session.CanMarkCompleted();
    status.activityIndex = session.GetCurrentIndex();
    status.activityCount = session.GetActivityCount();
    return status;
}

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
    if (before.awaitingCompletion != after.awaitingCompletion) {
        changed.emplace_back("AwaitingCompletion");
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
        return Tr("No session is running.");
    }
    if (awaitingCompletion) {
        // TRANSLATORS: the line "quillmark --status" prints during a reminder: %1$s the
        // list, %2$s the reminder, %3$d and %4$d its place in the list and the list's length.
        return FormatText(Tr("%1$s: %2$s, waiting to be marked completed (activity %3$d of %4$d)"),
                          listName, activityName, activityIndex + 1, activityCount);
    }
    // TRANSLATORS: the line "quillmark --status" prints: %1$s the list, %2$s the activity,
    // %3$s the time left as 00:24:13, %4$s "paused" or "running", %5$d and %6$d the
    // activity's place in the list and the list's length.
    return FormatText(Tr("%1$s: %2$s, %3$s left, %4$s (activity %5$d of %6$d)"), listName,
                      activityName, SessionManager::FormatSeconds(secondsLeft),
                      // TRANSLATORS: the state in the line "quillmark --status" prints.
                      paused ? Tr("paused") : Tr("running"), activityIndex + 1, activityCount);
}

}  // namespace quillmark
