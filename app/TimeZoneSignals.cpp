/*
 * Listens on a system bus connection of its own for timedated's property changes and calls the
 * handler when the Timezone is among them. Connect starts an asynchronous attempt, OnSystemBus
 * receives its outcome, and Attach subscribes. When the connection closes, OnClosed detaches and
 * sets a timer that leads back to Connect. The callbacks carry a bare pointer to the object, so
 * the destructor has to stop each source of them.
 */
#include "app/TimeZoneSignals.h"

#include <cstring>
#include <utility>

#include "app/SessionBus.h"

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
    // A null type accepts a value of whatever type; only the presence of the key counts.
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
    // "&s" lends a pointer into the array's own data, so invalidated must stay referenced until
    // the loop is done.
    while (!names && g_variant_iter_next(&iter, "&s", &name)) {
        names = std::strcmp(name, "Timezone") == 0;
    }
    g_variant_unref(invalidated);
    return names;
}

}  // namespace

TimeZoneSignals::TimeZoneSignals(std::function<void()> changed)
    : changed_(std::move(changed)), cancellable_(g_cancellable_new()) {
    Connect();
}

TimeZoneSignals::~TimeZoneSignals() {
    if (reconnect_ != 0) {
        g_source_remove(reconnect_);
    }
    // An attempt still under way reports back after this object is gone. Cancelling it is what
    // lets OnSystemBus recognise that case.
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    Detach();
}

void TimeZoneSignals::Connect() {
    // Only looks up the address; the connection itself is made without blocking the loop.
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
    if (address == nullptr) {
        return;  // no system bus here
    }
    g_dbus_connection_new_for_address(address, SessionBus::kFlags, nullptr, cancellable_,
                                      &TimeZoneSignals::OnSystemBus, this);
    g_free(address);
}

void TimeZoneSignals::OnSystemBus(GObject*, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    GDBusConnection* bus = g_dbus_connection_new_for_address_finish(result, &error);
    const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    g_clear_error(&error);
    // Must come before self is used: after a cancellation it points to a destroyed object.
    if (cancelled) {
        if (bus != nullptr) {
            g_object_unref(bus);
        }
        return;  // the signals are gone
    }
    auto* signals = static_cast<TimeZoneSignals*>(self);
    if (bus == nullptr) {
        // A failed first attempt is not repeated; only a bus that was reached once is tried again
        // after a delay.
        if (signals->reached_) {
            signals->reconnect_ = g_timeout_add(static_cast<guint>(signals->delay_.Next()),
                                                &TimeZoneSignals::OnReconnectDue, signals);
        }
        return;
    }
    signals->Attach(bus);
    // Attach took a reference of its own, so the one from the finished call is given back here.
    g_object_unref(bus);
}

void TimeZoneSignals::Attach(GDBusConnection* bus) {
    // Read before reached_ is set, so that the first connection does not count as a change.
    const bool again = reached_;
    reached_ = true;
    delay_.Reset();
    system_ = static_cast<GDBusConnection*>(g_object_ref(bus));
    closedHandler_ = g_signal_connect(bus, "closed", G_CALLBACK(&TimeZoneSignals::OnClosed), this);
    // The last kTimedate matches the signal's first argument, the interface whose properties
    // changed, so other interfaces at this path are filtered out.
    signal_ = g_dbus_connection_signal_subscribe(
        bus, kTimedate, "org.freedesktop.DBus.Properties", "PropertiesChanged", kTimedatePath,
        kTimedate, G_DBUS_SIGNAL_FLAGS_NONE, &TimeZoneSignals::OnSignal, this, nullptr);
    if (again && changed_) {
        changed_();  // what the zone became while the bus was away
    }
}

// Does nothing when already detached, as when the destructor runs while a reconnect is pending.
void TimeZoneSignals::Detach() {
    if (system_ == nullptr) {
        return;
    }
    if (signal_ != 0) {
        g_dbus_connection_signal_unsubscribe(system_, signal_);
        signal_ = 0;
    }
    if (closedHandler_ != 0) {
        g_signal_handler_disconnect(system_, closedHandler_);
        closedHandler_ = 0;
    }
    g_object_unref(system_);
    system_ = nullptr;
}

void TimeZoneSignals::OnClosed(GDBusConnection*, gboolean, GError*, gpointer self) {
    auto* signals = static_cast<TimeZoneSignals*>(self);
    signals->Detach();
    // Keeps to one pending timer, as reconnect_ holds a single id for the destructor to remove.
    if (signals->reconnect_ == 0) {
        signals->reconnect_ = g_timeout_add(static_cast<guint>(signals->delay_.Next()),
                                            &TimeZoneSignals::OnReconnectDue, signals);
    }
}

gboolean TimeZoneSignals::OnReconnectDue(gpointer self) {
    auto* signals = static_cast<TimeZoneSignals*>(self);
    // Returning G_SOURCE_REMOVE ends this source, so its id is forgotten first; otherwise the
    // destructor would remove a source that no longer exists.
    signals->reconnect_ = 0;
    signals->Connect();
    return G_SOURCE_REMOVE;
}

void TimeZoneSignals::OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                               const gchar*, GVariant* parameters, gpointer self) {
    auto* signals = static_cast<TimeZoneSignals*>(self);
    if (NamesTimezone(parameters) && signals->changed_) {
        signals->changed_();
    }
}

}  // namespace quillmark
