/*
 * Listens on two D-Bus connections and turns what logind and the screensavers report into calls of
 * changed_. Attaching a connection sets up its subscriptions, name watches and "closed" handler;
 * when it closes, it is detached and a timer leads to a new attempt. On the system bus the code
 * also looks up the login session's path and, while HoldSleep asks for it, keeps a logind delay
 * lock that is released once the coming sleep has been told. Asynchronous calls carry a bare
 * `this`, so after a cancellation their callbacks must not touch the object.
 */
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
// Each of these two serves as bus name and as interface name alike.
constexpr const char* kFreedesktopSaver = "org.freedesktop.ScreenSaver";
constexpr const char* kGnomeSaver = "org.gnome.ScreenSaver";
// The session's path is asked once; logind answers at once or not at all.
constexpr int kCallTimeoutMilliseconds = 5000;

}  // namespace

// The session bus is attached right here, without a call of sessionBusChanged_; the system bus
// comes later, through OnSystemBus.
DesktopAwaySignals::DesktopAwaySignals(Changed changed, SessionBusChanged sessionBusChanged)
    : changed_(std::move(changed)),
      sessionBusChanged_(std::move(sessionBusChanged)),
      cancellable_(g_cancellable_new()) {
    ConnectSystem();
    GDBusConnection* session = SessionBus::Connect();
    if (session != nullptr) {
        AttachSession(session);
        g_object_unref(session);
    } else if (!SessionBus::Address().empty()) {
        // Without an address at this point no timer is started. A reconnect already under way
        // differs: it keeps trying while the address is empty.
        ScheduleReconnect(false);
    }
}

DesktopAwaySignals::~DesktopAwaySignals() {
    holdSleep_ = false;
    ReleaseSleepLock();
    // Calls still pending now end with G_IO_ERROR_CANCELLED, which their callbacks check before
    // they use an object that is gone by then.
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    // The timers hold `this` too and do not heed the cancellable, so they are removed by hand.
    for (unsigned timer : {systemReconnect_, sessionReconnect_}) {
        if (timer != 0) {
            g_source_remove(timer);
        }
    }
    sessionBusChanged_ = nullptr;  // nothing more is told
    DetachSession();
    DetachSystem();
}

// A null path or arg0 matches anything. `id` must be the field that the matching Unsubscribe will
// get, since the subscription can be ended only through it.
void DesktopAwaySignals::Subscribe(GDBusConnection* bus, const char* sender, const char* interface,
                                   const char* member, const char* path, const char* arg0,
                                   unsigned& id) {
    id = g_dbus_connection_signal_subscribe(bus, sender, interface, member, path, arg0,
                                            G_DBUS_SIGNAL_FLAGS_NONE, &DesktopAwaySignals::OnSignal,
                                            this, nullptr);
}

// The id is zeroed in every case, so a second call does nothing.
void DesktopAwaySignals::Unsubscribe(GDBusConnection* bus, unsigned& id) {
    if (bus != nullptr && id != 0) {
        g_dbus_connection_signal_unsubscribe(bus, id);
    }
    id = 0;
}

void DesktopAwaySignals::ConnectSystem() {
    // A connection of its own rather than GLib's shared one, which ends the
    // program when the bus goes away.
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
    if (address == nullptr) {
        return;  // no system bus here
    }
    g_dbus_connection_new_for_address(address, SessionBus::kFlags, nullptr, cancellable_,
                                      &DesktopAwaySignals::OnSystemBus, this);
    g_free(address);
}

void DesktopAwaySignals::OnSystemBus(GObject*, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    GDBusConnection* bus = g_dbus_connection_new_for_address_finish(result, &error);
    if (bus == nullptr) {
        const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        g_clear_error(&error);
        // Only cast here, not used: after a cancellation the object may no longer exist, so
        // `cancelled` is tested first below.
        auto* signals = static_cast<DesktopAwaySignals*>(self);
        // Only a bus once reached is looked for again: one never there is not.
        if (!cancelled && signals->systemReached_) {
            signals->ScheduleReconnect(true);
        }
        return;
    }
    auto* signals = static_cast<DesktopAwaySignals*>(self);
    signals->AttachSystem(bus);
    g_object_unref(bus);
}

