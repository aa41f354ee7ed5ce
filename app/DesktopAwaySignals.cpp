#include "app/DesktopAwaySignals.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include <gio/gunixfdlist.h>
#include <unistd.h>

#include "app/SessionBus.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

constexpr const char* kLogin = "org.freedesktop.login1";
constexpr const char* kLoginPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";
constexpr const char* kSession = "org.freedesktop.login1.Session";
constexpr const char* kFreedesktopSaver = "org.freedesktop.ScreenSaver";
constexpr const char* kGnomeSaver = "org.gnome.ScreenSaver";
// The session's path is asked once; logind answers at once or not at all.
constexpr int kCallTimeoutMilliseconds = 5000;

}  // namespace

DesktopAwaySignals::DesktopAwaySignals(Changed changed)
    : changed_(std::move(changed)), cancellable_(g_cancellable_new()) {
    g_bus_get(G_BUS_TYPE_SYSTEM, cancellable_, &DesktopAwaySignals::OnSystemBus, this);
    session_ = SessionBus::Connect();
    if (session_ == nullptr) {
        return;
    }
    Subscribe(session_, kFreedesktopSaver, kFreedesktopSaver, "ActiveChanged", nullptr, nullptr,
              freedesktopSignal_);
    Subscribe(session_, kGnomeSaver, kGnomeSaver, "ActiveChanged", nullptr, nullptr, gnomeSignal_);
    freedesktopWatch_ =
        g_bus_watch_name_on_connection(session_, kFreedesktopSaver, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                       &DesktopAwaySignals::OnScreensaverAppeared,
                                       &DesktopAwaySignals::OnScreensaverVanished, this, nullptr);
    gnomeWatch_ =
        g_bus_watch_name_on_connection(session_, kGnomeSaver, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                       &DesktopAwaySignals::OnScreensaverAppeared,
                                       &DesktopAwaySignals::OnScreensaverVanished, this, nullptr);
}

DesktopAwaySignals::~DesktopAwaySignals() {
    holdSleep_ = false;
    ReleaseSleepLock();
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    for (unsigned watch : {freedesktopWatch_, gnomeWatch_}) {
        if (watch != 0) {
            g_bus_unwatch_name(watch);
        }
    }
    if (session_ != nullptr) {
        for (unsigned id : {freedesktopSignal_, gnomeSignal_}) {
            if (id != 0) {
                g_dbus_connection_signal_unsubscribe(session_, id);
            }
        }
        g_object_unref(session_);
    }
    if (system_ != nullptr) {
        for (unsigned id : {sleepSignal_, lockSignal_, unlockSignal_, hintSignal_}) {
            if (id != 0) {
                g_dbus_connection_signal_unsubscribe(system_, id);
            }
        }
        g_object_unref(system_);
    }
}

void DesktopAwaySignals::Subscribe(GDBusConnection* bus, const char* sender, const char* interface,
                                   const char* member, const char* path, const char* arg0,
                                   unsigned& id) {
    id = g_dbus_connection_signal_subscribe(bus, sender, interface, member, path, arg0,
                                            G_DBUS_SIGNAL_FLAGS_NONE, &DesktopAwaySignals::OnSignal,
                                            this, nullptr);
}

void DesktopAwaySignals::OnSystemBus(GObject*, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_finish(result, &error);
    if (bus == nullptr) {
        g_clear_error(&error);  // cancelled, or no system bus: nothing to hear
        return;
    }
    auto* signals = static_cast<DesktopAwaySignals*>(self);
    if (g_cancellable_is_cancelled(signals->cancellable_)) {
        g_object_unref(bus);
        return;
    }
    signals->system_ = bus;
    signals->Subscribe(bus, kLogin, kManager, "PrepareForSleep", kLoginPath, nullptr,
                       signals->sleepSignal_);
    if (signals->holdSleep_) {
        signals->TakeSleepLock();
    }
    // The program's own session: the one the desktop says it started, else
    // the one logind finds the program in.
    const char* id = std::getenv("XDG_SESSION_ID");
    g_dbus_connection_call(bus, kLogin, kLoginPath, kManager, "GetSession",
                           g_variant_new("(s)", id != nullptr && *id != '\0' ? id : "auto"),
                           G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NO_AUTO_START,
                           kCallTimeoutMilliseconds, signals->cancellable_,
                           &DesktopAwaySignals::OnSession, self);
}

void DesktopAwaySignals::OnSession(GObject* source, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (reply == nullptr) {
        g_clear_error(&error);  // cancelled, no logind, or not in a session
        return;
    }
    auto* signals = static_cast<DesktopAwaySignals*>(self);
    const gchar* path = nullptr;
    g_variant_get(reply, "(&o)", &path);
    signals->sessionPath_ = path;
    g_variant_unref(reply);
    const char* at = signals->sessionPath_.c_str();
    signals->Subscribe(signals->system_, kLogin, kSession, "Lock", at, nullptr,
                       signals->lockSignal_);
    signals->Subscribe(signals->system_, kLogin, kSession, "Unlock", at, nullptr,
                       signals->unlockSignal_);
    signals->Subscribe(signals->system_, kLogin, "org.freedesktop.DBus.Properties",
                       "PropertiesChanged", at, kSession, signals->hintSignal_);
    // Locked already (the program started from the lock screen, or before
    // the screen was unlocked): heard from here on, asked once.
    g_dbus_connection_call(signals->system_, kLogin, at, "org.freedesktop.DBus.Properties", "Get",
                           g_variant_new("(ss)", kSession, "LockedHint"), G_VARIANT_TYPE("(v)"),
                           G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMilliseconds,
                           signals->cancellable_, &DesktopAwaySignals::OnLockedHint, self);
}

