#include "ui/NoTrayNotice.h"

#include <utility>

#include "session/Notifier.h"
#include "store/Settings.h"
#include "util/Translation.h"

namespace quillmark {

NoTrayNotice::NoTrayNotice(Notifier& desktop, Settings& settings, ShowMessage showMessage)
    : desktop_(desktop), settings_(settings), showMessage_(std::move(showMessage)) {}

bool NoTrayNotice::OnFrameClosed(const TrayHosts& hosts) {
    if (hosts.x11Tray || hosts.statusNotifierWatcher || settings_.GetNoTrayNoticeShown()) {
        return false;
    }
    const std::string title = Title();
    const std::string body = Body();
    if (!desktop_.Notify(title, body)) {
        showMessage_(title, body);
    }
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