// Takes a reference of its own, as the caller drops the one it holds. Setting systemReached_ is
// what lets OnSystemBus try again after a later failure.
void DesktopAwaySignals::AttachSystem(GDBusConnection* bus) {
    system_ = G_DBUS_CONNECTION(g_object_ref(bus));
    systemReached_ = true;
    systemDelay_.Reset();
    systemClosed_ =
        g_signal_connect(system_, "closed", G_CALLBACK(&DesktopAwaySignals::OnClosed), this);
    Subscribe(system_, kLogin, kManager, "PrepareForSleep", kLoginPath, nullptr, sleepSignal_);
    // logind's session is asked for whenever logind is there (again).
    loginWatch_ = g_bus_watch_name_on_connection(
        system_, kLogin, G_BUS_NAME_WATCHER_FLAGS_NONE, &DesktopAwaySignals::OnLoginAppeared,
        &DesktopAwaySignals::OnLoginVanished, this, nullptr);
}

// Does nothing when already detached. The subscriptions and the signal handler are removed through
// system_, so it is cleared last.
void DesktopAwaySignals::DetachSystem() {
    if (system_ == nullptr) {
        return;
    }
    ForgetLoginSession();
    ReleaseSleepLock();
    // A request still pending on this connection no longer counts, so TakeSleepLock can ask anew
    // on the next one.
    inhibiting_ = false;
    if (loginWatch_ != 0) {
        g_bus_unwatch_name(loginWatch_);
        loginWatch_ = 0;
    }
    Unsubscribe(system_, sleepSignal_);
    if (systemClosed_ != 0) {
        g_signal_handler_disconnect(system_, systemClosed_);
        systemClosed_ = 0;
    }
    g_clear_object(&system_);
}

// With the path empty, HasLockSource depends on the screensavers alone until OnSession stores a
// new one.
void DesktopAwaySignals::ForgetLoginSession() {
    Unsubscribe(system_, lockSignal_);
    Unsubscribe(system_, unlockSignal_);
    Unsubscribe(system_, hintSignal_);
    sessionPath_.clear();
}

void DesktopAwaySignals::AttachSession(GDBusConnection* bus) {
    session_ = G_DBUS_CONNECTION(g_object_ref(bus));
    sessionDelay_.Reset();
    sessionClosed_ =
        g_signal_connect(session_, "closed", G_CALLBACK(&DesktopAwaySignals::OnClosed), this);
    // No object path is given, so ActiveChanged is heard from whichever path the screensaver uses.
    Subscribe(session_, kFreedesktopSaver, kFreedesktopSaver, "ActiveChanged", nullptr, nullptr,
              freedesktopSignal_);
    Subscribe(session_, kGnomeSaver, kGnomeSaver, "ActiveChanged", nullptr, nullptr, gnomeSignal_);
    // A name watch first reports how things stand, so a screensaver that was running before this
    // point is counted too.
    freedesktopWatch_ =
        g_bus_watch_name_on_connection(session_, kFreedesktopSaver, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                       &DesktopAwaySignals::OnScreensaverAppeared,
                                       &DesktopAwaySignals::OnScreensaverVanished, this, nullptr);
    gnomeWatch_ =
        g_bus_watch_name_on_connection(session_, kGnomeSaver, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                       &DesktopAwaySignals::OnScreensaverAppeared,
                                       &DesktopAwaySignals::OnScreensaverVanished, this, nullptr);
}

