/*
 * Exports the remote control as a D-Bus object and keeps it reachable when the bus goes away.
 * Attaching registers the object, watches for the connection closing and asks for the name;
 * detaching undoes this. A closed bus leads to a timer, then an asynchronous connection attempt,
 * then attaching again or another wait. Method calls run on the control and are answered with
 * success or a named error. After each known call, and whenever the program asks, the status is
 * compared with the one last announced and the differences are broadcast.
 */
#include "app/RemoteService.h"

#include <cstdio>

#include "app/SessionBus.h"
#include "remote/RemoteControl.h"
#include "util/TextUtility.h"

namespace quillmark {

namespace {

constexpr unsigned kFlushMilliseconds = 2000;

// Stored names keep whatever bytes they were given; the bus carries only
// valid UTF-8.
GVariant* PropertyValue(const RemoteStatus& status, const std::string& name) {
    // Each branch returns a new floating value, which GDBus or the variant builder takes over. The
    // types must agree with the interface description and with what RemoteClient looks up: a
    // lookup with another type finds nothing there.
    if (name == "Running") {
        return g_variant_new_boolean(status.running);
    }
    if (name == "ListName") {
        return g_variant_new_string(ToValidUtf8(status.listName).c_str());
    }
    if (name == "ActivityName") {
        return g_variant_new_string(ToValidUtf8(status.activityName).c_str());
    }
    if (name == "Paused") {
        return g_variant_new_boolean(status.paused);
    }
    if (name == "AwaitingCompletion") {
        return g_variant_new_boolean(status.awaitingCompletion);
    }
    if (name == "Overtime") {
        return g_variant_new_boolean(status.overtime);
    }
    if (name == "OvertimeSeconds") {
        return g_variant_new_int32(status.overtimeSeconds);
    }
    if (name == "PausedWhileAway") {
        return g_variant_new_boolean(status.pausedWhileAway);
    }
    if (name == "AwayReason") {
        return g_variant_new_string(status.awayReason.c_str());
    }
    if (name == "SecondsLeft") {
        return g_variant_new_int32(status.secondsLeft);
    }
    if (name == "ActivityIndex") {
        return g_variant_new_int32(status.activityIndex);
    }
    if (name == "ActivityCount") {
        return g_variant_new_int32(status.activityCount);
    }
    if (name == "EndsAt") {
        return g_variant_new_int64(status.endsAt);
    }
    if (name == "NextReminder") {
        return g_variant_new("(ss)", ToValidUtf8(status.nextReminderList).c_str(),
                             status.nextReminderTime.c_str());
    }
    // Null marks an unknown name, which OnGetProperty turns into an error.
    return nullptr;
}

// A connection attempt under way: its result goes to the service unless the
// service has gone meanwhile (the cancellable then says so).
struct PendingConnection {
    RemoteService* service;
    // A reference of its own, so the flag can still be read after the service has released its
    // own.
    GCancellable* cancellable;
};

}  // namespace

RemoteService::RemoteService(RemoteControl& control, const std::string& introspectionXml)
    : control_(control), announced_(control.GetStatus()), cancellable_(g_cancellable_new()) {
    GError* error = nullptr;
    introspection_ = g_dbus_node_info_new_for_xml(introspectionXml.c_str(), &error);
    if (introspection_ == nullptr) {
        std::fprintf(stderr, "Quillmark: the remote interface is not readable: %s\n",
                     error->message);
        g_error_free(error);
        return;
    }
    // With no address at the start, no timer is set and the service stays unreachable. This
    // differs from OnReconnectDue, where an empty address only means another wait.
    if (SessionBus::Address().empty()) {
        return;
    }
    GDBusConnection* connection = SessionBus::Connect();
    if (connection == nullptr) {
        ScheduleReconnect();  // announced, but not answering yet
        return;
    }
    Attach(connection);
    // Register has taken its own reference by now if it succeeded; this one came from Connect.
    g_object_unref(connection);
}

RemoteService::~RemoteService() {
    // Both timers hold a bare pointer to this object and would call into freed memory if left
    // running.
    if (reconnectSource_ != 0) {
        g_source_remove(reconnectSource_);
    }
    if (pausedSource_ != 0) {
        g_source_remove(pausedSource_);
    }
    // A pending attempt still calls OnConnected later; the cancelled flag tells it that the
    // service is gone.
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    // A reply to Quit may still be queued: it goes before the program ends.
    Detach(true);
    if (introspection_ != nullptr) {
        g_dbus_node_info_unref(introspection_);
    }
}

void RemoteService::Attach(GDBusConnection* connection) {
    // The object first, so a caller that sees the name finds it.
    Register(connection);
    // Register leaves the connection null when the export fails. The name is then not asked for,
    // as callers would find nothing behind it.
    if (connection_ == nullptr) {
        return;
    }
    // A working connection starts the waits over, so the next loss does not go on from a long one.
    reconnectDelay_.Reset();
    closedHandler_ =
        g_signal_connect(connection_, "closed", G_CALLBACK(&RemoteService::OnClosed), this);
    // Without flags, the request waits in the bus's queue if another process has the name. The
    // null callbacks mean that this class is not told of gaining or losing it.
    ownerId_ = g_bus_own_name_on_connection(connection_, kBusName, G_BUS_NAME_OWNER_FLAGS_NONE,
                                            nullptr, nullptr, nullptr, nullptr);
}

// The name goes first, so new callers stop finding the object before it is unregistered. Each id
// is set to 0 once used, so a second Detach, as when the service is destroyed after the bus
// closed, does nothing twice.
void RemoteService::Detach(bool flush) {
    if (ownerId_ != 0) {
        g_bus_unown_name(ownerId_);
        ownerId_ = 0;
    }
    if (connection_ == nullptr) {
        return;
    }
    if (closedHandler_ != 0) {
        // The connection may live on through other references, and its signal must not reach a
        // destroyed service.
        g_signal_handler_disconnect(connection_, closedHandler_);
        closedHandler_ = 0;
    }
    if (registrationId_ != 0) {
        g_dbus_connection_unregister_object(connection_, registrationId_);
        registrationId_ = 0;
    }
    // A bus that stopped reading holds the exit no longer than this.
    if (flush && !g_dbus_connection_is_closed(connection_) &&
        !SessionBus::FlushWithin(connection_, kFlushMilliseconds)) {
        std::fprintf(stderr, "Quillmark: the session bus did not take the last replies.\n");
    }
    g_object_unref(connection_);
    connection_ = nullptr;
}

void RemoteService::OnClosed(GDBusConnection*, gboolean, GError*, gpointer self) {
    auto* service = static_cast<RemoteService*>(self);
    std::fprintf(stderr, "Quillmark: the session bus closed; connecting to it again.\n");
    // A closed connection can carry nothing more, so there is nothing to flush. Detach must come
    // before the new attempt, because Register does nothing while a connection is still held.
    service->Detach(false);
    service->ScheduleReconnect();
}

void RemoteService::ScheduleReconnect() {
    // A nonzero id means a wait is already running; a second call neither adds a timer nor uses up
    // a delay.
    if (reconnectSource_ == 0) {
        reconnectSource_ = g_timeout_add(static_cast<guint>(reconnectDelay_.Next()),
                                         &RemoteService::OnReconnectDue, this);
    }
}

gboolean RemoteService::OnReconnectDue(gpointer self) {
    auto* service = static_cast<RemoteService*>(self);
    // The timer ends with this call. Were the id kept, ScheduleReconnect would believe a wait was
    // running and set none, and the destructor would remove a source that no longer exists.
    service->reconnectSource_ = 0;
    const std::string address = SessionBus::Address();
    if (address.empty()) {
        service->ScheduleReconnect();
        return G_SOURCE_REMOVE;
    }
    auto* pending = new PendingConnection{
        service, static_cast<GCancellable*>(g_object_ref(service->cancellable_))};
    // Connecting asynchronously keeps the main loop free while the bus is slow; the result arrives
    // in OnConnected, which frees the pending record.
    g_dbus_connection_new_for_address(address.c_str(), SessionBus::kFlags, nullptr,
                                      service->cancellable_, &RemoteService::OnConnected, pending);
    return G_SOURCE_REMOVE;
}

void RemoteService::OnConnected(GObject*, GAsyncResult* result, gpointer data) {
    auto* pending = static_cast<PendingConnection*>(data);
    // The result is collected even after a cancel, since a connection that was made all the same
    // must still be released below.
    GDBusConnection* connection = g_dbus_connection_new_for_address_finish(result, nullptr);
    // Once cancelled, the service pointer is dangling and must not be touched; only the connection
    // and the record are cleaned up.
    if (!g_cancellable_is_cancelled(pending->cancellable)) {
        RemoteService& service = *pending->service;
        if (connection != nullptr) {
            service.Attach(connection);
            std::fprintf(stderr, "Quillmark: connected to the session bus again.\n");
        }
        // Covers both a failed connection and a failed export, since either leaves the service
        // without a connection.
        if (service.connection_ == nullptr) {
            service.ScheduleReconnect();
        }
    }
    if (connection != nullptr) {
        g_object_unref(connection);
    }
    g_object_unref(pending->cancellable);
    delete pending;
}

void RemoteService::Register(GDBusConnection* connection) {
    if (connection_ != nullptr) {
        return;
    }
    // The null is the setter's place: properties are only read over the bus.
    static const GDBusInterfaceVTable vtable = {
        &RemoteService::OnMethodCall, &RemoteService::OnGetProperty, nullptr, {}};
    GError* error = nullptr;
    registrationId_ = g_dbus_connection_register_object(
        connection, kObjectPath, g_dbus_node_info_lookup_interface(introspection_, kInterface),
        &vtable, this, nullptr, &error);
    if (registrationId_ == 0) {
        std::fprintf(stderr, "Quillmark: the remote interface is not available: %s\n",
                     error->message);
        g_error_free(error);
        return;
    }
    connection_ = G_DBUS_CONNECTION(g_object_ref(connection));
    // Changes are counted from the moment of export. A client that finds the object reads the
    // current values itself, so differences from before the break need no signal.
    announced_ = control_.GetStatus();
}

void RemoteService::OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                 const gchar* methodName, GVariant* parameters,
                                 GDBusMethodInvocation* invocation, gpointer self) {
    static_cast<RemoteService*>(self)->HandleCall(methodName, parameters, invocation);
}

