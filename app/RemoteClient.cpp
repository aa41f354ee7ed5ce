/*
 * Makes blocking D-Bus calls to the program that owns the bus name, over one connection opened at
 * construction and released at destruction. That connection may be null, so each request tests it
 * before use. A null reply means failure: the bus error is turned into plain text and freed, while
 * a good reply is read and then released. Status properties are fetched together and copied into
 * the caller's structure.
 */
#include "app/RemoteClient.h"

#include "app/RemoteService.h"
#include "app/SessionBus.h"
#include "remote/RemoteControl.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// Longer than any command takes; a copy stuck in a message box's answer
// still lets the command line end.
constexpr int kCallTimeoutMilliseconds = 10'000;

// Takes over the error, which must not be null, and frees it. GDBus puts the remote error's name
// before the text; stripping it leaves just the sentence, such as "No session is running.", for
// ShownMessage to work on.
std::string TakeMessage(GError* error) {
    if (g_dbus_error_is_remote_error(error)) {
        g_dbus_error_strip_remote_error(error);
    }
    std::string message = error->message;
    g_error_free(error);
    return message;
}

}  // namespace

RemoteClient::RemoteClient() { connection_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr); }

RemoteClient::~RemoteClient() {
    if (connection_ != nullptr) {
        g_object_unref(connection_);
    }
}

bool RemoteClient::IsRunning() const {
    if (connection_ == nullptr) {
        return false;
    }
    // The question goes to the bus itself, not to the copy, so a copy too busy to answer still
    // counts as running. A failed or timed-out call counts as not running.
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", g_variant_new("(s)", RemoteService::kBusName), G_VARIANT_TYPE("(b)"),
        G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMilliseconds, nullptr, nullptr);
    if (reply == nullptr) {
        return false;
    }
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned != FALSE;
}

bool RemoteClient::Call(const std::string& method, const std::string& listName,
                        std::string& error) {
    if (connection_ == nullptr) {
        error = Tr("Quillmark is not running.");
        return false;
    }
    GError* failure = nullptr;
    // Null parameters stand for an empty argument list. NO_AUTO_START keeps the bus from starting
    // a program just to take the command.
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, RemoteService::kBusName, RemoteService::kObjectPath, RemoteService::kInterface,
        method.c_str(), method == "Launch" ? g_variant_new("(s)", listName.c_str()) : nullptr,
        nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMilliseconds, nullptr, &failure);
    if (reply == nullptr) {
        // The copy's refusals come over the bus in English.
        error = RemoteControl::ShownMessage(TakeMessage(failure), listName);
        return false;
    }
    g_variant_unref(reply);
    return true;
}

bool RemoteClient::ReadStatus(RemoteStatus& status, std::string& error) {
    if (connection_ == nullptr) {
        error = Tr("Quillmark is not running.");
        return false;
    }
    GError* failure = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, RemoteService::kBusName, RemoteService::kObjectPath,
        "org.freedesktop.DBus.Properties", "GetAll",
        g_variant_new("(s)", RemoteService::kInterface), G_VARIANT_TYPE("(a{sv})"),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMilliseconds, nullptr, &failure);
    if (reply == nullptr) {
        error = TakeMessage(failure);
        return false;
    }
    // The child comes with its own reference, so both it and the reply are released at the end.
    GVariant* values = g_variant_get_child_value(reply, 0);
    gboolean running = FALSE;
    gboolean paused = FALSE;
    gboolean awaiting = FALSE;
    const gchar* text = nullptr;
    // A lookup leaves its target alone when the key is missing or has another type, so these flags
    // then stay FALSE. "b" writes a gboolean, which is as wide as an int, hence the locals in
    // place of the bool fields.
    g_variant_lookup(values, "Running", "b", &running);
    g_variant_lookup(values, "Paused", "b", &paused);
    g_variant_lookup(values, "AwaitingCompletion", "b", &awaiting);
    gboolean overtime = FALSE;
    g_variant_lookup(values, "Overtime", "b", &overtime);
    status.overtime = overtime != FALSE;
    g_variant_lookup(values, "OvertimeSeconds", "i", &status.overtimeSeconds);
    gboolean away = FALSE;
    g_variant_lookup(values, "PausedWhileAway", "b", &away);
    status.pausedWhileAway = away != FALSE;
    // "&s" lends a pointer into the reply, so the text is copied before the values are released. A
    // missing text leaves the caller's field as it was.
    if (g_variant_lookup(values, "AwayReason", "&s", &text)) {
        status.awayReason = text;
    }
    status.running = running != FALSE;
    status.paused = paused != FALSE;
    status.awaitingCompletion = awaiting != FALSE;
    if (g_variant_lookup(values, "ListName", "&s", &text)) {
        status.listName = text;
    }
    if (g_variant_lookup(values, "ActivityName", "&s", &text)) {
        status.activityName = text;
    }
    g_variant_lookup(values, "SecondsLeft", "i", &status.secondsLeft);
    g_variant_lookup(values, "ActivityIndex", "i", &status.activityIndex);
    g_variant_lookup(values, "ActivityCount", "i", &status.activityCount);
    const gchar* when = nullptr;
    if (g_variant_lookup(values, "NextReminder", "(&s&s)", &text, &when)) {
        status.nextReminderList = text;
        status.nextReminderTime = when;
    }
    g_variant_unref(values);
    g_variant_unref(reply);
    return true;
}

}  // namespace quillmark
