/*
 * Sends, replaces and closes desktop notifications over the session bus without waiting for the
 * server to take them. shown_ ties the program's own ids to the ids the server gives: Send adds an
 * entry, OnNotifyReply fills in the server's id, and OnSignal finds the entry by that id when a
 * button is pressed or the notification ends. Send and HasButtons first go through Connect, which
 * replaces a closed connection. Disconnect cancels pending calls before anything they point to
 * goes away. Callbacks are moved out of their entry before they run, as they may send or close in
 * turn.
 */
#include "app/DesktopNotifications.h"

#include <iterator>
#include <utility>

#include "app/SessionBus.h"
#include "util/TextUtility.h"

namespace quillmark {

namespace {

// Serves both as the icon name in Notify and as the desktop-entry hint.
constexpr const char* kDesktopEntry = "org.quillmark.Quillmark";

// Whether `reply` to GetCapabilities holds "actions".
bool HoldsActions(GVariant* reply) {
    bool actions = false;
    GVariantIter* capabilities = nullptr;
    g_variant_get(reply, "(as)", &capabilities);
    const gchar* capability = nullptr;
    // The strings are borrowed from the reply and need no freeing. Callers must pass a reply of
    // type (as), which their calls demand of the server.
    while (g_variant_iter_next(capabilities, "&s", &capability)) {
        actions = actions || g_strcmp0(capability, "actions") == 0;
    }
    g_variant_iter_free(capabilities);
    return actions;
}

// How long the last closes wait for a bus that stopped reading.
constexpr unsigned kFlushMilliseconds = 2000;

}  // namespace

// What an answer of the server comes back to: the sender, unless the answer
// was cancelled with its connection.
struct DesktopNotifications::Reply {
    DesktopNotifications* notifications;
    Id id;
    // The entry's send number when the call was made; OnNotifyReply compares it to spot an answer
    // overtaken by a later send of the same id.
    std::uint64_t sending;
};

DesktopNotifications::DesktopNotifications() = default;

DesktopNotifications::~DesktopNotifications() {
    if (connection_ != nullptr) {
        // What was closed just before goes out before the connection does,
        // unless the bus stopped reading.
        SessionBus::FlushWithin(connection_, kFlushMilliseconds);
    }
    // Cancels the calls still out, whose callbacks hold a raw pointer to this object.
    Disconnect();
}

bool DesktopNotifications::Connect() {
    if (connection_ != nullptr && !g_dbus_connection_is_closed(connection_)) {
        return true;
    }
    // Also clears away a connection that has closed, with its subscriptions and entries. If the
    // new one fails, connection_ stays null and the next call tries again.
    Disconnect();
    connection_ = SessionBus::Connect();
    if (connection_ == nullptr) {
        return false;
    }
    cancellable_ = g_cancellable_new();
    // No member is named, so every signal of the server's interface arrives.
    serverSignals_ = g_dbus_connection_signal_subscribe(
        connection_, kName, kName, nullptr, kPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        &DesktopNotifications::OnSignalThunk, this, nullptr);
    // The kName argument filters on the signal's first argument, so owner changes of other names
    // are not delivered. Both subscriptions end in OnSignal, which tells them apart by member.
    ownerSignal_ = g_dbus_connection_signal_subscribe(
        connection_, "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
        "/org/freedesktop/DBus", kName, G_DBUS_SIGNAL_FLAGS_NONE,
        &DesktopNotifications::OnSignalThunk, this, nullptr);
    AskCapabilities();
    return true;
}

void DesktopNotifications::Disconnect() {
    if (connection_ == nullptr) {
        return;
    }
    // Comes first, so that answers still due arrive as cancelled and OnCapabilities and OnNotified
    // return without touching this object.
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    cancellable_ = nullptr;
    g_dbus_connection_signal_unsubscribe(connection_, serverSignals_);
    g_dbus_connection_signal_unsubscribe(connection_, ownerSignal_);
    g_object_unref(connection_);
    connection_ = nullptr;
    hasButtons_.reset();
    askingCapabilities_ = false;
    // Whatever was shown went with the bus, and no answer of it comes now.
    shown_.clear();
}

void DesktopNotifications::AskCapabilities() {
    // One question at a time; the flag falls when the answer comes, on Disconnect, or when the
    // name changes owner.
    if (askingCapabilities_) {
        return;
    }
    askingCapabilities_ = true;
    g_dbus_connection_call(connection_, kName, kPath, kName, "GetCapabilities", nullptr,
                           G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, kCallMilliseconds,
                           cancellable_, &DesktopNotifications::OnCapabilities, this);
}

void DesktopNotifications::OnCapabilities(GObject* source, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    GVariant* reply =
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (error != nullptr) {
        const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        g_error_free(error);
        if (cancelled) {
            return;  // the notifications are gone
        }
    }
    auto* notifications = static_cast<DesktopNotifications*>(data);
    notifications->askingCapabilities_ = false;
    // HasButtons may have got its own answer in the meantime, and that one stands. A failed call
    // counts as no buttons until the name changes hands.
    if (!notifications->hasButtons_) {
        notifications->hasButtons_ = reply != nullptr && HoldsActions(reply);
    }
    if (reply != nullptr) {
        g_variant_unref(reply);
    }
}

bool DesktopNotifications::HasButtons() {
    if (!Connect()) {
        return false;
    }
    if (!hasButtons_) {
        // Asked at once when the connection was made: its answer is still
        // out. A server that does not answer soon is taken as one without.
        GVariant* reply = g_dbus_connection_call_sync(
            connection_, kName, kPath, kName, "GetCapabilities", nullptr, G_VARIANT_TYPE("(as)"),
            G_DBUS_CALL_FLAGS_NONE, kCapabilitiesMilliseconds, nullptr, nullptr);
        // The pending answer is delivered by the main loop, which does not run while this waits,
        // hence the second question. A failure is stored as false too, so the wait is not repeated
        // for the same server.
        hasButtons_ = reply != nullptr && HoldsActions(reply);
        if (reply != nullptr) {
            g_variant_unref(reply);
        }
    }
    return *hasButtons_;
}

Notifier::Id DesktopNotifications::Send(const Notice& notice, Id replaces, Sent sent,
                                        Pressed pressed) {
    // An id that is no longer shown is not revived: with lastId_ at 4, replacing a closed 2
    // returns 5. The id is settled before Connect, which may empty shown_; the entry made below
    // then starts with server 0 and goes out as a new notification.
    const Id id = replaces != 0 && shown_.count(replaces) != 0 ? replaces : ++lastId_;
    if (!Connect()) {
        shown_.erase(id);
        if (sent) {
            // Here the callback runs inside Send, before the id is returned; a server's answer
            // comes later from the main loop.
            sent(false);
        }
        return id;
    }
    // A notice without buttons skips HasButtons and its possible wait.
    const bool buttons = !notice.buttons.empty() && HasButtons();
    // When replacing, this is the existing entry, and its server id goes out in Notify as the one
    // to replace.
    Shown& shown = shown_[id];
    // Makes the answer to any earlier send of this id outdated.
    shown.sending = ++lastSending_;
    shown.resident = notice.resident;
    // Takes back a Close that was still waiting for the earlier send's answer.
    shown.closeWhenSent = false;
    shown.sent = std::move(sent);
    shown.pressed = std::move(pressed);

    // Both builders are used up by the g_variant_new call below, so they need no clearing.
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    if (buttons) {
        // The list is flat, each key followed by its label, so two buttons make four strings. The
        // key is what ActionInvoked brings back.
        for (const NoticeButton& button : notice.buttons) {
            g_variant_builder_add(&actions, "s", button.key.c_str());
            g_variant_builder_add(&actions, "s", ToValidUtf8(button.label).c_str());
        }
    }
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(kDesktopEntry));
    g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(notice.urgency));
    if (notice.resident) {
        g_variant_builder_add(&hints, "{sv}", "resident", g_variant_new_boolean(TRUE));
    }
    // A stored name may hold any bytes; the bus carries only UTF-8.
    g_dbus_connection_call(
        connection_, kName, kPath, kName, "Notify",
        g_variant_new("(susssasa{sv}i)", "Quillmark", shown.server, kDesktopEntry,
                      ToValidUtf8(notice.title).c_str(), ToValidUtf8(notice.body).c_str(),
                      &actions, &hints, notice.timeoutMilliseconds),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kCallMilliseconds, cancellable_,
        &DesktopNotifications::OnNotified, new Reply{this, id, shown.sending});
    // This is the program's id, usable at once for Close or a replacement, even before the server
    // has given its own.
    return id;
}