// Every path answers the invocation exactly once, and answering hands it back to GDBus, so it must
// not be used after that.
void RemoteService::HandleCall(const std::string& method, GVariant* parameters,
                               GDBusMethodInvocation* invocation) {
    // GDBus has checked the arguments' types against the interface.
    RemoteControl::Result result;
    if (method == "Launch") {
        const gchar* name = nullptr;
        // "&s" lends the text from the parameters, which stay valid during this call.
        g_variant_get(parameters, "(&s)", &name);
        result = control_.Launch(name);
    } else if (method == "TogglePause") {
        result = control_.TogglePause();
    } else if (method == "Next") {
        result = control_.Next();
    } else if (method == "Previous") {
        result = control_.Previous();
    } else if (method == "Restart") {
        result = control_.Restart();
    } else if (method == "MarkCompleted") {
        result = control_.MarkCompleted();
    } else if (method == "AddMinute") {
        result = control_.AddMinute();
    } else if (method == "Stop") {
        result = control_.Stop();
    } else if (method == "ShowMainWindow") {
        result = control_.ShowMainWindow();
    } else if (method == "ShowDisplay") {
        gboolean shown = FALSE;
        g_variant_get(parameters, "(b)", &shown);
        result = control_.ShowDisplay(shown != FALSE);
    } else if (method == "Quit") {
        result = control_.Quit();
    } else if (method == "SnoozeReminder") {
        guint32 minutes = 0;
        g_variant_get(parameters, "(u)", &minutes);
        result = control_.SnoozeReminder(minutes);
    } else if (method == "SkipReminder") {
        result = control_.SkipReminder();
    } else {
        g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD,
                                              "No method %s.", method.c_str());
        // An unknown method changed nothing, so the status is not compared.
        return;
    }
    if (result.Succeeded()) {
        // Null stands for an empty reply, as the methods return no values.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    } else {
        g_dbus_method_invocation_return_dbus_error(invocation,
                                                   RemoteControl::ErrorName(result.error),
                                                   ToValidUtf8(result.message).c_str());
    }
    // The reply is queued before the signal, so the caller learns the outcome first. After a
    // refusal this usually finds nothing to send.
    NotifyStatus();
}

