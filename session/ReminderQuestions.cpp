/*
 * Decides what becomes of a list's reminder and keeps the outcome: asked, waiting for a session's
 * end, snoozed, skipped for a day or missed. Reminders from Due, CatchUp, Restore and ended
 * snoozes pass through Offer, which drops them, keeps them as missed, makes them wait or hands
 * them to Put to be shown. Entries are found by the list's address, and the shared pointer stored
 * with each keeps that address valid. At a start, Restore has to come before AskMissed, which
 * counts from the restored moment. Changed re-arms the automatic start and then calls the change
 * handler.
 */
#include "session/ReminderQuestions.h"

#include <algorithm>

#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "session/WallAlarm.h"
#include "util/TimeZone.h"
#include "util/WallClock.h"

namespace quillmark {

namespace {

// How far back a catch-up looks at most: a week's reminders and a day more.
constexpr std::int64_t kLongestCatchUpSeconds = 8 * 86400;

// Null when no list has the GUID any more; Restore then drops the fact.
std::shared_ptr<TaskList> ListOfGuid(const TaskListManager& lists, const std::string& guid) {
    for (int index = 0; index < lists.GetListCount(); ++index) {
        if (lists.GetList(index)->GetGuid() == guid) {
            return lists.GetList(index);
        }
    }
    return nullptr;
}

}  // namespace

// Now() reads clock_ while watchedUntil_ is being initialised, so clock_ must stay declared before
// it in the class.
ReminderQuestions::ReminderQuestions(const WallClock& clock, const TimeZone& zone,
                                     WallAlarm& snoozeAlarm, ReminderAsker& asker)
    : clock_(clock),
      zone_(zone),
      snoozeAlarm_(snoozeAlarm),
      asker_(asker),
      watchedUntil_(Now() - kLateLimitSeconds) {}

// Both alarms belong to others and their callbacks capture `this`, so they are cancelled before
// the object goes. The alarms have to outlive it.
ReminderQuestions::~ReminderQuestions() {
    snoozeAlarm_.Cancel();
    if (startAlarm_ != nullptr) {
        startAlarm_->Cancel();
    }
}

// Questions put before this call keep a start moment of 0 and go on waiting for an answer.
void ReminderQuestions::SetStarter(WallAlarm& alarm,
                                   std::function<void(const std::shared_ptr<TaskList>&)> start) {
    startAlarm_ = &alarm;
    start_ = std::move(start);
}

std::int64_t ReminderQuestions::Now() const { return UnixSecondsOf(clock_.UnixMilliseconds()); }

void ReminderQuestions::Due(const ListReminder& due) {
    // The list's own reminder comes in place of a snooze still running, and
    // of one missed before.
    if (snoozes_.erase(due.list.get()) > 0) {
        ArmSnooze();
    }
    missed_.erase(due.list.get());
    Offer(due.list, due.reminder.unixSeconds, true);
    // Offer reports nothing when it drops a reminder or keeps it as missed, so its callers call
    // Changed themselves.
    Changed();
}

// Only the last reminder passed is offered for each list. With the last watch three hours ago, a
// reminder two hours old (7200 seconds, over the limit of 1800) becomes missed, while one 20
// minutes old (1200) is asked and marked late.
void ReminderQuestions::CatchUp(const TaskListManager& lists) {
    const std::int64_t now = Now();
    // A clock set back: what it shows again was seen, and comes again.
    const std::int64_t since = watchedUntil_ > now
                                   ? now - 1
                                   : std::max(watchedUntil_, now - kLongestCatchUpSeconds);
    for (int index = 0; index < lists.GetListCount(); ++index) {
        const auto list = lists.GetList(index);
        std::optional<std::int64_t> last;
        // Each round passes in the moment just found, so the loop ends only because NextReminder
        // gives a later one. The eight-day bound on `since` keeps the rounds few after a long
        // absence.
        for (auto reminder =
                 NextReminder(list->GetSchedule(), list->GetTotalSeconds(), since, zone_);
             reminder && reminder->unixSeconds <= now;
             reminder = NextReminder(list->GetSchedule(), list->GetTotalSeconds(),
                                     reminder->unixSeconds, zone_)) {
            last = reminder->unixSeconds;
        }
        if (!last) {
            continue;
        }
        if (snoozes_.erase(list.get()) > 0) {
            ArmSnooze();
        }
        missed_.erase(list.get());
        Offer(list, *last, true);
    }
    // Moved on only after the loop, as `since` was taken from the old value; a second call then
    // doesn't offer the same reminders again.
    watchedUntil_ = now;
    Changed();
}

void ReminderQuestions::Watched() {
    watchedUntil_ = Now();
    Changed();
}

ReminderMemory ReminderQuestions::Memory() const {
    ReminderMemory memory;
    memory.watchedUntil = watchedUntil_;
    // Shown and waiting questions are saved alike: no session outlives the program, so Restore
    // offers both anew.
    for (const auto& questions : {asking_, waiting_}) {
        for (const ReminderQuestion& question : questions) {
            memory.asked[question.list->GetGuid()] = question.plannedUnixSeconds;
        }
    }
    for (const auto& [key, snooze] : snoozes_) {
        memory.snoozedUntil[snooze.first->GetGuid()] = snooze.second;
    }
    for (const auto& [key, skipped] : skippedDay_) {
        memory.skippedDay[skipped.first->GetGuid()] = skipped.second;
    }
    // Taken from Missed() and not from missed_, which may still hold reminders that no longer
    // stand.
    for (const MissedReminder& missed : Missed()) {
        memory.missed[missed.list->GetGuid()] = missed.plannedUnixSeconds;
    }
    return memory;
}

// Skips are restored first because Offer consults them, and the offers come last because each may
// already call the change handler, which should find the other facts in place.
void ReminderQuestions::Restore(const ReminderMemory& memory, const TaskListManager& lists) {
    const std::int64_t now = Now();
    // 0 means no moment was recorded; the constructor's half hour back then stays.
    if (memory.watchedUntil > 0) {
        watchedUntil_ = memory.watchedUntil;
    }
    const std::int64_t today = LocalDayOf(now, zone_);
    for (const auto& [guid, day] : memory.skippedDay) {
        // A skip of an earlier day can match no coming reminder, so it is dropped here.
        if (const auto list = ListOfGuid(lists, guid); list && day == today) {
            skippedDay_[list.get()] = {list, day};
        }
    }
    for (const auto& [guid, planned] : memory.missed) {
        if (const auto list = ListOfGuid(lists, guid)) {
            MissedReminder missed{list, planned};
            if (IsStanding(missed, now)) {
                missed_[list.get()] = missed;
            }
        }
    }
    std::vector<std::pair<std::shared_ptr<TaskList>, std::int64_t>> ended;
    for (const auto& [guid, planned] : memory.asked) {
        if (const auto list = ListOfGuid(lists, guid)) {
            ended.emplace_back(list, planned);
        }
    }
    for (const auto& [guid, until] : memory.snoozedUntil) {
        if (const auto list = ListOfGuid(lists, guid)) {
            if (until > now) {
                snoozes_[list.get()] = {list, until};
            } else {
                // The snooze's end becomes the planned moment, so lateness counts from there:
                // ended 5 minutes ago it is asked, ended 40 minutes ago it is missed.
                ended.emplace_back(list, until);
            }
        }
    }
    ArmSnooze();
    for (const auto& [list, planned] : ended) {
        Offer(list, planned, true);
    }
    Changed();
}

// The order of the tests matters: a skipped day wins over everything, and a reminder too old is
// missed even while a session runs. The skip is compared with the day the reminder was planned
// for, not with today, so one planned before midnight is judged by its own day.
void ReminderQuestions::Offer(const std::shared_ptr<TaskList>& list, std::int64_t planned,
                              bool dropWhenOld) {
    const std::int64_t now = Now();
    if (const auto skipped = skippedDay_.find(list.get());
        skipped != skippedDay_.end() && skipped->second.second == LocalDayOf(planned, zone_)) {
        return;
    }
    if (dropWhenOld && now - planned >= kLateLimitSeconds) {
        missed_[list.get()] = MissedReminder{list, planned};
        return;
    }
    // At 59 seconds after its moment a question still counts as on time; from 60 on it is late
    // and, in Put, loses its automatic start.
    ReminderQuestion question{list, planned, now, now - planned >= kShownLateSeconds};
    if (sessionRunning_) {
        // Never stacked: the later reminder waits in place of the earlier.
        Remove(waiting_, *list);
        waiting_.push_back(question);
        Changed();
        return;
    }
    Put(question);
}

void ReminderQuestions::Put(const ReminderQuestion& asked) {
    ReminderQuestion question = asked;
    // Worked out anew at each showing, so a question that waited through a session gets a full
    // notice: asked at 1000, it starts at 1010.
    question.startsUnixSeconds = start_ && !question.late && question.list->StartsByItself()
                                     ? question.askedUnixSeconds + kNoticeSeconds
                                     : 0;
    // Removing and appending keeps one question per list and puts the newest last. No Withdraw is
    // needed, as Ask replaces what was shown for the list.
    Remove(asking_, *question.list);
    asking_.push_back(question);
    asker_.Ask(question);
    Changed();
}

// Finds only questions with a start moment. The question goes without a snooze or a skip, so the
// list's next reminder comes as usual.
bool ReminderQuestions::Cancel(const TaskList& list) {
    const auto found = std::find_if(asking_.begin(), asking_.end(), [&](const ReminderQuestion& q) {
        return q.list.get() == &list && q.startsUnixSeconds != 0;
    });
    if (found == asking_.end()) {
        return false;
    }
    asking_.erase(found);
    asker_.Withdraw(list);
    Changed();
    return true;
}

void ReminderQuestions::ArmStart() {
    if (startAlarm_ == nullptr) {
        return;
    }
    std::optional<std::int64_t> first;
    for (const ReminderQuestion& question : asking_) {
        if (question.startsUnixSeconds != 0 && (!first || question.startsUnixSeconds < *first)) {
            first = question.startsUnixSeconds;
        }
    }
    // Changed runs this after changes of every kind, so the alarm is left alone unless the
    // earliest start has moved. Two empty values are equal too: nothing is cancelled when nothing
    // was armed.
    if (first == startArmedFor_) {
        return;
    }
    startArmedFor_ = first;
    if (!first) {
        startAlarm_->Cancel();
        return;
    }
    // Moments are kept in seconds; the alarm takes milliseconds.
    startAlarm_->Set(*first * 1000, [this] { RingStart(); });
}

void ReminderQuestions::RingStart() {
    // The alarm has rung and is no longer set. With the old value kept, ArmStart would take the
    // same moment as armed and not set it again.
    startArmedFor_.reset();
    const std::int64_t now = Now();
    const auto due = std::find_if(asking_.begin(), asking_.end(), [&](const ReminderQuestion& q) {
        return q.startsUnixSeconds != 0 && q.startsUnixSeconds <= now;
    });
    if (due == asking_.end()) {
        ArmStart();  // the clock was set: again for what is left
        return;
    }
    // One at a time: the session it starts makes the others wait for its end.
    const std::shared_ptr<TaskList> list = due->list;
    // `list` was copied above because the erase ends the use of `due`.
    asking_.erase(due);
    asker_.Withdraw(*list);
    Changed();
    // Comes last, with asking_ settled: the start may lead to SessionStarted, which empties
    // asking_.
    start_(list);
}

// Compares addresses, not GUIDs. The first match is enough, since every place that adds a question
// removes the list's earlier one first.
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
    // Set before anything is reported, so a reminder offered from here on waits.
    sessionRunning_ = true;
    if (list) {
        Started(*list);
        Remove(waiting_, *list);
        if (snoozes_.erase(list.get()) > 0) {
            ArmSnooze();
        }
        missed_.erase(list.get());
        Changed();
    }
    // The questions about other lists wait for the end, asked again then.
    for (const ReminderQuestion& question : asking_) {
        asker_.Withdraw(*question.list);
        Remove(waiting_, *question.list);
        waiting_.push_back(question);
    }
    asking_.clear();
    // With asking_ empty, this also cancels a pending automatic start.
    Changed();
}

