#include "app/DesktopExitNotices.h"

#include <gio/gio.h>

#include <cstdio>

#include "app/SessionBus.h"
#include "util/TextUtility.h"

namespace quillmark {

namespace {

// Long enough for a notification server started on demand; short enough that
// a logout never waits on a server that does not answer.
constexpr int kNotifyTimeoutMilliseconds = 3000;
// The desktop notification protocol's urgency "critical": it stays until read.
constexpr guchar kUrgencyCritical = 2;

}  // namespace

void DesktopExitNotices::PrintLine(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

void DesktopExitNotices::Notify(const std::string& title, const std::string& body) {
    GDBusConnection* bus = SessionBus::Connect(kNotifyTimeoutMilliseconds);
    if (bus == nullptr) {
        return;
    }
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(kUrgencyCritical));
    // Paths are bytes; the bus carries only UTF-8.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "org.freedesktop.Notifications", "Notify",
        g_variant_new("(susssasa{sv}i)", "Quillmark", 0u, "dialog-error",
                      ToValidUtf8(title).c_str(), ToValidUtf8(body).c_str(), nullptr, &hints, -1),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kNotifyTimeoutMilliseconds, nullptr,
        nullptr);
    if (reply != nullptr) {
        g_variant_unref(reply);
    }
    g_object_unref(bus);
}

}  // namespace quillmark
