#pragma once

#include <gio/gio.h>

#include <string>

#include "remote/ReconnectDelay.h"
#include "remote/RemoteStatus.h"

namespace quillmark {

class RemoteControl;

// The running copy on the user's session bus: owns the name
// org.quillmark.Quillmark and exports the object /org/quillmark/Quillmark
// with the interface described by `introspectionXml`, whose methods and
// properties go to the control. Calls arrive on the main loop (also inside
// a dialog's loop, where the control refuses what would disturb it). Without
// a session bus the program runs on, unreachable. A bus that closes (it
// restarted, or it ended) is connected to again from the main loop, after
// the waits of ReconnectDelay, and the name owned again; the loop is never
// held up by a bus that is slow to answer.
class RemoteService {
public:
    static constexpr const char* kBusName = "org.quillmark.Quillmark";
    static constexpr const char* kObjectPath = "/org/quillmark/Quillmark";
    static constexpr const char* kInterface = "org.quillmark.Quillmark1";

    // The control is not owned and must outlive the service.
    RemoteService(RemoteControl& control, const std::string& introspectionXml);
    // Gives up the name and sends what is still queued.
    ~RemoteService();
    RemoteService(const RemoteService&) = delete;
    RemoteService& operator=(const RemoteService&) = delete;

    // Sends PropertiesChanged for the properties that differ from what was
    // last sent; nothing when only the time left moved. Cheap enough to call
    // on every status update.
    void NotifyStatus();

private:
    static void OnMethodCall(GDBusConnection* connection, const gchar* sender,
                             const gchar* objectPath, const gchar* interfaceName,
                             const gchar* methodName, GVariant* parameters,
                             GDBusMethodInvocation* invocation, gpointer self);
    static GVariant* OnGetProperty(GDBusConnection* connection, const gchar* sender,
                                   const gchar* objectPath, const gchar* interfaceName,
                                   const gchar* propertyName, GError** error, gpointer self);
    static void OnClosed(GDBusConnection* connection, gboolean remotePeerVanished, GError* error,
                         gpointer self);
    static gboolean OnReconnectDue(gpointer self);
    // No status comes while the session stands paused, yet its end moves on
    // with the clock: while it does, the status is looked at again every
    // kPausedEndSeconds, so EndsAt is told within that of each whole minute.
    static constexpr guint kPausedEndSeconds = 10;
    void WatchPausedEnd(const RemoteStatus& now);
    static gboolean OnPausedEnd(gpointer self);
    static void OnConnected(GObject* source, GAsyncResult* result, gpointer pending);
    // Exports the object on `connection`, keeps a reference to it, owns the
    // name there and watches for it to close.
    void Attach(GDBusConnection* connection);
    // Gives up the name and lets go of the connection; with `flush`, what is
    // still queued on it is sent first.
    void Detach(bool flush);
    void ScheduleReconnect();
    // Exports the object on `connection` and keeps a reference to it.
    void Register(GDBusConnection* connection);
    void HandleCall(const std::string& method, GVariant* parameters,
                    GDBusMethodInvocation* invocation);

    RemoteControl& control_;
    GDBusNodeInfo* introspection_ = nullptr;
    GDBusConnection* connection_ = nullptr;
    guint ownerId_ = 0;
    guint registrationId_ = 0;
    gulong closedHandler_ = 0;
    guint reconnectSource_ = 0;
    guint pausedSource_ = 0;
    ReconnectDelay reconnectDelay_;
    RemoteStatus announced_;
    // Ends a connection attempt still under way when the service goes.
    GCancellable* cancellable_ = nullptr;
};

}  // namespace quillmark