void DesktopAwaySignals::DetachSession() {
    if (session_ == nullptr) {
        return;
    }
    for (unsigned* watch : {&freedesktopWatch_, &gnomeWatch_}) {
        if (*watch != 0) {
            g_bus_unwatch_name(*watch);
            *watch = 0;
        }
    }
    Unsubscribe(session_, freedesktopSignal_);
    Unsubscribe(session_, gnomeSignal_);
    if (sessionClosed_ != 0) {
        g_signal_handler_disconnect(session_, sessionClosed_);
        sessionClosed_ = 0;
    }
    // Reset by hand, because a removed watch does not report its name as vanished.
    freedesktopSaver_ = false;
    gnomeSaver_ = false;
    // session_ is already null when the callback runs, while the reference in `old` keeps the
    // connection alive until the callback has returned.
    GDBusConnection* old = session_;
    session_ = nullptr;
    if (sessionBusChanged_) {
        sessionBusChanged_();  // let go of `old` before it goes
    }
    g_object_unref(old);
}

void DesktopAwaySignals::OnClosed(GDBusConnection* bus, gboolean, GError*, gpointer self) {
    auto* signals = static_cast<DesktopAwaySignals*>(self);
    // Compared before detaching, which sets system_ to null.
    const bool system = bus == signals->system_;
    if (system) {
        signals->DetachSystem();
    } else {
        signals->DetachSession();
    }
    signals->ScheduleReconnect(system);
}

// One timer at most for each bus: a call while one is waiting neither starts another nor takes a
// further delay from Next.
void DesktopAwaySignals::ScheduleReconnect(bool system) {
    unsigned& timer = system ? systemReconnect_ : sessionReconnect_;
    if (timer == 0) {
        const int delay = (system ? systemDelay_ : sessionDelay_).Next();
        timer = g_timeout_add(static_cast<guint>(delay),
                              system ? &DesktopAwaySignals::OnSystemReconnectDue
                                     : &DesktopAwaySignals::OnSessionReconnectDue,
                              this);
    }
}

gboolean DesktopAwaySignals::OnSystemReconnectDue(gpointer self) {
    auto* signals = static_cast<DesktopAwaySignals*>(self);
    // The source ends with this call, so its id is dropped first. Left in place, it would keep
    // ScheduleReconnect from starting a new timer and have the destructor remove a source that is
    // gone.
    signals->systemReconnect_ = 0;
    signals->ConnectSystem();
    return G_SOURCE_REMOVE;
}

gboolean DesktopAwaySignals::OnSessionReconnectDue(gpointer self) {
    auto* signals = static_cast<DesktopAwaySignals*>(self);
    signals->sessionReconnect_ = 0;
    // Asked for again at every attempt; while it is empty, the timer is simply set once more with
    // the next delay.
    const std::string address = SessionBus::Address();
    if (address.empty()) {
        signals->ScheduleReconnect(false);
        return G_SOURCE_REMOVE;
    }
    g_dbus_connection_new_for_address(address.c_str(), SessionBus::kFlags, nullptr,
                                      signals->cancellable_, &DesktopAwaySignals::OnSessionBus,
                                      self);
    return G_SOURCE_REMOVE;
}

void DesktopAwaySignals::OnSessionBus(GObject*, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    GDBusConnection* bus = g_dbus_connection_new_for_address_finish(result, &error);
    if (bus == nullptr) {
        const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        g_clear_error(&error);
        // Every failure but a cancellation leads to another attempt, whereas OnSystemBus also
        // requires that its bus was reached before.
        if (!cancelled) {
            static_cast<DesktopAwaySignals*>(self)->ScheduleReconnect(false);
        }
        return;
    }
    auto* signals = static_cast<DesktopAwaySignals*>(self);
    signals->AttachSession(bus);
    g_object_unref(bus);
    // Told once the new connection is attached. A bus lost and found again is thus told twice: in
    // DetachSession when it goes, and here when it is back.
    if (signals->sessionBusChanged_) {
        signals->sessionBusChanged_();
    }
}

void DesktopAwaySignals::OnLoginAppeared(GDBusConnection*, const gchar*, const gchar*,
                                         gpointer self) {
    auto* signals = static_cast<DesktopAwaySignals*>(self);
    // The program's own session: the one the desktop says it started, else
    // the one logind finds the program in.
    const char* id = std::getenv("XDG_SESSION_ID");
    // The reply goes to OnSession, which needs the path in it to subscribe to the lock signals.
    // NO_AUTO_START keeps the call from starting logind.
    g_dbus_connection_call(signals->system_, kLogin, kLoginPath, kManager, "GetSession",
                           g_variant_new("(s)", id != nullptr && *id != '\0' ? id : "auto"),
                           G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NO_AUTO_START,
                           kCallTimeoutMilliseconds, signals->cancellable_,
                           &DesktopAwaySignals::OnSession, self);
    // Makes good a lock that was wanted before logind was there, or that went with the logind
    // before.
    if (signals->holdSleep_) {
        signals->TakeSleepLock();
    }
}

