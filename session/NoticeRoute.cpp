/*
 * Sends each notice to the desktop and, when the answer is that it was not taken, passes its title
 * and body to the program's windows.
 */
#include "session/NoticeRoute.h"

#include <utility>

namespace quillmark {

NoticeRoute::NoticeRoute(Notifier& desktop, ShowInProgram showInProgram, PrintLine printLine)
    : desktop_(desktop),
      showInProgram_(std::move(showInProgram)),
      printLine_(std::move(printLine)) {}

void NoticeRoute::Show(const std::string& title, const std::string& body) {
    Notice notice;
    notice.title = title;
    notice.body = body;
    notice.timeoutMilliseconds = kNoticeMilliseconds;
    Show(notice, {});
}

Notifier::Id NoticeRoute::Show(const Notice& notice, Notifier::Pressed pressed) {
    return desktop_.Send(
        notice, 0,
        [this, title = notice.title, body = notice.body](bool taken) {
            if (!taken) {
                Refused(title, body);
            }
        },
        std::move(pressed));
}

void NoticeRoute::Refused(const std::string& title, const std::string& body) {
    showInProgram_(title, body);
    if (!told_) {
        told_ = true;
        printLine_("Quillmark: no notification server; notifications are shown in the "
                   "program's windows");
    }
}

}  // namespace quillmark
