#include "app/TimeZoneSignals.h"

#include <cstring>
#include <utility>

namespace quillmark {

namespace {

constexpr const char* kTimedate = "org.freedesktop.timedate1";
constexpr const char* kTimedatePath = "/org/freedesktop/timedate1";

// Whether PropertiesChanged(s interface, a{sv} changed, as invalidated)
// names the Timezone, with its new value or as invalidated.
bool NamesTimezone(GVariant* parameters) {
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sa{sv}as)"))) {
        return false;
    }
    GVariant* changed = g_variant_get_child_value(parameters, 1);
    GVariant* value = g_variant_lookup_value(changed, "Timezone", nullptr);
    bool names = value != nullptr;
    if (value != nullptr) {
        g_variant_unref(value);
    }
    g_variant_unref(changed);
    GVariant* invalidated = g_variant_get_child_value(parameters, 2);
    GVariantIter iter;
    g_variant_iter_init(&iter, invalidated);
    const gchar* name = nullptr;
    while (!names && g_variant_iter_next(&iter, "&s", &name)) {
        names = std::strcmp(name, "Timezone") == 0;
    }
    g_variant_unref(invalidated);
    return names;
}

}  // namespace

TimeZoneSignals::TimeZoneSignals(std::function<void()> changed)
    : changed_(std::move(changed)), cancellable_(g_cancellable_new()) {
    g_bus_get(G_BUS_TYPE_SYSTEM, cancellable_, &TimeZoneSignals::OnSystemBus, this);
}

TimeZoneSignals::~TimeZoneSignals() {
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    if (system_ != nullptr) {
        if (signal_ != 0) {
            g_dbus_connection_signal_unsubscribe(system_, signal_);
        }
        g_object_unref(system_);
    }
}

void TimeZoneSignals::OnSystemBus(GObject*, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_finish(result, &error);
    if (bus == nullptr) {
        g_clear_error(&error);  // cancelled, or no system bus: nothing to hear
        return;
    }
    auto* signals = static_cast<TimeZoneSignals*>(self);
    if (g_cancellable_is_cancelled(signals->cancellable_)) {
        g_object_unref(bus);
        return;
    }
    signals->system_ = bus;
    signals->signal_ = g_dbus_connection_signal_subscribe(
        bus, kTimedate, "org.freedesktop.DBus.Properties", "PropertiesChanged", kTimedatePath,
        kTimedate, G_DBUS_SIGNAL_FLAGS_NONE, &TimeZoneSignals::OnSignal, self, nullptr);
}

void TimeZoneSignals::OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                               const gchar*, GVariant* parameters, gpointer self) {
    auto* signals = static_cast<TimeZoneSignals*>(self);
    if (NamesTimezone(parameters) && signals->changed_) {
        signals->changed_();
    }
}

}  // namespace quillmark
