#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <functional>
#include <string>

namespace quillmark {

// The one notification that tells of a pause while the user was away, with
// the buttons Resume and Stop where the notification server has buttons;
// a new one takes the place of the one before. Sent over the session bus
// connection it is handed, which it does not own.
class AwayNotice {
public:
    // The button pressed: "resume" or "stop".
    using Pressed = std::function<void(const std::string& action)>;

    AwayNotice(GDBusConnection* bus, Pressed pressed);
    ~AwayNotice();
    AwayNotice(const AwayNotice&) = delete;
    AwayNotice& operator=(const AwayNotice&) = delete;

    // False when no notification server took it.
    bool Show(const std::string& title, const std::string& body);
    // Takes the notification away, if it is still there.
    void Close();

private:
    static void OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                         const gchar* member, GVariant* parameters, gpointer self);
    bool ServerHasActions();

    GDBusConnection* bus_;
    Pressed pressed_;
    unsigned actionSignal_ = 0;
    unsigned closedSignal_ = 0;
    std::uint32_t shown_ = 0;  // the server's id of the notification shown; 0: none
};

}  // namespace quillmark