void DesktopAwaySignals::OnLockedHint(GObject* source, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (reply == nullptr) {
        g_clear_error(&error);  // cancelled, or a logind without the hint
        return;
    }
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value)) {
        static_cast<DesktopAwaySignals*>(self)->changed_(AwayCause::ScreenLocked, true);
    }
    g_variant_unref(value);
    g_variant_unref(reply);
}

void DesktopAwaySignals::OnSignal(GDBusConnection*, const gchar*, const gchar*,
                                  const gchar* interface, const gchar* member, GVariant* parameters,
                                  gpointer self) {
    auto* signals = static_cast<DesktopAwaySignals*>(self);
    if (std::strcmp(member, "PrepareForSleep") == 0) {
        if (g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) {
            gboolean sleeping = FALSE;
            g_variant_get(parameters, "(b)", &sleeping);
            signals->changed_(AwayCause::Suspended, sleeping != FALSE);
            // The pause is made: the machine may sleep. Awake, it is held again.
            signals->sleeping_ = sleeping != FALSE;
            if (sleeping) {
                signals->ReleaseSleepLock();
            } else if (signals->holdSleep_) {
                signals->TakeSleepLock();
            }
        }
    } else if (std::strcmp(member, "Lock") == 0 || std::strcmp(member, "Unlock") == 0) {
        signals->changed_(AwayCause::ScreenLocked, member[0] == 'L');
    } else if (std::strcmp(member, "ActiveChanged") == 0) {
        if (g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) {
            gboolean active = FALSE;
            g_variant_get(parameters, "(b)", &active);
            signals->changed_(AwayCause::ScreenLocked, active != FALSE);
        }
    } else if (std::strcmp(interface, "org.freedesktop.DBus.Properties") == 0 &&
               g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sa{sv}as)"))) {
        GVariant* changed = g_variant_get_child_value(parameters, 1);
        gboolean locked = FALSE;
        if (g_variant_lookup(changed, "LockedHint", "b", &locked)) {
            signals->changed_(AwayCause::ScreenLocked, locked != FALSE);
        }
        g_variant_unref(changed);
    }
}

void DesktopAwaySignals::HoldSleep(bool hold) {
    if (hold == holdSleep_) {
        return;
    }
    holdSleep_ = hold;
    if (hold) {
        TakeSleepLock();
    } else {
        ReleaseSleepLock();
    }
}

void DesktopAwaySignals::TakeSleepLock() {
    if (system_ == nullptr || inhibitor_ >= 0 || inhibiting_ || sleeping_) {
        return;
    }
    inhibiting_ = true;
    // TRANSLATORS: why Quillmark delays the computer's sleep (shown by the desktop, e.g. in
    // "systemd-inhibit --list"): for a moment, to pause the running session.
    const std::string why = Tr("Pausing the running session");
    g_dbus_connection_call_with_unix_fd_list(
        system_, kLogin, kLoginPath, kManager, "Inhibit",
        g_variant_new("(ssss)", "sleep", "Quillmark", why.c_str(), "delay"), G_VARIANT_TYPE("(h)"),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMilliseconds, nullptr, cancellable_,
        &DesktopAwaySignals::OnInhibited, this);
}

void DesktopAwaySignals::OnInhibited(GObject* source, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    GUnixFDList* descriptors = nullptr;
    GVariant* reply = g_dbus_connection_call_with_unix_fd_list_finish(
        G_DBUS_CONNECTION(source), &descriptors, result, &error);
    if (reply == nullptr) {
        const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        g_clear_error(&error);
        if (!cancelled) {
            static_cast<DesktopAwaySignals*>(self)->inhibiting_ = false;  // no logind: none
        }
        return;
    }
    auto* signals = static_cast<DesktopAwaySignals*>(self);
    signals->inhibiting_ = false;
    gint32 index = -1;
    g_variant_get(reply, "(h)", &index);
    g_variant_unref(reply);
    const int fd = descriptors != nullptr ? g_unix_fd_list_get(descriptors, index, nullptr) : -1;
    g_clear_object(&descriptors);
    if (fd < 0) {
        return;
    }
    signals->inhibitor_ = fd;
    // Let go of, or asleep, while it was asked for.
    if (!signals->holdSleep_ || signals->sleeping_) {
        signals->ReleaseSleepLock();
    }
}

void DesktopAwaySignals::ReleaseSleepLock() {
    if (inhibitor_ >= 0) {
        close(inhibitor_);
        inhibitor_ = -1;
    }
}

void DesktopAwaySignals::OnScreensaverAppeared(GDBusConnection*, const gchar* name, const gchar*,
                                               gpointer self) {
    auto* signals = static_cast<DesktopAwaySignals*>(self);
    (std::strcmp(name, kGnomeSaver) == 0 ? signals->gnomeSaver_ : signals->freedesktopSaver_) =
        true;
}

void DesktopAwaySignals::OnScreensaverVanished(GDBusConnection*, const gchar* name, gpointer self) {
    auto* signals = static_cast<DesktopAwaySignals*>(self);
    (std::strcmp(name, kGnomeSaver) == 0 ? signals->gnomeSaver_ : signals->freedesktopSaver_) =
        false;
}

}  // namespace quillmark
