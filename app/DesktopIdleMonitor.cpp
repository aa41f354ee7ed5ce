/*
 * Calls back when the desk has gone without input for a threshold, and again when input returns.
 * Best picks among the sources present, and Restart ends the running watch through Stop and begins
 * one on that source. Mutter reports by signal to OnWatchFired; the other two are polled, with
 * ReadIdleTime passing each reading to IdleCheck and setting a one-shot timer for the wait it
 * returns. Bus names that come or go can change the best source and so restart the watch. Both
 * paths share told_, which keeps the two callbacks in turn.
 */
#include "app/DesktopIdleMonitor.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace quillmark {

namespace {

constexpr const char* kMutter = "org.gnome.Mutter.IdleMonitor";
constexpr const char* kMutterPath = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr const char* kSaver = "org.freedesktop.ScreenSaver";
constexpr const char* kSaverPath = "/org/freedesktop/ScreenSaver";
// The screensaver answers at once; a busy one is asked again next time.
constexpr int kCallTimeoutMilliseconds = 1000;

}  // namespace

// Finds the sources but starts no watch, as threshold_ is still 0. The two bus flags stay false
// until the name watchers report from the main loop, so right after construction HasSource can
// know of the X extension alone.
DesktopIdleMonitor::DesktopIdleMonitor(GDBusConnection* session, Idle idle, Back back)
    : bus_(session), idle_(std::move(idle)), back_(std::move(back)) {
    GdkDisplay* display = gdk_display_get_default();
    // A GDK display may be a Wayland one, which has no Xlib display to ask for.
    if (display != nullptr && GDK_IS_X11_DISPLAY(display)) {
        Display* x = gdk_x11_display_get_xdisplay(display);
        int event = 0;
        int error = 0;
        if (XScreenSaverQueryExtension(x, &event, &error)) {
            x11_ = true;
            xDisplay_ = x;
        }
    }
    if (bus_ == nullptr) {
        return;
    }
    // Subscribed once for the object's life, not for each watch; OnWatchFired tells the watches
    // apart by id.
    firedSignal_ = g_dbus_connection_signal_subscribe(
        bus_, kMutter, kMutter, "WatchFired", kMutterPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        &DesktopIdleMonitor::OnWatchFired, this, nullptr);
    // A name watcher also reports the present state once, so a service that was running before
    // this object still arrives through OnNameAppeared.
    for (auto [name, watch] : {std::pair{kMutter, &mutterName_}, std::pair{kSaver, &saverName_}}) {
        *watch = g_bus_watch_name_on_connection(bus_, name, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                                &DesktopIdleMonitor::OnNameAppeared,
                                                &DesktopIdleMonitor::OnNameVanished, this, nullptr);
    }
}

// Stop comes first: its cancel keeps pending replies from using their raw pointer to this object,
// and back_ may still be called while the members exist.
DesktopIdleMonitor::~DesktopIdleMonitor() {
    Stop();  // an idleness told of ends: nothing will tell its end any more
    for (unsigned watch : {mutterName_, saverName_}) {
        if (watch != 0) {
            g_bus_unwatch_name(watch);
        }
    }
    if (firedSignal_ != 0) {
        g_dbus_connection_signal_unsubscribe(bus_, firedSignal_);
    }
}

bool DesktopIdleMonitor::HasSource() const { return Best() != Source::Absent; }

// The order is the preference: Mutter needs no polling, and the screensaver comes last, as asking
// it is a blocking bus call.
DesktopIdleMonitor::Source DesktopIdleMonitor::Best() const {
    if (mutter_) {
        return Source::Mutter;
    }
    if (x11_) {
        return Source::XScreenSaver;
    }
    // Owning the name is not enough: one failed call clears saverAnswers_ and rules this source
    // out until a watched name appears again.
    if (saver_ && saverAnswers_) {
        return Source::SessionIdleTime;
    }
    return Source::Absent;
}

// Widened before multiplying, as 40000 minutes make 2400000000 ms, more than a 32-bit int holds.
void DesktopIdleMonitor::Watch(int minutes) { WatchFor(std::int64_t{minutes} * 60000); }

void DesktopIdleMonitor::WatchFor(std::int64_t milliseconds) {
    milliseconds = std::max<std::int64_t>(milliseconds, 0);
    // An unchanged threshold leaves the running watch alone, along with any idleness already told.
    if (milliseconds == threshold_) {
        return;
    }
    threshold_ = milliseconds;
    Restart();
}

