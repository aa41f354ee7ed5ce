#include "remote/RemoteStatus.h"

#include <cstdio>
#include <ctime>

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
    status.overtime = session.IsInOvertime();
    status.overtimeSeconds = session.GetOvertimeSecondsNow();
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
    if (before.overtime != after.overtime) {
        changed.emplace_back("Overtime");
    }
    if (before.pausedWhileAway != after.pausedWhileAway) {
        changed.emplace_back("PausedWhileAway");
    }
    if (before.awayReason != after.awayReason) {
        changed.emplace_back("AwayReason");
    }
    if (before.activityIndex != after.activityIndex) {
        changed.emplace_back("ActivityIndex");
    }
    if (before.activityCount != after.activityCount) {
        changed.emplace_back("ActivityCount");
    }
    if (before.nextReminderList != after.nextReminderList ||
        before.nextReminderTime != after.nextReminderTime) {
        changed.emplace_back("NextReminder");
    }
    if (EndsAtMoved(before, after)) {
        changed.emplace_back("EndsAt");
    }
    return changed;
}

bool RemoteStatus::EndsAtMoved(const RemoteStatus& before, const RemoteStatus& after) {
    if (before.endsAt == after.endsAt) {
        return false;
    }
    constexpr std::int64_t kMinute = 60;
    const bool turned = before.running != after.running || before.paused != after.paused ||
                        before.activityIndex != after.activityIndex ||
                        before.activityCount != after.activityCount;
    const std::int64_t moved =
        after.endsAt > before.endsAt ? after.endsAt - before.endsAt : before.endsAt - after.endsAt;
    return before.endsAt == 0 || after.endsAt == 0 || turned || moved >= kMinute;
}

RemoteStatus RemoteStatus::Announced(const RemoteStatus& before, const RemoteStatus& after) {
    RemoteStatus held = after;
    if (!EndsAtMoved(before, after)) {
        held.endsAt = before.endsAt;
    }
    return held;
}

std::string RemoteStatus::ReminderTimeText(std::int64_t unixSeconds) {
    const std::time_t moment = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) {
        return "";
    }
    const long offset = local.tm_gmtoff;
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

std::string RemoteStatus::FormatNextReminderLine() const {
    if (nextReminderTime.size() < 16) {
        return Tr("No list has a schedule.");
    }
    std::string when = nextReminderTime.substr(0, 16);
    when[10] = ' ';
    // TRANSLATORS: the line "quillmark --next-reminder" prints: %1$s the list, %2$s when it
    // is to start, as 2027-01-05 07:00.
    return FormatText(Tr("Next: %1$s at %2$s"), nextReminderList, when);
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
    // TRANSLATORS: the state in the line "quillmark --status" prints.
    std::string state = paused ? Tr("paused") : Tr("running");
    if (paused && pausedWhileAway) {
        // TRANSLATORS: the state in the line "quillmark --status" prints, paused by the
        // screen's lock, by a suspend or by an idle desk.
        state = awayReason == "suspended" ? Tr("paused (suspended)")
                : awayReason == "idle"    ? Tr("paused (idle)")
                                          : Tr("paused (screen locked)");
    }
    // TRANSLATORS: the line "quillmark --status" prints: %1$s the list, %2$s the activity,
    // %3$s the time left as 00:24:13, %4$s "paused" or "running", %5$d and %6$d the
    // activity's place in the list and the list's length.
    if (overtime) {
        // TRANSLATORS: the line "quillmark --status" prints for a timer run past its time:
        // %1$s the list, %2$s the activity, %3$s the time since as +00:37, %4$s "paused" or
        // "running", %5$d and %6$d the activity's place in the list and the list's length.
        return FormatText(Tr("%1$s: %2$s, %3$s overtime, %4$s (activity %5$d of %6$d)"),
                          listName, activityName, SessionManager::FormatOvertime(overtimeSeconds),
                          state, activityIndex + 1, activityCount);
    }
    return FormatText(Tr("%1$s: %2$s, %3$s left, %4$s (activity %5$d of %6$d)"), listName,
                      activityName, SessionManager::FormatSeconds(secondsLeft), state,
                      activityIndex + 1, activityCount);
}

}  // namespace quillmark
