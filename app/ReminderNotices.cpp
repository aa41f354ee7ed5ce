/*
 * Keeps one entry per list for the question on screen, and turns the user's reply into a call of
 * the answer callback. A question goes out as a notification first; when the notifier has no
 * buttons or refuses the notice, the same texts go into a window. Replies from either path end in
 * the same callback. An entry outlives the reply and goes only when the list is withdrawn or the
 * object is destroyed. Callbacks that run later carry the list and look its entry up again,
 * because entries move as others come and go.
 */
#include "app/ReminderNotices.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/TaskList.h"
#include "util/Translation.h"

namespace quillmark {

ReminderNotices::ReminderNotices(Notifier& desktop, const TimeZone& zone, ClockForm form,
                                 Answered answered)
    : desktop_(desktop), zone_(zone), form_(form), answered_(std::move(answered)) {}

ReminderNotices::~ReminderNotices() {
    for (Shown& shown : shown_) {
        desktop_.Close(shown.notification);
        if (shown.window != nullptr) {
            shown.window->Destroy();
        }
    }
}

// Matches by the list's address, so two lists of the same name stay apart. The pointer returned
// leads into shown_ and holds only until the next push_back or erase.
ReminderNotices::Shown* ReminderNotices::Find(const TaskList& list) {
    const auto found = std::find_if(shown_.begin(), shown_.end(),
                                    [&](const Shown& s) { return s.list.get() == &list; });
    return found == shown_.end() ? nullptr : &*found;
}

void ReminderNotices::Ask(const ReminderQuestion& question) {
    const std::string title = ReminderQuestionTitle(question, zone_, form_);
    const std::string body = ReminderQuestionBody(question, zone_, form_);
    Shown* shown = Find(*question.list);
    if (shown == nullptr) {
        shown_.push_back(Shown{question.list});
        shown = &shown_.back();
    }
    // A list that starts by itself counts down to its start, which Cancel
    // stops; any other question is answered with one of three buttons.
    const bool startsByItself = question.startsUnixSeconds != 0;
    // Asked at 1000 with a start at 1030 gives 30. Any other question gives 0, which ShowWindow
    // takes as no countdown.
    const int secondsLeft = static_cast<int>(
        startsByItself ? question.startsUnixSeconds - question.askedUnixSeconds : 0);
    // A question without its buttons cannot be answered: the program's own
    // window asks it where the server shows none.
    if (!desktop_.HasButtons()) {
        // A notification from an earlier question may still be up. Its id is cleared too, or
        // Withdraw would close it a second time.
        desktop_.Close(shown->notification);
        shown->notification = 0;
        ShowWindow(*shown, title, body, secondsLeft);
        return;
    }
    Notice notice;
    notice.title = title;
    notice.body = body;
    if (startsByItself) {
        notice.buttons = {{"start", Tr("Start")}, {"cancel", Tr("Cancel")}};
    } else {
        notice.buttons = {{"start", Tr("Start")}, {"snooze", Tr("In 5 minutes")},
                          {"skip", Tr("Skip today")}};
    }
    // Stays until answered where the server keeps notifications.
    notice.resident = true;
    notice.timeoutMilliseconds = 0;
    // The callbacks share ownership of the list, so its address cannot pass to another list while
    // an answer is pending.
    const std::shared_ptr<TaskList> list = question.list;
    shown->notification = desktop_.Send(
        notice, shown->notification,
        [this, list, title, body, secondsLeft](bool taken) {
            if (taken) {
                // A window left from an earlier question goes only once the notice is taken, so
                // the list is not asked about in two places.
                if (Shown* s = Find(*list); s != nullptr && s->window != nullptr) {
                    s->window->Destroy();
                    s->window = nullptr;
                }
            } else {
                OnRefused(list, title, body, secondsLeft);
            }
        },
        [this, list](const std::string& key) { OnAction(list, key); });
}

void ReminderNotices::OnRefused(const std::shared_ptr<TaskList>& list, const std::string& title,
                                const std::string& body, int secondsLeft) {
    // A list withdrawn before the refusal came has no entry, and no window opens for it.
    if (Shown* shown = Find(*list); shown != nullptr) {
        shown->notification = 0;
        ShowWindow(*shown, title, body, secondsLeft);
    }
}

void ReminderNotices::ShowWindow(Shown& shown, const std::string& title, const std::string& body,
                                 int secondsLeft) {
    // The window is reused only for a question of its own kind. With 12 seconds left and a new
    // secondsLeft of 0, the two sides are true and false, so a new window is made.
    if (shown.window != nullptr && (shown.window->GetSecondsLeft() > 0) == (secondsLeft > 0)) {
        shown.window->SetQuestion(title, body);
        return;
    }
    if (shown.window != nullptr) {
        shown.window->Destroy();  // a question in place of a countdown, or the other way
    }
    const std::shared_ptr<TaskList> list = shown.list;
    auto* window = new WndReminder(
        title, body, [this, list](WndReminder::Answer answer) { answered_(list, answer); },
        secondsLeft);
    // A window can also go without this class asking for it; clearing the pointer keeps later code
    // from using a destroyed window.
    window->Bind(wxEVT_DESTROY, [this, window](wxWindowDestroyEvent& event) {
        event.Skip();
        // Destroy events travel up from child windows, and a child's end must not count as the
        // window's.
        if (event.GetEventObject() != window) {
            return;
        }
        for (Shown& s : shown_) {
            if (s.window == window) {
                s.window = nullptr;
            }
        }
    });
    shown.window = window;
    window->ShowQuietly();
}

void ReminderNotices::Withdraw(const TaskList& list) {
    Shown* shown = Find(list);
    if (shown == nullptr) {
        return;
    }
    desktop_.Close(shown->notification);
    if (shown->window != nullptr) {
        shown->window->Destroy();
    }
    // The distance from data() is the entry's index: the third entry gives 2.
    shown_.erase(shown_.begin() + (shown - shown_.data()));
}

void ReminderNotices::OnAction(const std::shared_ptr<TaskList>& list, const std::string& key) {
    if (Shown* shown = Find(*list); shown != nullptr) {
        // The notification is gone once a button of it is pressed.
        shown->notification = 0;
    }
    // The keys are the untranslated ones set in Ask. An unknown key answers nothing.
    if (key == "start") {
        answered_(list, WndReminder::Answer::Start);
    } else if (key == "snooze") {
        answered_(list, WndReminder::Answer::Snooze);
    } else if (key == "skip") {
        answered_(list, WndReminder::Answer::Skip);
    } else if (key == "cancel") {
        answered_(list, WndReminder::Answer::Cancel);
    }
}

}  // namespace quillmark