void ReminderQuestions::SessionEnded() {
    if (!sessionRunning_) {
        return;
    }
    sessionRunning_ = false;
    const std::int64_t now = Now();
    std::vector<ReminderQuestion> waited;
    // Emptied before the loop, because Put calls the asker and the change handler, which then see
    // the session's questions as no longer waiting.
    waited.swap(waiting_);
    for (ReminderQuestion& question : waited) {
        question.askedUnixSeconds = now;
        // Lateness is measured again from the planned moment, and the half-hour limit isn't
        // applied. Planned 45 seconds before the end, a list may still start by itself; planned
        // two hours before, it is asked as late.
        question.late = now - question.plannedUnixSeconds >= kShownLateSeconds;
        Put(question);
    }
}

// Looks only at shown questions; one waiting for a session's end stays, and SessionStarted removes
// it separately.
bool ReminderQuestions::Started(const TaskList& list) {
    if (!Remove(asking_, list)) {
        return false;
    }
    asker_.Withdraw(list);
    Changed();
    return true;
}

bool ReminderQuestions::Snooze(const TaskList& list, int minutes) {
    const auto found = std::find_if(asking_.begin(), asking_.end(), [&](const ReminderQuestion& q) {
        return q.list.get() == &list;
    });
    if (found == asking_.end() || minutes <= 0) {
        return false;
    }
    // The list's pointer is stored before the erase invalidates `found`. Widening `minutes` first
    // keeps the product from overflowing an int.
    snoozes_[&list] = {found->list, Now() + std::int64_t{minutes} * 60};
    asking_.erase(found);
    asker_.Withdraw(list);
    ArmSnooze();
    Changed();
    return true;
}

