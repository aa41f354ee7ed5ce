#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>

#include "session/AwayPause.h"

namespace quillmark {

// What the desktop says of the user going and coming back, as signals, never
// asked for again: logind's session Lock, Unlock and LockedHint and its
// PrepareForSleep on the system bus; the screensaver's ActiveChanged
// (org.freedesktop.ScreenSaver, org.gnome.ScreenSaver) on the session bus.
// Whatever the desktop lacks is simply not heard. The buses are reached
// without waiting: a source found later counts from then on.
class DesktopAwaySignals {
public:
    // `away` true when a cause begins, false when it ends; a source may
    // repeat itself, and two sources may tell the same lock.
    using Changed = std::function<void(AwayCause cause, bool away)>;

    explicit DesktopAwaySignals(Changed changed);
    ~DesktopAwaySignals();
    DesktopAwaySignals(const DesktopAwaySignals&) = delete;
    DesktopAwaySignals& operator=(const DesktopAwaySignals&) = delete;

    // Whether anything tells of the screen's lock: the user's logind
    // session, or a screensaver on the session bus.
    bool HasLockSource() const { return !sessionPath_.empty() || freedesktopSaver_ || gnomeSaver_; }

private:
    static void OnSystemBus(GObject* source, GAsyncResult* result, gpointer self);
    static void OnSession(GObject* source, GAsyncResult* result, gpointer self);
    static void OnSignal(GDBusConnection* connection, const gchar* sender, const gchar* path,
                         const gchar* interface, const gchar* member, GVariant* parameters,
                         gpointer self);
    static void OnScreensaverAppeared(GDBusConnection*, const gchar*, const gchar*, gpointer self);
    static void OnScreensaverVanished(GDBusConnection*, const gchar*, gpointer self);
    void Subscribe(GDBusConnection* bus, const char* sender, const char* interface,
                   const char* member, const char* path, const char* arg0, unsigned& id);

    Changed changed_;
    GCancellable* cancellable_ = nullptr;
    GDBusConnection* system_ = nullptr;
    GDBusConnection* session_ = nullptr;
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
};

}  // namespace quillmark