GVariant* RemoteService::OnGetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                       const gchar* propertyName, GError** error, gpointer self) {
    // Reads a fresh status rather than the announced one, so a client asking for SecondsLeft gets
    // the present value although its ticking alone sends no signal. GDBus needs the error set when
    // null is returned.
    GVariant* value =
        PropertyValue(static_cast<RemoteService*>(self)->control_.GetStatus(), propertyName);
    if (value == nullptr) {
        g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "No property %s.",
                    propertyName);
    }
    return value;
}

void RemoteService::WatchPausedEnd(const RemoteStatus& now) {
    // All three must hold: a running session, paused, with a known end. When one stops holding, as
    // on resume, the timer is removed at once.
    const bool watch = now.running && now.paused && now.endsAt != 0;
    if (watch && pausedSource_ == 0) {
        pausedSource_ = g_timeout_add_seconds(kPausedEndSeconds, &RemoteService::OnPausedEnd, this);
    } else if (!watch && pausedSource_ != 0) {
        g_source_remove(pausedSource_);
        pausedSource_ = 0;
    }
}

gboolean RemoteService::OnPausedEnd(gpointer self) {
    auto* service = static_cast<RemoteService*>(self);
    // Each timer fires once. Clearing the id lets WatchPausedEnd set the next one, so a long pause
    // is looked at after 10 seconds, 20 seconds and so on until it ends.
    service->pausedSource_ = 0;  // NotifyStatus starts it again while it is needed
    service->NotifyStatus();
    return G_SOURCE_REMOVE;
}

