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

    void Show(const std::string& title, const std::string& body);

private:
    Notifier& desktop_;
    ShowInProgram showInProgram_;
    PrintLine printLine_;
    bool told_ = false;
};

}  // namespace quillmark
