/*
 * Sends the pause notice through the notifier and keeps its id in shown_, which the next Show
 * passes back to Send and which a button press or Close resets to 0.
 */
#include "app/AwayNotice.h"

#include <utility>

#include "util/Translation.h"

namespace quillmark {

AwayNotice::AwayNotice(Notifier& desktop, Pressed pressed)
    : desktop_(desktop), pressed_(std::move(pressed)) {}

AwayNotice::~AwayNotice() { desktop_.Close(shown_); }

void AwayNotice::Show(const std::string& title, const std::string& body) {
    Notice notice;
    notice.title = title;
    notice.body = body;
    notice.buttons = {{"resume", Tr("Resume")}, {"stop", Tr("Stop")}};
    // Until the user answers it: the session waits for them.
    notice.resident = true;
    notice.timeoutMilliseconds = 0;
    shown_ = desktop_.Send(notice, shown_, {}, [this](const std::string& action) {
        // Cleared before the callback runs, so a Show or Close made from inside it no longer
        // refers to the notice just answered.
        shown_ = 0;
        pressed_(action);
    });
}

void AwayNotice::Close() {
    if (shown_ != 0) {
        desktop_.Close(shown_);
        shown_ = 0;
    }
}

}  // namespace quillmark
