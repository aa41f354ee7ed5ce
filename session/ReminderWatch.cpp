/*
 * Runs as a chain: Refresh and Ring both end by calling Arm, and Arm sets the alarm to call Ring
 * again. next_ and nextName_ hold the last result, which lets Refresh stay silent when nothing
 * changed. Ring reports to the change handler without comparing.
 */
#include "session/ReminderWatch.h"

#include <algorithm>

#include "model/TaskList.h"
#include "session/WallAlarm.h"
#include "util/TimeZone.h"
#include "util/WallClock.h"

namespace quillmark {

namespace {

bool SameReminder(const std::optional<ListReminder>& a, const std::optional<ListReminder>& b) {
    if (!a || !b) {
        return !a && !b;
    }
    return a->list == b->list && a->reminder.unixSeconds == b->reminder.unixSeconds &&
           a->reminder.dueUnixSeconds == b->reminder.dueUnixSeconds;
}

}  // namespace

ReminderWatch::ReminderWatch(const TaskListManager& lists, const WallClock& clock,
                             const TimeZone& zone, WallAlarm& alarm)
    : lists_(lists), clock_(clock), zone_(zone), alarm_(alarm) {}

ReminderWatch::~ReminderWatch() { alarm_.Cancel(); }

void ReminderWatch::Refresh() {
    const std::int64_t now = UnixSecondsOf(clock_.UnixMilliseconds());
    auto next = NextListReminder(lists_, now, zone_);
    // The list may be the same one, renamed.
    const std::string name = next ? next->list->GetName() : std::string();
    // The name is compared with a stored copy, because next_ points to the live list and would
    // already show the new name.
    const bool changed = !SameReminder(next, next_) || name != nextName_;
    next_ = std::move(next);
    nextName_ = name;
    Arm(now);
    if (changed && changed_) {
        changed_();
    }
}

void ReminderWatch::Ring() {
    armedFor_.reset();
    const std::int64_t nowMilliseconds = clock_.UnixMilliseconds();
    if (next_ && next_->reminder.unixSeconds * 1000 <= nowMilliseconds) {
        // The handler gets a copy, so a Refresh made from inside it can replace next_ without
        // touching the reminder being reported.
        const ListReminder due = *next_;
        next_.reset();
        if (due_) {
            due_(due);
        }
    }
    const std::int64_t now = UnixSecondsOf(nowMilliseconds);
    next_ = NextListReminder(lists_, now, zone_);
    nextName_ = next_ ? next_->list->GetName() : std::string();
    Arm(now);
    // The words of the day may have changed with the time, whatever else did.
    if (changed_) {
        changed_();
    }
}

void ReminderWatch::Arm(std::int64_t nowSeconds) {
    if (!next_) {
        armedFor_.reset();
        alarm_.Cancel();
        return;
    }
    const std::int64_t midnight = LocalMoment(LocalDayOf(nowSeconds, zone_) + 1, 0, zone_);
    // On Friday at 07:00 with the next reminder on Monday, the coming midnight is earlier and
    // wins.
    const std::int64_t moment = std::min(next_->reminder.unixSeconds, midnight);
    armedFor_ = moment * 1000;
    alarm_.Set(*armedFor_, [this] { Ring(); });
}

}  // namespace quillmark
