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

GDBusConnection* SessionBus::Connect() {
    const std::string address = Address();
    if (address.empty()) {
        return nullptr;
    }
    return g_dbus_connection_new_for_address_sync(address.c_str(), kFlags, nullptr, nullptr,
                                                  nullptr);
}

namespace {

// What a flush told, shared with its callback. A flush that never ends
// keeps it: the callback may still come if anyone ran its context.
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

bool SessionBus::FlushWithin(GDBusConnection* connection, unsigned milliseconds) {
    // GLib's own flush waits for the bus with no bound and ignores its
    // cancellable, so it runs on its thread while this one waits in a
    // context of its own, woken by the flush or by the deadline.
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    auto* wait = new FlushWait;
    g_dbus_connection_flush(connection, nullptr, &OnFlushed, wait);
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
    while (!wait->done && !expired) {
        g_main_context_iteration(context, TRUE);
    }
    g_source_destroy(deadline);
    g_source_unref(deadline);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    const bool flushed = wait->done && wait->flushed;
    if (wait->done) {
        delete wait;
    }
    return flushed;
}

}  // namespace quillmark
