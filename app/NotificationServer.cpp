/*
 * Blocks the caller on one D-Bus call, then scans the returned string array for a single
 * capability.
 */
#include "app/NotificationServer.h"

namespace quillmark {

bool NotificationServer::HasActions(GDBusConnection* bus, GDBusCallFlags flags,
                                    int timeoutMilliseconds) {
    // A reply of any type but "(as)" also comes back null, so the unpacking below always matches.
    GVariant* reply = g_dbus_connection_call_sync(bus, kName, kPath, kName, "GetCapabilities",
                                                  nullptr, G_VARIANT_TYPE("(as)"), flags,
                                                  timeoutMilliseconds, nullptr, nullptr);
    if (reply == nullptr) {
        return false;
    }
    bool actions = false;
    GVariantIter* capabilities = nullptr;
    g_variant_get(reply, "(as)", &capabilities);
    const gchar* capability = nullptr;
    // "&s" borrows each string from the reply: nothing to free per turn, but the reply must
    // outlive the loop.
    while (g_variant_iter_next(capabilities, "&s", &capability)) {
        actions = actions || g_strcmp0(capability, "actions") == 0;
    }
    g_variant_iter_free(capabilities);
    g_variant_unref(reply);
    return actions;
}

}  // namespace quillmark
