#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <map>
#include <optional>

#include "session/Notifier.h"

namespace quillmark {

// The program's one way to the desktop's notification server
// (org.freedesktop.Notifications) on the user's session bus: every
// notification of the program goes through it. It sends, replaces and
// closes notifications, hears their buttons (ActionInvoked) and their end
// (NotificationClosed), and keeps what the server can do (whether it shows
// buttons), asked again whenever another server takes the name.
//
// Nothing waits long on the server: a notification is sent without waiting
// for its answer, and only the first question of the server's capabilities
// (while the answer to the one asked at once is still out) waits, a short
// moment. A connection that closed (the bus restarted) is made again at the
// next notification.
class DesktopNotifications : public Notifier {
public:
    static constexpr const char* kName = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";
    // The longest an answer of the server is waited for, in the background.
    static constexpr int kCallMilliseconds = 5000;
    // The longest the program waits, at most once for each server, to know
    // whether it shows buttons.
    static constexpr int kCapabilitiesMilliseconds = 1000;

    DesktopNotifications();
    // Closes the notifications still waiting for an answer.
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    bool HasButtons() override;
    Id Send(const Notice& notice, Id replaces, Sent sent, Pressed pressed) override;
    void Close(Id id) override;

private:
    struct Shown {
        std::uint32_t server = 0;  // the server's id; 0 until it answered
        std::uint64_t sending = 0;  // which send of it the server answers next
        bool resident = false;
        bool closeWhenSent = false;
        Sent sent;
        Pressed pressed;
    };
    struct Reply;

    bool Connect();
    void Disconnect();
    void AskCapabilities();
    std::map<Id, Shown>::iterator FindServerId(std::uint32_t server);
    void CloseOnServer(std::uint32_t server);
    void OnNotifyReply(Id id, std::uint64_t sending, GVariant* reply);
    void OnSignal(const gchar* member, GVariant* parameters);
    static void OnSignalThunk(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                              const gchar* member, GVariant* parameters, gpointer self);
    static void OnCapabilities(GObject* source, GAsyncResult* result, gpointer data);
    static void OnNotified(GObject* source, GAsyncResult* result, gpointer data);

    GDBusConnection* connection_ = nullptr;
    // Cancelled when the connection goes, so that no late answer reaches
    // what is gone.
    GCancellable* cancellable_ = nullptr;
    guint serverSignals_ = 0;
    guint ownerSignal_ = 0;
    // Whether the server now on the name shows buttons; unknown until it
    // answers, and again once the name changes hands.
    std::optional<bool> hasButtons_;
    bool askingCapabilities_ = false;
    std::map<Id, Shown> shown_;
    Id lastId_ = 0;
    std::uint64_t lastSending_ = 0;
};

}  // namespace quillmark
