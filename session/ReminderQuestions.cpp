#include "session/ReminderQuestions.h"

#include <algorithm>

#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "session/WallAlarm.h"
#include "util/TimeZone.h"
#include "util/WallClock.h"

namespace quillmark {

ReminderQuestions::ReminderQuestions(const WallClock& clock, const TimeZone& zone,
                                     WallAlarm& snoozeAlarm, ReminderAsker& asker)
    : clock_(clock), zone_(zone), snoozeAlarm_(snoozeAlarm), asker_(asker) {}

ReminderQuestions::~ReminderQuestions() { snoozeAlarm_.Cancel(); }

std::int64_t ReminderQuestions::Now() const { return UnixSecondsOf(clock_.UnixMilliseconds()); }

void ReminderQuestions::Due(const ListReminder& due) {
    // The list's own reminder comes in place of a snooze still running.
    if (snoozes_.erase(due.list.get()) > 0) {
        ArmSnooze();
    }
    Offer(due.list, due.reminder.unixSeconds, true);
}

void ReminderQuestions::AskMissed(const TaskListManager& lists) {
    const std::int64_t now = Now();
    for (int index = 0; index < lists.GetListCount(); ++index) {
        const auto list = lists.GetList(index);
        // The first reminder after the limit; it is missed when it has passed.
        const auto missed = NextReminder(list->GetSchedule(), list->GetTotalSeconds(),
                                         now - kLateLimitSeconds, zone_);
        if (missed && missed->unixSeconds <= now) {
            Offer(list, missed->unixSeconds, true);
        }
    }
}

void ReminderQuestions::Offer(const std::shared_ptr<TaskList>& list, std::int64_t planned,
                              bool dropWhenOld) {
    const std::int64_t now = Now();
    if (const auto skipped = skippedDay_.find(list.get());
        skipped != skippedDay_.end() && skipped->second == LocalDayOf(planned, zone_)) {
        return;
    }
    if (dropWhenOld && now - planned >= kLateLimitSeconds) {
        return;
    }
    ReminderQuestion question{list, planned, now, now - planned >= kShownLateSeconds};
    if (sessionRunning_) {
        // Never stacked: the later reminder waits in place of the earlier.
        Remove(waiting_, *list);
        waiting_.push_back(question);
        return;
    }
    Put(question);
}

void ReminderQuestions::Put(const ReminderQuestion& question) {
    Remove(asking_, *question.list);
    asking_.push_back(question);
    asker_.Ask(question);
}

bool ReminderQuestions::Remove(std::vector<ReminderQuestion>& questions, const TaskList& list) {
    const auto found =
        std::find_if(questions.begin(), questions.end(),
                     [&](const ReminderQuestion& q) { return q.list.get() == &list; });
    if (found == questions.end()) {
        return false;
    }
    questions.erase(found);
    return true;
}

void ReminderQuestions::SessionStarted(const std::shared_ptr<TaskList>& list) {
    sessionRunning_ = true;
    if (list) {
        Started(*list);
        Remove(waiting_, *list);
        if (snoozes_.erase(list.get()) > 0) {
            ArmSnooze();
        }
    }
    // The questions about other lists wait for the end, asked again then.
    for (const ReminderQuestion& question : asking_) {
        asker_.Withdraw(*question.list);
        Remove(waiting_, *question.list);
        waiting_.push_back(question);
    }
    asking_.clear();
}

void ReminderQuestions::SessionEnded() {
    if (!sessionRunning_) {
        return;
    }
    sessionRunning_ = false;
    const std::int64_t now = Now();
    std::vector<ReminderQuestion> waited;
    waited.swap(waiting_);
    for (ReminderQuestion& question : waited) {
        question.askedUnixSeconds = now;
        question.late = now - question.plannedUnixSeconds >= kShownLateSeconds;
        Put(question);
    }
}

bool ReminderQuestions::Started(const TaskList& list) {
    if (!Remove(asking_, list)) {
        return false;
    }
    asker_.Withdraw(list);
    return true;
}

bool ReminderQuestions::Snooze(const TaskList& list, int minutes) {
    const auto found = std::find_if(asking_.begin(), asking_.end(), [&](const ReminderQuestion& q) {
        return q.list.get() == &list;
    });
    if (found == asking_.end() || minutes <= 0) {
        return false;
    }
    snoozes_[&list] = {found->list, Now() + std::int64_t{minutes} * 60};
    asking_.erase(found);
    asker_.Withdraw(list);
    ArmSnooze();
    return true;
}

bool ReminderQuestions::Skip(const TaskList& list) {
    if (!Remove(asking_, list)) {
        return false;
    }
    skippedDay_[&list] = LocalDayOf(Now(), zone_);
    asker_.Withdraw(list);
    return true;
}

void ReminderQuestions::Forget(const TaskList& list) {
    if (Remove(asking_, list)) {
        asker_.Withdraw(list);
    }
    Remove(waiting_, list);
    skippedDay_.erase(&list);
    if (snoozes_.erase(&list) > 0) {
        ArmSnooze();
    }
}

void ReminderQuestions::ForgetRemoved(const TaskListManager& lists) {
    std::vector<std::shared_ptr<TaskList>> kept;
    for (const auto& questions : {asking_, waiting_}) {
        for (const ReminderQuestion& question : questions) {
            kept.push_back(question.list);
        }
    }
    for (const auto& [key, snooze] : snoozes_) {
        kept.push_back(snooze.first);
    }
    for (const auto& list : kept) {
        bool stored = false;
        for (int index = 0; index < lists.GetListCount() && !stored; ++index) {
            stored = lists.GetList(index) == list;
        }
        if (!stored) {
            Forget(*list);
        }
    }
}

std::optional<std::int64_t> ReminderQuestions::SnoozedUntil(const TaskList& list) const {
    const auto found = snoozes_.find(&list);
    if (found == snoozes_.end()) {
        return std::nullopt;
    }
    return found->second.second;
}

bool ReminderQuestions::IsSkippedToday(const TaskList& list) const {
    const auto found = skippedDay_.find(&list);
    return found != skippedDay_.end() && found->second == LocalDayOf(Now(), zone_);
}

void ReminderQuestions::ArmSnooze() {
    std::optional<std::int64_t> first;
    for (const auto& [key, snooze] : snoozes_) {
        if (!first || snooze.second < *first) {
            first = snooze.second;
        }
    }
    if (!first) {
        snoozeAlarm_.Cancel();
        return;
    }
    snoozeAlarm_.Set(*first * 1000, [this] { RingSnooze(); });
}

void ReminderQuestions::RingSnooze() {
    const std::int64_t now = Now();
    std::vector<std::pair<std::shared_ptr<TaskList>, std::int64_t>> ended;
    for (auto it = snoozes_.begin(); it != snoozes_.end();) {
        if (it->second.second <= now) {
            ended.push_back(it->second);
            it = snoozes_.erase(it);
        } else {
            ++it;
        }
    }
    ArmSnooze();
    for (const auto& [list, planned] : ended) {
        Offer(list, planned, true);
    }
}

}  // namespace quillmark
