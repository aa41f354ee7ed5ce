#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "model/NextReminder.h"
#include "session/ReminderMemory.h"

namespace quillmark {

class TaskList;
class TaskListManager;
class TimeZone;
class WallAlarm;
class WallClock;

// A question the program puts to the user at a list's reminder: start the
// list now, in a few minutes, or not today.
struct ReminderQuestion {
    std::shared_ptr<TaskList> list;
    // When the list was to start (the reminder's moment, or a snooze's end).
    std::int64_t plannedUnixSeconds = 0;
    // When it was asked.
    std::int64_t askedUnixSeconds = 0;
    // Asked a minute or more after its moment (after a sleep, a start, or a
    // session it waited for): the question says when it was planned.
    bool late = false;
    // For a list that starts by itself: when it will (Unix seconds), unless
    // cancelled; 0 for a question that waits for its answer.
    std::int64_t startsUnixSeconds = 0;
};

// A reminder that came too late to be asked: shown as missed until the
// list's next reminder passes or the list is started.
struct MissedReminder {
    std::shared_ptr<TaskList> list;
    std::int64_t plannedUnixSeconds = 0;
};

// Shows the questions: in a notification with buttons, or a window of the
// program's own. Abstract so the rule below is tested without either.
class ReminderAsker {
public:
    virtual ~ReminderAsker() = default;
    // Shows a question, in place of one shown before for the same list.
    virtual void Ask(const ReminderQuestion& question) = 0;
    // Takes the question about `list` away, answered or no longer asked.
    virtual void Withdraw(const TaskList& list) = 0;
};

// What happens to a list's reminder from its moment on. At its moment it is
// asked, unless:
// - it is 30 minutes late or more (the machine slept, or the program was not
//   running): then it is not asked but kept as missed, until the list's next
//   reminder passes or the list is started;
// - a session runs: then it waits until the session ends and is asked then,
//   however late;
// - the user skipped that list for the day the reminder falls on.
// One question per list: a later reminder of a list replaces its earlier
// question, unanswered or waiting. An answer ends the question: Start (the
// caller launches the list; so does a start of it any other way, which
// SessionStarted tells of), Snooze (asked again that many minutes later),
// Skip (no reminder of that list for the rest of the local day). Snoozes
// wait on their own alarm; nothing polls. Nothing is owned.
class ReminderQuestions {
public:
    static constexpr std::int64_t kLateLimitSeconds = 30 * 60;
    static constexpr std::int64_t kShownLateSeconds = 60;

    ReminderQuestions(const WallClock& clock, const TimeZone& zone, WallAlarm& snoozeAlarm,
                      ReminderAsker& asker);
    ~ReminderQuestions();
    ReminderQuestions(const ReminderQuestions&) = delete;
    ReminderQuestions& operator=(const ReminderQuestions&) = delete;

    // A reminder's moment came (the watch's due handler), or came late.
    void Due(const ListReminder& due);
    // Every list's reminders that passed since the moment watched last (at a
    // start: the one in the memory given to Restore, else half an hour ago),
    // the last of each list offered as Due offers it: asked, or missed when
    // it is half an hour late. Its own reminder replaces a list's snooze.
    // The watch's due handler calls it, so a sleep through the reminders of
    // several lists misses none; then the moment watched is now.
    void CatchUp(const TaskListManager& lists);
    // At the program's start, the same.
    void AskMissed(const TaskListManager& lists) { CatchUp(lists); }
    // Nothing has passed unseen up to now (the program runs, and the lists
    // changed): a rule added for earlier today is not taken as missed.
    void Watched();

    // What a restart keeps, and taking it back at the next start (the lists
    // read): a question not answered is offered again, as is a snooze that
    // ended while the program was not running (asked, or missed when half an
    // hour late); a snooze still running is armed again; a skip holds for
    // the day it was made on, a missed reminder while it stands. What names
    // no list any more is dropped.
    ReminderMemory Memory() const;
    void Restore(const ReminderMemory& memory, const TaskListManager& lists);
    // Called after anything Memory gives, or Missed, changed.
    void SetChangeHandler(std::function<void()> changed) { changed_ = std::move(changed); }

    // A session started (of the list `list`, null for one of no list): the
    // list's question goes, and the reminders that come now wait for its
    // end.
    void SessionStarted(const std::shared_ptr<TaskList>& list);
    // The session ended: the reminders that waited are asked.
    void SessionEnded();

    // Lists that start by themselves (TaskList::StartsByItself): a reminder
    // asked on time tells that the list starts in kNoticeSeconds and, unless
    // cancelled or answered before, then calls `start` on `alarm`. One asked
    // late (after a sleep, a start or a session) asks as any other. Without
    // this, every list asks.
    static constexpr std::int64_t kNoticeSeconds = 10;
    void SetStarter(WallAlarm& alarm, std::function<void(const std::shared_ptr<TaskList>&)> start);

    // The answers. False when nothing is asked about the list.
    bool Started(const TaskList& list);
    // Keeps a list that was to start by itself from starting; false when it
    // was not about to.
    bool Cancel(const TaskList& list);
    bool Snooze(const TaskList& list, int minutes);
    bool Skip(const TaskList& list);

    // A list was removed: whatever is kept of it goes.
    void Forget(const TaskList& list);
    // The same for every list no longer among `lists`.
    void ForgetRemoved(const TaskListManager& lists);

    // Asked now, oldest first.
    const std::vector<ReminderQuestion>& Asking() const { return asking_; }
    // Waiting for the session's end.
    const std::vector<ReminderQuestion>& Waiting() const { return waiting_; }
    // When the list's snooze ends (Unix seconds), or nothing.
    std::optional<std::int64_t> SnoozedUntil(const TaskList& list) const;
    bool IsSkippedToday(const TaskList& list) const;
    // The missed reminders that stand now, oldest first.
    std::vector<MissedReminder> Missed() const;

private:
    void Offer(const std::shared_ptr<TaskList>& list, std::int64_t planned, bool dropWhenOld);
    void Put(const ReminderQuestion& question);
    bool Remove(std::vector<ReminderQuestion>& questions, const TaskList& list);
    void ArmSnooze();
    void RingSnooze();
    void ArmStart();
    void RingStart();
    std::int64_t Now() const;
    bool IsStanding(const MissedReminder& missed, std::int64_t now) const;
    void Changed();

    const WallClock& clock_;
    const TimeZone& zone_;
    WallAlarm& snoozeAlarm_;
    ReminderAsker& asker_;
    bool sessionRunning_ = false;
    std::vector<ReminderQuestion> asking_;
    std::vector<ReminderQuestion> waiting_;
    // Per list: when its snooze ends, and the local day it is skipped on.
    std::map<const TaskList*, std::pair<std::shared_ptr<TaskList>, std::int64_t>> snoozes_;
    std::map<const TaskList*, std::pair<std::shared_ptr<TaskList>, std::int64_t>> skippedDay_;
    std::map<const TaskList*, MissedReminder> missed_;
    std::int64_t watchedUntil_ = 0;
    std::function<void()> changed_;
    WallAlarm* startAlarm_ = nullptr;
    std::function<void(const std::shared_ptr<TaskList>&)> start_;
    std::optional<std::int64_t> startArmedFor_;
};

}  // namespace quillmark
