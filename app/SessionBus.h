#pragma once

#include <gio/gio.h>

#include <string>

namespace quillmark {

// The user's own session bus, as the desktop session announces it
// (DBUS_SESSION_BUS_ADDRESS, else the bus socket in XDG_RUNTIME_DIR). Never
// starts a bus of its own, as GLib's fallback would: without one the remote
// interface is simply absent.
struct SessionBus {
    // How a connection to it is made.
    static constexpr GDBusConnectionFlags kFlags =
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);

    // The bus's address as announced now; empty without one.
    static std::string Address();
    // A new connection (the caller unrefs it), or null without a bus.
    static GDBusConnection* Connect();
};

}  // namespace quillmark
