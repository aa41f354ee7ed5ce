/*
 * Tells the user once that the program runs on after its window is closed on a desktop without a
 * tray. OnFrameClosed checks the trays and the stored flag, sends a desktop notification and sets
 * the flag without waiting for the outcome; the notifier's answer then decides whether the
 * program's own message is shown too.
 */
#include "ui/NoTrayNotice.h"

#include <utility>

#include "session/Notifier.h"
#include "store/Settings.h"
#include "util/Translation.h"

namespace quillmark {

NoTrayNotice::NoTrayNotice(Notifier& desktop, Settings& settings, ShowMessage showMessage,
                           std::function<void()> answered)
    : desktop_(desktop),
      settings_(settings),
      showMessage_(std::move(showMessage)),
      answered_(std::move(answered)) {}

bool NoTrayNotice::OnFrameClosed(const TrayHosts& hosts) {
    if (hosts.x11Tray || hosts.statusNotifierWatcher || settings_.GetNoTrayNoticeShown()) {
        return false;
    }
    const std::string title = Title();
    const std::string body = Body();
    Notice notice;
    notice.title = title;
    notice.body = body;
    // Said once: it stays until read where the server keeps notifications.
    notice.resident = true;
    // The callbacks and texts are copied into the handler, which does not use this, because the
    // answer may come after this object is gone.
    desktop_.Send(notice, 0,
                  [show = showMessage_, answered = answered_, title, body](bool taken) {
                      if (!taken) {
                          show(title, body);
                      }
                      // The callback is empty by default, and calling an empty std::function
                      // throws.
                      if (answered) {
                          answered();
                      }
                  },
                  {});
    settings_.SetNoTrayNoticeShown(true);
    return true;
}

std::string NoTrayNotice::Title() { return Tr("Quillmark Is Still Running"); }

std::string NoTrayNotice::Body() {
    return Tr(
        "Quillmark keeps running after its window is closed, and a running session goes "
        "on. This desktop has no tray to bring the window back from: start Quillmark "
        "again from the applications menu, and its window comes back.");
}

}  // namespace quillmark
