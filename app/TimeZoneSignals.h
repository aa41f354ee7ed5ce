#pragma once

#include <gio/gio.h>

#include <functional>

#include "remote/ReconnectDelay.h"

namespace quillmark {

// Tells when the system's time zone changed while the program runs: timedated
// (org.freedesktop.timedate1 on the system bus) says so in PropertiesChanged
// for its Timezone, after it has pointed /etc/localtime at the new zone. The
// C library keeps the zone it read first, so the handler should have it read
// again (tzset) before working out local times. Without a system bus nothing
// is heard; a timedated started later (it starts on demand) counts. The
// connection is its own, not GLib's shared one (which ends the program when
// the bus goes away); a bus that restarts is reached again, and since the
// zone may have changed meanwhile, that counts as a change.
class TimeZoneSignals {
public:
    explicit TimeZoneSignals(std::function<void()> changed);
    ~TimeZoneSignals();
    TimeZoneSignals(const TimeZoneSignals&) = delete;
    TimeZoneSignals& operator=(const TimeZoneSignals&) = delete;

private:
    void Connect();
    void Attach(GDBusConnection* bus);
    void Detach();
    static void OnSystemBus(GObject* source, GAsyncResult* result, gpointer self);
    static void OnClosed(GDBusConnection* bus, gboolean, GError*, gpointer self);
    static gboolean OnReconnectDue(gpointer self);
    static void OnSignal(GDBusConnection* connection, const gchar* sender, const gchar* path,
                         const gchar* interface, const gchar* member, GVariant* parameters,
                         gpointer self);

    std::function<void()> changed_;
    GCancellable* cancellable_ = nullptr;
    GDBusConnection* system_ = nullptr;
    unsigned signal_ = 0;
    gulong closedHandler_ = 0;
    unsigned reconnect_ = 0;
    bool reached_ = false;  // a bus once reached is looked for again
    ReconnectDelay delay_;
};

}  // namespace quillmark