void RemoteService::NotifyStatus() {
    if (connection_ == nullptr) {
        return;
    }
    const RemoteStatus now = control_.GetStatus();
    // Compared before announced_ is replaced, as the old value is needed here. The next base comes
    // from both statuses, not simply from the new one.
    const auto changed = RemoteStatus::ChangedProperties(announced_, now);
    announced_ = RemoteStatus::Announced(announced_, now);
    // Must come before the return below: a check that finds no change would otherwise set no new
    // timer, and the watch would end after one round.
    WatchPausedEnd(now);
    if (changed.empty()) {
        return;
    }
    GVariantBuilder values;
    g_variant_builder_init(&values, G_VARIANT_TYPE("a{sv}"));
    for (const std::string& name : changed) {
        // The names must be ones PropertyValue knows, because a null value cannot go into the
        // dictionary.
        g_variant_builder_add(&values, "{sv}", name.c_str(), PropertyValue(now, name));
    }
    // A null destination sends the signal to every listener. Building the message uses up the
    // builder, and the last null is the empty list of invalidated properties, since new values are
    // sent along.
    g_dbus_connection_emit_signal(
        connection_, nullptr, kObjectPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
        g_variant_new("(sa{sv}as)", kInterface, &values, nullptr), nullptr);
}

}  // namespace quillmark
