#include "app/SessionBus.h"

#include <sys/stat.h>

#include <cstdlib>

namespace quillmark {

std::string SessionBus::Address() {
    if (const char* announced = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        announced != nullptr && *announced != '\0') {
        return announced;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && runtime[0] == '/') {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat info {};
        if (stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
            gchar* escaped = g_dbus_address_escape_value(socket.c_str());
            std::string address = std::string("unix:path=") + escaped;
            g_free(escaped);
            return address;
        }
    }
    return std::string();
}

namespace {

// GLib's own connect and flush wait for the bus with no bound (and ignore
// their cancellables once under way), so they run on GLib's threads while
// the caller waits in a context of its own, woken by their callbacks or by
// the deadline, running no source of the program's loop. A wait that
// expires leaves its record behind: the callback may still come.
template <typename Start>
bool WaitWithin(unsigned milliseconds, Start start, const bool& done) {
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    start();
    GSource* deadline = g_timeout_source_new(milliseconds);
    bool expired = false;
    g_source_set_callback(
        deadline,
        [](gpointer data) -> gboolean {
            *static_cast<bool*>(data) = true;
            return G_SOURCE_REMOVE;
        },
        &expired, nullptr);
    g_source_attach(deadline, context);
    while (!done && !expired) {
        g_main_context_iteration(context, TRUE);
    }
    g_source_destroy(deadline);
    g_source_unref(deadline);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return done;
}

struct ConnectWait {
    bool done = false;
    GDBusConnection* connection = nullptr;
};

void OnConnected(GObject*, GAsyncResult* result, gpointer data) {
    auto* wait = static_cast<ConnectWait*>(data);
    wait->connection = g_dbus_connection_new_for_address_finish(result, nullptr);
    wait->done = true;
}

struct FlushWait {
    bool done = false;
    bool flushed = false;
};

void OnFlushed(GObject* source, GAsyncResult* result, gpointer data) {
    auto* wait = static_cast<FlushWait*>(data);
    wait->flushed = g_dbus_connection_flush_finish(G_DBUS_CONNECTION(source), result, nullptr);
    wait->done = true;
}

}  // namespace

GDBusConnection* SessionBus::Connect(unsigned milliseconds) {
    const std::string address = Address();
    if (address.empty()) {
        return nullptr;
    }
    auto* wait = new ConnectWait;
    const bool done = WaitWithin(milliseconds, [&] {
        g_dbus_connection_new_for_address(address.c_str(), kFlags, nullptr, nullptr, &OnConnected,
                                          wait);
    }, wait->done);
    GDBusConnection* connection = done ? wait->connection : nullptr;
    if (done) {
        delete wait;
    }
    return connection;
}

bool SessionBus::FlushWithin(GDBusConnection* connection, unsigned milliseconds) {
    auto* wait = new FlushWait;
    const bool done = WaitWithin(milliseconds, [&] {
        g_dbus_connection_flush(connection, nullptr, &OnFlushed, wait);
    }, wait->done);
    const bool flushed = done && wait->flushed;
    if (done) {
        delete wait;
    }
    return flushed;
}

}  // namespace quillmark
