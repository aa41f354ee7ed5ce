#include "app/SessionBus.h"

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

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

// GLib's own connect and flush wait for the bus with no bound, so each runs
// on a thread of its own while the caller waits for it at most the time it
// was given. The thread has no main context of its own: a connection made
// there tells of its closing in the program's loop, as one made by the
// caller would. A wait given up leaves the thread to finish alone; `Drop`
// then disposes of what it brings.
template <typename Result>
class BoundedCall {
public:
    template <typename Work>
    static std::optional<Result> Run(unsigned milliseconds, Work work, void (*drop)(Result)) {
        auto state = std::make_shared<State>();
        std::thread([state, work, drop] {
            Result result = work();
            std::lock_guard<std::mutex> lock(state->mutex);
            if (state->abandoned) {
                drop(result);
                return;
            }
            state->result = result;
            state->ended.notify_all();
        }).detach();
        std::unique_lock<std::mutex> lock(state->mutex);
        if (!state->ended.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                   [&] { return state->result.has_value(); })) {
            state->abandoned = true;
            return std::nullopt;
        }
        return state->result;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable ended;
        std::optional<Result> result;
        bool abandoned = false;
    };
};

void DropConnection(GDBusConnection* connection) {
    if (connection != nullptr) {
        g_object_unref(connection);
    }
}

}  // namespace

GDBusConnection* SessionBus::Connect(unsigned milliseconds) {
    const std::string address = Address();
    if (address.empty()) {
        return nullptr;
    }
    return BoundedCall<GDBusConnection*>::Run(
               milliseconds,
               [address] {
                   return g_dbus_connection_new_for_address_sync(address.c_str(), kFlags, nullptr,
                                                                 nullptr, nullptr);
               },
               &DropConnection)
        .value_or(nullptr);
}

bool SessionBus::FlushWithin(GDBusConnection* connection, unsigned milliseconds) {
    g_object_ref(connection);  // the thread's, whether or not it is waited for
    return BoundedCall<bool>::Run(
               milliseconds,
               [connection] {
                   const bool flushed =
                       g_dbus_connection_flush_sync(connection, nullptr, nullptr) != FALSE;
                   g_object_unref(connection);
                   return flushed;
               },
               [](bool) {})
        .value_or(false);
}

}  // namespace quillmark
