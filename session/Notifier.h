#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quillmark {

// A button of a notification: the key its press reports, and its label.
struct NoticeButton {
    std::string key;
    std::string label;
};

// One desktop notification as the program sends it.
struct Notice {
    std::string title;
    std::string body;
    // Shown only where the server shows buttons (Notifier::HasButtons).
    std::vector<NoticeButton> buttons;
    // Stays until answered where the server keeps notifications.
    bool resident = false;
    // How long it shows: -1 the server's own time, 0 until closed.
    int timeoutMilliseconds = -1;
    // 0 low, 1 normal, 2 critical.
    std::uint8_t urgency = 1;
};

// Sends desktop notifications. Abstract so what sends them is tested with a
// fake; the program's own speaks to the desktop's notification server.
// Nothing waits on the server: whether it took a notification and which
// button was pressed come later, each to its own callback.
class Notifier {
public:
    // The program's own name for a notification it sent; 0 is none.
    using Id = std::uint64_t;
    // Whether a notification server took the notification.
    using Sent = std::function<void(bool taken)>;
    // The key of the button pressed; the notification is gone by then.
    using Pressed = std::function<void(const std::string& key)>;

    virtual ~Notifier() = default;

    // Whether the server shows buttons; false without a server.
    virtual bool HasButtons() = 0;
    // Shows `notice` in place of `replaces` (0, or one that is gone: a new
    // one). Returns its id, never 0. `sent` and `pressed` may be empty; they
    // are never called once the notification is closed by Close.
    virtual Id Send(const Notice& notice, Id replaces, Sent sent, Pressed pressed) = 0;
    // Takes the notification away, if it is still there.
    virtual void Close(Id id) = 0;
};

}  // namespace quillmark
