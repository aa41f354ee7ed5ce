#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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

    // `zone` outlives the notices.
    ReminderNotices(const TimeZone& zone, ClockForm form, Answered answered);
    ~ReminderNotices() override;
    ReminderNotices(const ReminderNotices&) = delete;
    ReminderNotices& operator=(const ReminderNotices&) = delete;

    void Ask(const ReminderQuestion& question) override;
    void Withdraw(const TaskList& list) override;

private:
    struct Shown {
        std::shared_ptr<TaskList> list;
        std::uint32_t notification = 0;  // 0: none
        WndReminder* window = nullptr;
    };

    bool Connect();
    bool ServerHasActions();
    // The notification's id, 0 when no server took it.
    std::uint32_t Notify(std::uint32_t replaces, const std::string& title, const std::string& body,
                         bool startsByItself);
    void CloseNotification(std::uint32_t id);
    void ShowWindow(Shown& shown, const std::string& title, const std::string& body,
                    int secondsLeft);
    Shown* Find(const TaskList& list);
    void OnAction(std::uint32_t id, const std::string& key);
    static void OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                         const gchar* signal, GVariant* parameters, gpointer self);

    const TimeZone& zone_;
    ClockForm form_;
    Answered answered_;
    GDBusConnection* connection_ = nullptr;
    guint subscription_ = 0;
    std::vector<Shown> shown_;
};

}  // namespace quillmark
