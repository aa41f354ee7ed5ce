#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "session/IdleCheck.h"

namespace quillmark {

// How long the desk has gone without input, from whatever the desktop has:
// GNOME's idle monitor (org.gnome.Mutter.IdleMonitor), which is watched and
// says itself when the threshold is reached and when input comes again;
// else the X screensaver extension's idle time on X11, or the screensaver's
// GetSessionIdleTime (org.freedesktop.ScreenSaver, as KDE has it), which can
// only be asked: asked as IdleCheck says, never on a steady beat while the
// user is at the desk.
class DesktopIdleMonitor {
public:
    // The desk has been idle `idleMilliseconds` (the threshold reached).
    using Idle = std::function<void(std::int64_t idleMilliseconds)>;
    // Input came again after Idle.
    using Back = std::function<void()>;

    // `session` (not owned, may be null) is the session bus to reach the
    // desktop's monitors on.
    DesktopIdleMonitor(GDBusConnection* session, Idle idle, Back back);
    ~DesktopIdleMonitor();
    DesktopIdleMonitor(const DesktopIdleMonitor&) = delete;
    DesktopIdleMonitor& operator=(const DesktopIdleMonitor&) = delete;

    // Watches for `minutes` without input; 0 watches nothing. An idleness
    // told of is ended (Back) when the watch changes, when its source goes
    // and when the monitor does.
    void Watch(int minutes);
    // The same to the millisecond.
    void WatchFor(std::int64_t milliseconds);
    // Whether anything here can tell the idle time.
    bool HasSource() const;

private:
    enum class Source { Absent, Mutter, XScreenSaver, SessionIdleTime };

    Source Best() const;
    void Restart();
    void Stop();
    void BecameIdle(std::int64_t idleMilliseconds);
    void CameBack();
    // The asked sources: read the idle time, act on it, wait as told.
    void ReadIdleTime();
    bool AskIdleTime(std::int64_t& idleMilliseconds);
    void AddMutterWatch(const char* method, GVariant* parameters, bool idleWatch);

    static void OnMutterAdded(GObject* source, GAsyncResult* result, gpointer self);
    static void OnMutterActiveAdded(GObject* source, GAsyncResult* result, gpointer self);
    static void OnWatchFired(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                             const gchar*, GVariant* parameters, gpointer self);
    static void OnNameAppeared(GDBusConnection*, const gchar* name, const gchar*, gpointer self);
    static void OnNameVanished(GDBusConnection*, const gchar* name, gpointer self);
    static gboolean OnReadingDue(gpointer self);

    GDBusConnection* bus_;
    Idle idle_;
    Back back_;
    std::int64_t threshold_ = 0;
    Source source_ = Source::Absent;
    bool told_ = false;  // Idle was told and Back not yet

    bool x11_ = false;  // the X screensaver extension is there
    void* xDisplay_ = nullptr;
    bool mutter_ = false;
    bool saver_ = false;         // org.freedesktop.ScreenSaver has an owner
    bool saverAnswers_ = true;   // ... and it answered GetSessionIdleTime
    unsigned mutterName_ = 0;
    unsigned saverName_ = 0;
    unsigned firedSignal_ = 0;

    // The watch under way: its calls (cancelled when it ends), the ids the
    // idle monitor gave, the asked sources' timer and rules.
    GCancellable* cancellable_ = nullptr;
    std::uint32_t idleWatch_ = 0;
    std::uint32_t activeWatch_ = 0;
    unsigned timer_ = 0;
    std::unique_ptr<IdleCheck> check_;
};

}  // namespace quillmark
