#pragma once

#include <functional>
#include <string>

#include "session/Notifier.h"

namespace quillmark {

// A notice goes to the desktop's notifications; one the desktop does not
// take (no notification server) is shown in the program's own windows
// instead, and the first such in a run says so on stderr in one line.
class NoticeRoute {
public:
    using ShowInProgram = std::function<void(const std::string& title, const std::string& body)>;
    using PrintLine = std::function<void(const std::string& line)>;

    // `desktop` outlives the route.
    NoticeRoute(Notifier& desktop, ShowInProgram showInProgram, PrintLine printLine);

    // A notice of a few seconds.
    void Show(const std::string& title, const std::string& body);
    // `notice` with its buttons where the server shows them; `pressed` hears
    // the key of the one pressed. Returns its id.
    Notifier::Id Show(const Notice& notice, Notifier::Pressed pressed);

    // How long a notice without buttons shows.
    static constexpr int kNoticeMilliseconds = 5000;

private:
    void Refused(const std::string& title, const std::string& body);

    Notifier& desktop_;
    ShowInProgram showInProgram_;
    PrintLine printLine_;
    bool told_ = false;
};

}  // namespace quillmark