bool ReminderQuestions::Skip(const TaskList& list) {
    const auto found = std::find_if(asking_.begin(), asking_.end(), [&](const ReminderQuestion& q) {
        return q.list.get() == &list;
    });
    if (found == asking_.end()) {
        return false;
    }
    // The day of the answer counts, not that of the reminder: a question from 23:50 skipped at
    // 00:05 silences the new day.
    skippedDay_[&list] = {found->list, LocalDayOf(Now(), zone_)};
    asking_.erase(found);
    asker_.Withdraw(list);
    Changed();
    return true;
}

void ReminderQuestions::Forget(const TaskList& list) {
    if (Remove(asking_, list)) {
        asker_.Withdraw(list);
    }
    Remove(waiting_, list);
    const bool kept = skippedDay_.erase(&list) + missed_.erase(&list) > 0;
    if (snoozes_.erase(&list) > 0) {
        ArmSnooze();
        Changed();
    } else if (kept) {
        Changed();
    }
}

void ReminderQuestions::ForgetRemoved(const TaskListManager& lists) {
    // Collected first because Forget erases from these same containers. The copies also keep each
    // list alive while Forget uses it, and a list collected twice does no harm: the second Forget
    // finds nothing.
    std::vector<std::shared_ptr<TaskList>> kept;
    for (const auto& questions : {asking_, waiting_}) {
        for (const ReminderQuestion& question : questions) {
            kept.push_back(question.list);
        }
    }
    for (const auto& [key, snooze] : snoozes_) {
        kept.push_back(snooze.first);
    }
    for (const auto& [key, skipped] : skippedDay_) {
        kept.push_back(skipped.first);
    }
    for (const auto& [key, missed] : missed_) {
        kept.push_back(missed.list);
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

// An entry stays until its alarm is handled, so the moment returned can already be past.
std::optional<std::int64_t> ReminderQuestions::SnoozedUntil(const TaskList& list) const {
    const auto found = snoozes_.find(&list);
    if (found == snoozes_.end()) {
        return std::nullopt;
    }
    return found->second.second;
}

bool ReminderQuestions::IsSkippedToday(const TaskList& list) const {
    const auto found = skippedDay_.find(&list);
    return found != skippedDay_.end() && found->second.second == LocalDayOf(Now(), zone_);
}

std::vector<MissedReminder> ReminderQuestions::Missed() const {
    const std::int64_t now = Now();
    std::vector<MissedReminder> standing;
    for (const auto& [key, missed] : missed_) {
        if (IsStanding(missed, now)) {
            standing.push_back(missed);
        }
    }
    // The map is ordered by address, which differs from run to run; moment and then name give an
    // order fit to show.
    std::sort(standing.begin(), standing.end(),
              [](const MissedReminder& a, const MissedReminder& b) {
                  if (a.plannedUnixSeconds != b.plannedUnixSeconds) {
                      return a.plannedUnixSeconds < b.plannedUnixSeconds;
                  }
                  return a.list->GetName() < b.list->GetName();
              });
    return standing;
}

bool ReminderQuestions::IsStanding(const MissedReminder& missed, std::int64_t now) const {
    // Until the list's next reminder after it has come (or the list has none).
    const auto next = NextReminder(missed.list->GetSchedule(), missed.list->GetTotalSeconds(),
                                   missed.plannedUnixSeconds, zone_);
    // A daily 09:00 reminder missed today stands until 09:00 tomorrow, that second excluded. One
    // planned after `now`, as when the clock was set back, doesn't stand, nor does one with no
    // reminder to follow.
    return next && next->unixSeconds > now && missed.plannedUnixSeconds <= now;
}

void ReminderQuestions::Changed() {
    ArmStart();
    if (changed_) {
        changed_();
    }
}

// One alarm serves all snoozes, set for the earliest end, so it has to be armed again whenever
// snoozes_ changes.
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

// Ended snoozes leave the map before ArmSnooze, which would otherwise set a moment already past.
// With ends at 1000 and 1200 and the alarm ringing at 1005, the first is offered and the alarm set
// for 1200. If the clock was set back and none has ended, the alarm is simply set again.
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
    // Offered after the walk over snoozes_, since Offer may call the change handler while an
    // iterator would still be in use.
    for (const auto& [list, planned] : ended) {
        Offer(list, planned, true);
    }
    Changed();
}

}  // namespace quillmark
