#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/NextReminder.h"

namespace quillmark {

class TaskListManager;
class TimeZone;
class WallAlarm;
class WallClock;

// Keeps the next reminder of all the lists, and one alarm armed for the next
// moment anything about it changes: the reminder's own moment, or the next
// local midnight (when "tomorrow" becomes "today"), whichever comes first.
// Nothing polls: between those moments it costs nothing. Refresh after the
// lists or their schedules change.
//
// When the alarm rings at or after the reminder's moment, the reminder is
// due: the due handler hears of it (once), then the next one is worked out.
// A ring before it (the clock was set, or the midnight) only works it out
// again. Nothing is owned; all of it must outlive the watch.
class ReminderWatch {
public:
    ReminderWatch(const TaskListManager& lists, const WallClock& clock, const TimeZone& zone,
                  WallAlarm& alarm);
    ~ReminderWatch();
    ReminderWatch(const ReminderWatch&) = delete;
    ReminderWatch& operator=(const ReminderWatch&) = delete;

    // Works the next reminder out afresh from the lists and the clock, and
    // re-arms the alarm. Tells the change handler when what it gives changed.
    void Refresh();
    // The next reminder as of the last Refresh or ring.
    const std::optional<ListReminder>& Next() const { return next_; }
    // When the alarm is set for (Unix milliseconds), or nothing.
    std::optional<std::int64_t> ArmedFor() const { return armedFor_; }

    // Called after the next reminder changed (another list, another moment,
    // its list renamed, none), and at each local midnight, when the words for its day change.
    void SetChangeHandler(std::function<void()> changed) { changed_ = std::move(changed); }
    // Called when a reminder became due, before the next is worked out.
    void SetDueHandler(std::function<void(const ListReminder&)> due) { due_ = std::move(due); }

private:
    void Ring();
    void Arm(std::int64_t nowSeconds);

    const TaskListManager& lists_;
    const WallClock& clock_;
    const TimeZone& zone_;
    WallAlarm& alarm_;
    std::optional<ListReminder> next_;
    std::string nextName_;
    std::optional<std::int64_t> armedFor_;
    std::function<void()> changed_;
    std::function<void(const ListReminder&)> due_;
};

}  // namespace quillmark
