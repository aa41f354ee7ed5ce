#pragma once

#include <gio/gio.h>

namespace quillmark {

// What the desktop's notification server (org.freedesktop.Notifications)
// says of itself, asked on `bus` within `timeoutMilliseconds`.
class NotificationServer {
public:
    static constexpr const char* kName = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";

    // Whether it shows buttons ("actions" among its capabilities); false when
    // none answers. With `flags` G_DBUS_CALL_FLAGS_NO_AUTO_START, a server
    // that is not running is not started to ask.
    static bool HasActions(GDBusConnection* bus, GDBusCallFlags flags, int timeoutMilliseconds);
};

}  // namespace quillmark
