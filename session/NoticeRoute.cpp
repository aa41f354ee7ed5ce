#include "session/NoticeRoute.h"

#include <utility>

namespace quillmark {

NoticeRoute::NoticeRoute(Notifier& desktop, ShowInProgram showInProgram, PrintLine printLine)
    : desktop_(desktop),
      showInProgram_(std::move(showInProgram)),
      printLine_(std::move(printLine)) {}

void NoticeRoute::Show(const std::string& title, const std::string& body) {
    if (desktop_.Notify(title, body)) {
        return;
    }
    showInProgram_(title, body);
    if (!told_) {
        told_ = true;
        printLine_("Quillmark: no notification server; notifications are shown in the "
                   "program's windows");
    }
}

}  // namespace quillmark