void DesktopAwaySignals::OnLoginVanished(GDBusConnection*, const gchar*, gpointer self) {
    auto* signals = static_cast<DesktopAwaySignals*>(self);
    if (signals->system_ != nullptr) {
        signals->ForgetLoginSession();
        // Its lock went with it; a logind that comes back is asked again.
        signals->ReleaseSleepLock();
        signals->inhibiting_ = false;
    }
}

void DesktopAwaySignals::OnSession(GObject* source, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (reply == nullptr) {
        g_clear_error(&error);  // cancelled, no logind, or not in a session
        return;
    }
    auto* signals = static_cast<DesktopAwaySignals*>(self);
    if (G_DBUS_CONNECTION(source) != signals->system_) {
        g_variant_unref(reply);  // from a connection since lost
        return;
    }
    const gchar* path = nullptr;
    // "&o" borrows the text from the reply, so it is copied into sessionPath_ before the reply is
    // released.
    g_variant_get(reply, "(&o)", &path);
    // Ends the subscriptions of an earlier answer, whose ids would otherwise be overwritten and
    // could not be unsubscribed any more.
    signals->ForgetLoginSession();
    signals->sessionPath_ = path;
    g_variant_unref(reply);
    // Points into sessionPath_, which must not change before the last use of `at` below.
    const char* at = signals->sessionPath_.c_str();
    // The subscriptions come before the LockedHint query, so a lock that falls between the two is
    // still heard.
    signals->Subscribe(signals->system_, kLogin, kSession, "Lock", at, nullptr,
                       signals->lockSignal_);
    signals->Subscribe(signals->system_, kLogin, kSession, "Unlock", at, nullptr,
                       signals->unlockSignal_);
    // PropertiesChanged carries the interface's name as its first argument; giving kSession as
    // arg0 lets through only changes of the session's own properties.
    signals->Subscribe(signals->system_, kLogin, "org.freedesktop.DBus.Properties",
                       "PropertiesChanged", at, kSession, signals->hintSignal_);
    // Locked already (the program started from the lock screen, or the lock
    // came while logind or its bus were away): asked once, heard from here on.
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
    // The reply type "(v)" says nothing of what is inside the variant, so that is checked before
    // it is read as a boolean.
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN)) {
        // Unlocked while nothing was heard ends that lock; AwayPause ignores
        // an end of what never began.
        static_cast<DesktopAwaySignals*>(self)->changed_(AwayCause::ScreenLocked,
                                                         g_variant_get_boolean(value) != FALSE);
    }
    g_variant_unref(value);
    g_variant_unref(reply);
}

