#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>

#include "remote/ReconnectDelay.h"
#include "session/AwayPause.h"

namespace quillmark {

// What the desktop says of the user going and coming back, as signals, never
// asked for again: logind's session Lock, Unlock and LockedHint and its
// PrepareForSleep on the system bus; the screensaver's ActiveChanged
// (org.freedesktop.ScreenSaver, org.gnome.ScreenSaver) on the session bus.
// Whatever the desktop lacks is simply not heard. The buses are reached
// without waiting: a source found later counts from then on. A bus that
// goes away (restarted, or its connection lost) is reached again as the
// remote interface's is (ReconnectDelay) and everything is heard again; so
// is a logind that restarts on its bus.
class DesktopAwaySignals {
public:
    // `away` true when a cause begins, false when it ends; a source may
    // repeat itself, and two sources may tell the same lock.
    using Changed = std::function<void(AwayCause cause, bool away)>;
    // The session bus connection changed (lost, or made again): whatever
    // was handed the old one lets go of it now.
    using SessionBusChanged = std::function<void()>;

    DesktopAwaySignals(Changed changed, SessionBusChanged sessionBusChanged);
    ~DesktopAwaySignals();
    DesktopAwaySignals(const DesktopAwaySignals&) = delete;
    DesktopAwaySignals& operator=(const DesktopAwaySignals&) = delete;

    // Whether anything tells of the screen's lock: the user's logind
    // session, or a screensaver on the session bus.
    bool HasLockSource() const { return !sessionPath_.empty() || freedesktopSaver_ || gnomeSaver_; }
    // The session bus connection the signals are read on; null without one.
    GDBusConnection* SessionConnection() const { return session_; }
    // While `hold`, logind waits for the program before the machine sleeps
    // (a delay lock): the lock is let go once the coming sleep has been told
    // (PrepareForSleep, so the pause is made first) and taken again on
    // waking. Held while a session runs, and only then.
    void HoldSleep(bool hold);
    bool HoldsSleep() const { return inhibitor_ >= 0; }

private:
    void ConnectSystem();
    void AttachSystem(GDBusConnection* bus);
    void DetachSystem();
    void AttachSession(GDBusConnection* bus);
    void DetachSession();
    void ForgetLoginSession();
    void ScheduleReconnect(bool system);

    static void OnSystemBus(GObject* source, GAsyncResult* result, gpointer self);
    static void OnSessionBus(GObject* source, GAsyncResult* result, gpointer self);
    static void OnClosed(GDBusConnection* bus, gboolean, GError*, gpointer self);
    static gboolean OnSystemReconnectDue(gpointer self);
    static gboolean OnSessionReconnectDue(gpointer self);
    static void OnLoginAppeared(GDBusConnection*, const gchar*, const gchar*, gpointer self);
    static void OnLoginVanished(GDBusConnection*, const gchar*, gpointer self);
    static void OnSession(GObject* source, GAsyncResult* result, gpointer self);
    static void OnLockedHint(GObject* source, GAsyncResult* result, gpointer self);
    static void OnInhibited(GObject* source, GAsyncResult* result, gpointer self);
    static void OnSignal(GDBusConnection* connection, const gchar* sender, const gchar* path,
                         const gchar* interface, const gchar* member, GVariant* parameters,
                         gpointer self);
    static void OnScreensaverAppeared(GDBusConnection*, const gchar*, const gchar*, gpointer self);
    static void OnScreensaverVanished(GDBusConnection*, const gchar*, gpointer self);
    void Subscribe(GDBusConnection* bus, const char* sender, const char* interface,
                   const char* member, const char* path, const char* arg0, unsigned& id);
    static void Unsubscribe(GDBusConnection* bus, unsigned& id);
    void TakeSleepLock();
    void ReleaseSleepLock();

    Changed changed_;
    SessionBusChanged sessionBusChanged_;
    GCancellable* cancellable_ = nullptr;
    GDBusConnection* system_ = nullptr;
    GDBusConnection* session_ = nullptr;
    unsigned systemClosed_ = 0;
    unsigned sessionClosed_ = 0;
    // The buses being reached again, each on its own delay.
    ReconnectDelay systemDelay_;
    ReconnectDelay sessionDelay_;
    unsigned systemReconnect_ = 0;
    unsigned sessionReconnect_ = 0;
    bool systemReached_ = false;

    unsigned loginWatch_ = 0;
    std::string sessionPath_;
    unsigned sleepSignal_ = 0;
    unsigned lockSignal_ = 0;
    unsigned unlockSignal_ = 0;
    unsigned hintSignal_ = 0;
    unsigned freedesktopSignal_ = 0;
    unsigned gnomeSignal_ = 0;
    unsigned freedesktopWatch_ = 0;
    unsigned gnomeWatch_ = 0;
    // Which screensaver names have an owner now.
    bool freedesktopSaver_ = false;
    bool gnomeSaver_ = false;
    // The delay lock: wanted, asked for, and the descriptor that holds it.
    bool holdSleep_ = false;
    bool inhibiting_ = false;
    bool sleeping_ = false;  // between PrepareForSleep(true) and (false)
    int inhibitor_ = -1;
};

}  // namespace quillmark
