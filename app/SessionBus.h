#pragma once

#include <gio/gio.h>

namespace quillmark {

// The user's own session bus, as the desktop session announces it
// (DBUS_SESSION_BUS_ADDRESS, else the bus socket in XDG_RUNTIME_DIR). Never
// starts a bus of its own, as GLib's fallback would: without one the remote
// interface is simply absent.
struct SessionBus {
    // A new connection (the caller unrefs it), or null without a bus.
    static GDBusConnection* Connect();
};

}  // namespace quillmark