// Serves all the subscriptions and tells them apart by the member's name. Parameters are checked
// for their type before they are unpacked, as g_variant_get needs a format that fits; a signal of
// another shape is ignored.
void DesktopAwaySignals::OnSignal(GDBusConnection*, const gchar*, const gchar*,
                                  const gchar* interface, const gchar* member, GVariant* parameters,
                                  gpointer self) {
    auto* signals = static_cast<DesktopAwaySignals*>(self);
    if (std::strcmp(member, "PrepareForSleep") == 0) {
        if (g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) {
            gboolean sleeping = FALSE;
            g_variant_get(parameters, "(b)", &sleeping);
            // Has to stay ahead of the release below: while the delay lock is held, logind puts
            // off the sleep, up to its own time limit, and that is the time the pause has.
            signals->changed_(AwayCause::Suspended, sleeping != FALSE);
            // The pause is made: the machine may sleep. Awake, it is held again.
            signals->sleeping_ = sleeping != FALSE;
            if (sleeping) {
                signals->ReleaseSleepLock();
            } else if (signals->holdSleep_) {
                // Works only because sleeping_ was set to false just before; TakeSleepLock returns
                // at once while it is true.
                signals->TakeSleepLock();
            }
        }
    } else if (std::strcmp(member, "Lock") == 0 || std::strcmp(member, "Unlock") == 0) {
        // Only "Lock" and "Unlock" get here, so the first letter decides: 'L' begins the lock, 'U'
        // ends it.
        signals->changed_(AwayCause::ScreenLocked, member[0] == 'L');
    } else if (std::strcmp(member, "ActiveChanged") == 0) {
        if (g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) {
            gboolean active = FALSE;
            g_variant_get(parameters, "(b)", &active);
            signals->changed_(AwayCause::ScreenLocked, active != FALSE);
        }
    } else if (std::strcmp(interface, "org.freedesktop.DBus.Properties") == 0 &&
               g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sa{sv}as)"))) {
        // Child 0 is the interface's name, child 1 the changed properties with their values, child
        // 2 the names of properties sent without a value.
        GVariant* changed = g_variant_get_child_value(parameters, 1);
        gboolean locked = FALSE;
        // Fails when other properties changed or LockedHint came without its value; then nothing
        // is told.
        if (g_variant_lookup(changed, "LockedHint", "b", &locked)) {
            signals->changed_(AwayCause::ScreenLocked, locked != FALSE);
        }
        g_variant_unref(changed);
    }
}

// The wish is stored even if no lock can be had now. OnLoginAppeared, OnInhibited and the waking
// branch of OnSignal read it later and take the lock or let it go.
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
    // Nothing is asked without a bus, with a lock in hand, with a request on its way, or during
    // sleep. A second request could bring a second descriptor, which would overwrite the first in
    // inhibitor_ and leave it open.
    if (system_ == nullptr || inhibitor_ >= 0 || inhibiting_ || sleeping_) {
        return;
    }
    inhibiting_ = true;
    // TRANSLATORS: why Quillmark delays the computer's sleep (shown by the desktop, e.g. in
    // "systemd-inhibit --list"): for a moment, to pause the running session.
    const std::string why = Tr("Pausing the running session");
    // "delay" only puts the sleep off for a while, where "block" would forbid it. The lock comes
    // back as a file descriptor, hence the call variant that carries a descriptor list.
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
        // After a refusal the flag is cleared but nothing is asked again here; the next attempt
        // comes with logind's return, a waking, or a new HoldSleep(true).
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
    // The "h" in the reply is an index into the list, not a descriptor. g_unix_fd_list_get returns
    // a duplicate that belongs to the caller, so the lock outlives the list and ends when
    // inhibitor_ is closed.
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

// Closing the descriptor is what ends the lock in logind. The -1 makes a repeated call do nothing
// and lets TakeSleepLock ask again.
void DesktopAwaySignals::ReleaseSleepLock() {
    if (inhibitor_ >= 0) {
        close(inhibitor_);
        inhibitor_ = -1;
    }
}

// Shared by both name watches, with `name` telling which flag to set. The flags feed HasLockSource
// only; ActiveChanged is subscribed to whether or not the name has an owner.
void DesktopAwaySignals::OnScreensaverAppeared(GDBusConnection*, const gchar* name, const gchar*,
                                               gpointer self) {
    auto* signals = static_cast<DesktopAwaySignals*>(self);
    (std::strcmp(name, kGnomeSaver) == 0 ? signals->gnomeSaver_ : signals->freedesktopSaver_) =
        true;
}

// Changes the flag alone. The ActiveChanged subscription stays, so a screensaver that takes the
// name again is heard without further steps.
void DesktopAwaySignals::OnScreensaverVanished(GDBusConnection*, const gchar* name, gpointer self) {
    auto* signals = static_cast<DesktopAwaySignals*>(self);
    (std::strcmp(name, kGnomeSaver) == 0 ? signals->gnomeSaver_ : signals->freedesktopSaver_) =
        false;
}

}  // namespace quillmark
