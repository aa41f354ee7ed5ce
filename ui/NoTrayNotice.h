#pragma once

#include <functional>
#include <string>

namespace quillmark {

class Notifier;
class Settings;

// Which trays the desktop has now, where a hidden main frame could be
// brought back from.
struct TrayHosts {
    bool x11Tray = false;                // an XEmbed system tray owns its selection
    bool statusNotifierWatcher = false;  // a watcher owns its name on the session bus
};

// On a desktop with no tray at all, closing the main frame only minimises
// it, and nothing on screen says how to get it back. The first such close
// tells the user that Quillmark keeps running and how to bring its window
// back: in a desktop notification, or in a message of the program's own
// where no notification server takes it. The settings remember that it was
// told, so it is told once, not at every close and not at the next start.
class NoTrayNotice {
public:
    using ShowMessage = std::function<void(const std::string& title, const std::string& body)>;

    // `desktop` and `settings` outlive the notice; `showMessage` and
    // `answered` may be called after it, once the desktop has answered:
    // `answered` once the user was told, after the message where it was one.
    NoTrayNotice(Notifier& desktop, Settings& settings, ShowMessage showMessage,
                 std::function<void()> answered = {});

    // At a close of the main frame. True when it told the user now; the
    // settings then hold it, to be saved with the frame's place.
    bool OnFrameClosed(const TrayHosts& hosts);

    static std::string Title();
    static std::string Body();

private:
    Notifier& desktop_;
    Settings& settings_;
    ShowMessage showMessage_;
    std::function<void()> answered_;
};

}  // namespace quillmark
