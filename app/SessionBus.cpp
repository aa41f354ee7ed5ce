/*
 * Finds the bus address in the environment and opens a private, blocking connection to it. An
 * announced address wins even if connecting to it then fails; the runtime directory is tried only
 * when the variable is unset or empty.
 */
#include "app/SessionBus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace quillmark {

GDBusConnection* SessionBus::Connect() {
    std::string address;
    if (const char* announced = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        announced != nullptr && *announced != '\0') {
        address = announced;
    } else if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
               runtime != nullptr && runtime[0] == '/') {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat info {};
        if (stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
            // Escaping keeps special characters in the path from breaking the address syntax: a
            // space becomes %20.
            gchar* escaped = g_dbus_address_escape_value(socket.c_str());
            address = std::string("unix:path=") + escaped;
            g_free(escaped);
        }
    }
    if (address.empty()) {
        return nullptr;
    }
    return g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
}

}  // namespace quillmark
