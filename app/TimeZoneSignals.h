#pragma once

#include <gio/gio.h>

#include <functional>

namespace quillmark {

// Tells when the system's time zone changed while the program runs: timedated
// (org.freedesktop.timedate1 on the system bus) says so in PropertiesChanged
// for its Timezone, after it has pointed /etc/localtime at the new zone. The
// C library keeps the zone it read first, so the handler should have it read
// again (tzset) before working out local times. Without a system bus nothing
// is heard; a timedated started later (it starts on demand) counts.
class TimeZoneSignals {
public:
    explicit TimeZoneSignals(std::function<void()> changed);
    ~TimeZoneSignals();
    TimeZoneSignals(const TimeZoneSignals&) = delete;
    TimeZoneSignals& operator=(const TimeZoneSignals&) = delete;

private:
    static void OnSystemBus(GObject* source, GAsyncResult* result, gpointer self);
    static void OnSignal(GDBusConnection* connection, const gchar* sender, const gchar* path,
                         const gchar* interface, const gchar* member, GVariant* parameters,
                         gpointer self);

    std::function<void()> changed_;
    GCancellable* cancellable_ = nullptr;
    GDBusConnection* system_ = nullptr;
    unsigned signal_ = 0;
};

}  // namespace quillmark