void DesktopIdleMonitor::Restart() {
    Stop();
    source_ = threshold_ > 0 ? Best() : Source::Absent;
    const std::int64_t threshold = threshold_;
    // A cancelled GCancellable stays cancelled, so each watch gets its own.
    cancellable_ = g_cancellable_new();
    switch (source_) {
        case Source::Absent:
            break;
        case Source::Mutter:
            AddMutterWatch("AddIdleWatch", g_variant_new("(t)", static_cast<guint64>(threshold)),
                           true);
            break;
        case Source::XScreenSaver:
        case Source::SessionIdleTime:
            check_ = std::make_unique<IdleCheck>(threshold);
            ReadIdleTime();
            break;
    }
}

void DesktopIdleMonitor::Stop() {
    if (cancellable_ != nullptr) {
        // Cancelled before the ids are cleared: a reply to an add call that comes later is
        // reported as cancelled and cannot store its id into the next watch.
        g_cancellable_cancel(cancellable_);
        g_clear_object(&cancellable_);
    }
    if (bus_ != nullptr) {
        for (std::uint32_t* id : {&idleWatch_, &activeWatch_}) {
            if (*id != 0) {
                g_dbus_connection_call(bus_, kMutter, kMutterPath, kMutter, "RemoveWatch",
                                       g_variant_new("(u)", *id), nullptr, G_DBUS_CALL_FLAGS_NONE,
                                       kCallTimeoutMilliseconds, nullptr, nullptr, nullptr);
            }
            *id = 0;
        }
    }
    if (timer_ != 0) {
        g_source_remove(timer_);
        timer_ = 0;
    }
    check_.reset();
    source_ = Source::Absent;
    // Last, so that back_ runs when the timer, the check and the source of the old watch are
    // already cleared.
    CameBack();
}

void DesktopIdleMonitor::BecameIdle(std::int64_t idleMilliseconds) {
    // Repeated reports of the same idleness stop here; the flag is set before the callback runs.
    if (!told_) {
        told_ = true;
        idle_(idleMilliseconds);
    }
}

void DesktopIdleMonitor::CameBack() {
    if (told_) {
        told_ = false;
        back_();
    }
}

void DesktopIdleMonitor::AddMutterWatch(const char* method, GVariant* parameters,
                                        bool idleWatch) {
    // The reply brings the watch's id later, and idleWatch chooses the callback and so the field
    // that receives it.
    g_dbus_connection_call(
        bus_, kMutter, kMutterPath, kMutter, method, parameters, G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMilliseconds, cancellable_,
        idleWatch ? &DesktopIdleMonitor::OnMutterAdded : &DesktopIdleMonitor::OnMutterActiveAdded,
        this);
}

namespace {

// The id in a watch's reply, 0 when the call failed; false when it was
// cancelled (the watch it was for has ended, and its monitor may be gone).
bool WatchIdOf(GObject* source, GAsyncResult* result, std::uint32_t& id) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    id = 0;
    if (reply == nullptr) {
        const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        g_clear_error(&error);
        return !cancelled;
    }
    g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    return true;
}

}  // namespace

// After a failed call the stored id is 0, which OnWatchFired matches to nothing.
void DesktopIdleMonitor::OnMutterAdded(GObject* source, GAsyncResult* result, gpointer self) {
    std::uint32_t id = 0;
    if (WatchIdOf(source, result, id)) {
        static_cast<DesktopIdleMonitor*>(self)->idleWatch_ = id;
    }
}

void DesktopIdleMonitor::OnMutterActiveAdded(GObject* source, GAsyncResult* result,
                                             gpointer self) {
    std::uint32_t id = 0;
    if (WatchIdOf(source, result, id)) {
        static_cast<DesktopIdleMonitor*>(self)->activeWatch_ = id;
    }
}

void DesktopIdleMonitor::OnWatchFired(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                      const gchar*, GVariant* parameters, gpointer self) {
    auto* monitor = static_cast<DesktopIdleMonitor*>(self);
    if (monitor->source_ != Source::Mutter ||
        !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(u)"))) {
        return;
    }
    std::uint32_t id = 0;
    g_variant_get(parameters, "(u)", &id);
    // 0 marks an unset field, so a signal with id 0 would otherwise match a watch that does not
    // exist.
    if (id == 0) {
        return;
    }
    if (id == monitor->idleWatch_) {
        // A user-active watch fires once, at the next input.
        monitor->AddMutterWatch("AddUserActiveWatch", nullptr, false);
        // The signal carries no idle time, so the threshold is passed on: 300000 for a 5 minute
        // watch. The active watch is requested first, so a callback that changes the watch cancels
        // that request through Stop. idleWatch_ is kept, to recognise the next idleness.
        monitor->BecameIdle(monitor->threshold_);
    } else if (id == monitor->activeWatch_) {
        // This watch is used up, so Stop has nothing to remove for it.
        monitor->activeWatch_ = 0;
        monitor->CameBack();
    }
}