void DesktopNotifications::OnNotified(GObject* source, GAsyncResult* result, gpointer data) {
    // The callback owns this Reply and deletes it on either way out.
    Reply* reply = static_cast<Reply*>(data);
    GError* error = nullptr;
    GVariant* answer = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (error != nullptr) {
        const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        g_error_free(error);
        if (cancelled) {
            delete reply;
            return;
        }
    }
    // After a failed call the answer is null, which is handled as server id 0, not taken.
    reply->notifications->OnNotifyReply(reply->id, reply->sending, answer);
    if (answer != nullptr) {
        g_variant_unref(answer);
    }
    delete reply;
}

void DesktopNotifications::OnNotifyReply(Id id, std::uint64_t sending, GVariant* reply) {
    std::uint32_t server = 0;
    if (reply != nullptr) {
        g_variant_get(reply, "(u)", &server);
    }
    const auto found = shown_.find(id);
    // If a first send is answered with 5 after a second one went out with no server id to replace,
    // the entry still holds 0, so 5 is closed as a stray. If the second replaced 5, the ids agree
    // and it stays up.
    if (found == shown_.end() || found->second.sending != sending) {
        // Closed (or sent again) before the server answered.
        if (server != 0 && (found == shown_.end() || found->second.server != server)) {
            CloseOnServer(server);
        }
        return;
    }
    Shown& shown = found->second;
    if (shown.closeWhenSent) {
        if (server != 0) {
            CloseOnServer(server);
        }
        shown_.erase(found);
        return;
    }
    const Sent sent = std::move(shown.sent);
    // Set to null explicitly, as a moved-from function may still hold something; Close reads a set
    // sent as an answer still out.
    shown.sent = nullptr;
    if (server == 0) {
        shown_.erase(found);
    } else {
        shown.server = server;
    }
    // The entry is already settled and not used after this, so the callback may send or close the
    // same id.
    if (sent) {
        sent(server != 0);
    }
}

