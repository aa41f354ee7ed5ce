#pragma once

#include "app/ExitNotices.h"

namespace quillmark {

// The exit's notices as the program gives them: stderr, and a Notify call to
// org.freedesktop.Notifications on the session bus, made without any window
// (the main frame may be gone by then) and with a short timeout.
class DesktopExitNotices : public ExitNotices {
public:
    void PrintLine(const std::string& line) override;
    void Notify(const std::string& title, const std::string& body) override;
};

}  // namespace quillmark