void DesktopIdleMonitor::ReadIdleTime() {
    std::int64_t idle = 0;
    if (!AskIdleTime(idle)) {
        if (source_ == Source::SessionIdleTime) {
            // With the flag cleared Best passes over this source, so the Restart below cannot lead
            // back here in a loop.
            saverAnswers_ = false;  // a screensaver without the method
            Restart();
        }
        return;
    }
    const IdleCheck::Step step = check_->Read(idle);
    if (step.change == IdleCheck::Change::BecameIdle) {
        BecameIdle(idle);
    } else if (step.change == IdleCheck::Change::CameBack) {
        CameBack();
    }
    // Capped before narrowing to 32 bits: 5184000000 ms (60 days) becomes 2147483647, about 24.8
    // days, instead of wrapping to a shorter wait.
    const auto wait = static_cast<guint>(std::min<std::int64_t>(step.nextReading, G_MAXINT));
    timer_ = g_timeout_add(wait, &DesktopIdleMonitor::OnReadingDue, this);
}

// Returns false without touching the output when there is no reading. Either way of asking blocks
// the main loop, the bus call for up to kCallTimeoutMilliseconds.
bool DesktopIdleMonitor::AskIdleTime(std::int64_t& idleMilliseconds) {
    if (source_ == Source::XScreenSaver) {
        auto* display = static_cast<Display*>(xDisplay_);
        XScreenSaverInfo* info = XScreenSaverAllocInfo();
        const bool read =
            info != nullptr && XScreenSaverQueryInfo(display, DefaultRootWindow(display), info);
        if (read) {
            idleMilliseconds = static_cast<std::int64_t>(info->idle);
        }
        XFree(info);
        return read;
    }
    // The expected type turns a reply of any other shape into a failure, so the unpacking below
    // can rely on it.
    GVariant* reply = g_dbus_connection_call_sync(
        bus_, kSaver, kSaverPath, kSaver, "GetSessionIdleTime", nullptr, G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMilliseconds, nullptr, nullptr);
    if (reply == nullptr) {
        return false;
    }
    // In milliseconds, as KDE's screensaver answers.
    std::uint32_t milliseconds = 0;
    g_variant_get(reply, "(u)", &milliseconds);
    g_variant_unref(reply);
    idleMilliseconds = milliseconds;
    return true;
}

gboolean DesktopIdleMonitor::OnReadingDue(gpointer self) {
    auto* monitor = static_cast<DesktopIdleMonitor*>(self);
    // Cleared first, because this source ends with the return below and ReadIdleTime stores the
    // next timer's id in the same field.
    monitor->timer_ = 0;
    monitor->ReadIdleTime();
    return G_SOURCE_REMOVE;
}

void DesktopIdleMonitor::OnNameAppeared(GDBusConnection*, const gchar* name, const gchar*,
                                        gpointer self) {
    auto* monitor = static_cast<DesktopIdleMonitor*>(self);
    (std::strcmp(name, kMutter) == 0 ? monitor->mutter_ : monitor->saver_) = true;
    // A new owner of the name may have the method that the one before lacked, so it is asked
    // again.
    monitor->saverAnswers_ = true;
    // Mutter appearing while the screensaver is polled restarts the watch on Mutter; the
    // screensaver appearing while Mutter is watched changes nothing. With threshold 0 there is no
    // watch to move.
    if (monitor->threshold_ > 0 && monitor->Best() != monitor->source_) {
        monitor->Restart();
    }
}

void DesktopIdleMonitor::OnNameVanished(GDBusConnection*, const gchar* name, gpointer self) {
    auto* monitor = static_cast<DesktopIdleMonitor*>(self);
    (std::strcmp(name, kMutter) == 0 ? monitor->mutter_ : monitor->saver_) = false;
    // When the source in use goes, the watch moves to the next best. If there is none, Restart
    // leaves source_ Absent but keeps threshold_, so a name that appears later takes the watch up
    // again.
    if (monitor->threshold_ > 0 && monitor->Best() != monitor->source_) {
        monitor->Restart();
    }
}

}  // namespace quillmark
