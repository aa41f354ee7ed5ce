#pragma once

#include <functional>
#include <string>

#include "session/Notifier.h"

namespace quillmark {

// The one notification that tells of a pause while the user was away, with
// the buttons Resume and Stop where the notification server has buttons;
// a new one takes the place of the one before.
class AwayNotice {
public:
    // The button pressed: "resume" or "stop".
    using Pressed = std::function<void(const std::string& action)>;

    // `desktop` outlives the notice.
    AwayNotice(Notifier& desktop, Pressed pressed);
    ~AwayNotice();
    AwayNotice(const AwayNotice&) = delete;
    AwayNotice& operator=(const AwayNotice&) = delete;

    void Show(const std::string& title, const std::string& body);
    // Takes the notification away, if it is still there.
    void Close();

private:
    Notifier& desktop_;
    Pressed pressed_;
    Notifier::Id shown_ = 0;  // 0: none
};

}  // namespace quillmark
