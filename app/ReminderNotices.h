#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "session/Notifier.h"
#include "session/ReminderQuestions.h"
#include "ui/ReminderTexts.h"
#include "ui/WndReminder.h"

namespace quillmark {

class TaskList;
class TimeZone;

// Puts the reminders' questions to the user: as a desktop notification with
// the buttons Start, In 5 minutes and Skip today, staying until answered
// where the server keeps notifications; where the server has no buttons
// (its capabilities lack "actions"), or no server runs, in a WndReminder
// that takes no focus. A notification closed unanswered leaves the question
// asked (the bus's SnoozeReminder and SkipReminder still answer it). A list
// that starts by itself shows its notice the same way, with Start and Cancel.
class ReminderNotices : public ReminderAsker {
public:
    using Answered = std::function<void(const std::shared_ptr<TaskList>&, WndReminder::Answer)>;

    // `desktop` and `zone` outlive the notices.
    ReminderNotices(Notifier& desktop, const TimeZone& zone, ClockForm form, Answered answered);
    ~ReminderNotices() override;
    ReminderNotices(const ReminderNotices&) = delete;
    ReminderNotices& operator=(const ReminderNotices&) = delete;

    void Ask(const ReminderQuestion& question) override;
    void Withdraw(const TaskList& list) override;

private:
    struct Shown {
        std::shared_ptr<TaskList> list;
        Notifier::Id notification = 0;  // 0: none
        WndReminder* window = nullptr;
    };

    void ShowWindow(Shown& shown, const std::string& title, const std::string& body,
                    int secondsLeft);
    Shown* Find(const TaskList& list);
    void OnAction(const std::shared_ptr<TaskList>& list, const std::string& key);
    void OnRefused(const std::shared_ptr<TaskList>& list, const std::string& title,
                   const std::string& body, int secondsLeft);

    Notifier& desktop_;
    const TimeZone& zone_;
    ClockForm form_;
    Answered answered_;
    std::vector<Shown> shown_;
};

}  // namespace quillmark