void DesktopNotifications::Close(Id id) {
    const auto found = shown_.find(id);
    if (found == shown_.end()) {
        return;
    }
    Shown& shown = found->second;
    // From here neither callback will be called, though the entry stays until the answer brings
    // the server's id.
    if (shown.sent) {
        // Its answer is still out: closed once it comes.
        shown.closeWhenSent = true;
        shown.sent = nullptr;
        shown.pressed = nullptr;
        return;
    }
    // A notification sent without a Sent callback may still have no server id here. Its entry goes
    // anyway, and OnNotifyReply closes it on the server when the late answer finds no entry.
    if (shown.server != 0) {
        CloseOnServer(shown.server);
    }
    shown_.erase(found);
}

void DesktopNotifications::CloseOnServer(std::uint32_t server) {
    if (connection_ == nullptr) {
        return;
    }
    // Sent without callback or cancellable, so Disconnect does not cancel it and the destructor's
    // flush can still get it out.
    g_dbus_connection_call(connection_, kName, kPath, kName, "CloseNotification",
                           g_variant_new("(u)", server), nullptr, G_DBUS_CALL_FLAGS_NONE,
                           kCallMilliseconds, nullptr, nullptr, nullptr);
}

std::map<Notifier::Id, DesktopNotifications::Shown>::iterator DesktopNotifications::FindServerId(
    std::uint32_t server) {
    for (auto shown = shown_.begin(); shown != shown_.end(); ++shown) {
        // Entries without an answer hold 0, so a signal naming 0 must not match them.
        if (server != 0 && shown->second.server == server) {
            return shown;
        }
    }
    return shown_.end();
}

void DesktopNotifications::OnSignalThunk(GDBusConnection*, const gchar*, const gchar*,
                                         const gchar*, const gchar* member, GVariant* parameters,
                                         gpointer self) {
    static_cast<DesktopNotifications*>(self)->OnSignal(member, parameters);
}

void DesktopNotifications::OnSignal(const gchar* member, GVariant* parameters) {
    if (g_strcmp0(member, "ActionInvoked") == 0 &&
        g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
        std::uint32_t server = 0;
        const gchar* key = nullptr;
        g_variant_get(parameters, "(u&s)", &server, &key);
        const auto found = FindServerId(server);
        if (found == shown_.end()) {
            return;  // another program's, or one closed
        }
        // Taken out before the erase destroys it, and called last. With the entry gone, a second
        // press of the same notification finds nothing, so each is answered once.
        const Pressed pressed = std::move(found->second.pressed);
        // A server may keep a resident notification after a press; its
        // question is answered now.
        if (found->second.resident) {
            CloseOnServer(server);
        }
        shown_.erase(found);
        if (pressed) {
            pressed(key);
        }
    } else if (g_strcmp0(member, "NotificationClosed") == 0 &&
               g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) {
        std::uint32_t server = 0;
        // Unpacked because the signal carries it, but every reason ends the entry alike, with no
        // callback. After the program's own close the entry is usually gone already.
        std::uint32_t reason = 0;
        g_variant_get(parameters, "(uu)", &server, &reason);
        if (const auto found = FindServerId(server); found != shown_.end()) {
            shown_.erase(found);
        }
    } else if (g_strcmp0(member, "NameOwnerChanged") == 0 &&
               g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sss)"))) {
        const gchar* name = nullptr;
        const gchar* before = nullptr;
        const gchar* after = nullptr;
        g_variant_get(parameters, "(&s&s&s)", &name, &before, &after);
        if (g_strcmp0(name, kName) != 0) {
            return;
        }
        // Another server, or none: what it can do is asked again, and what
        // the one before showed went with it.
        hasButtons_.reset();
        // Lets AskCapabilities below ask the new server even if the old one's answer is still out.
        askingCapabilities_ = false;
        if (*before != '\0') {
            for (auto shown = shown_.begin(); shown != shown_.end();) {
                // Entries with server 0 are kept, as their Notify is still out and OnNotifyReply
                // will settle them.
                shown = shown->second.server != 0 ? shown_.erase(shown) : std::next(shown);
            }
        }
        // With no owner there is nobody to ask: hasButtons_ stays unknown until a server takes the
        // name or HasButtons asks for itself.
        if (*after != '\0') {
            AskCapabilities();
        }
    }
}

}  // namespace quillmark
