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

    // How long a start waits for a bus that accepts but does not answer.
    static constexpr unsigned kConnectMilliseconds = 5000;

    // The bus's address as announced now; empty without one.
    static std::string Address();
    // A new connection (the caller unrefs it), or null without a bus or
    // when the bus did not answer within `milliseconds`.
    static GDBusConnection* Connect(unsigned milliseconds = kConnectMilliseconds);
    // Waits at most `milliseconds` for what is queued on `connection` to be
    // written out; false when it was not, as when the bus stopped reading
    // and its socket is full. Runs no source of the program's own loop.
    static bool FlushWithin(GDBusConnection* connection, unsigned milliseconds);
};

}  // namespace quillmark
