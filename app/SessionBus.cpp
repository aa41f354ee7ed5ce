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

}  // namespace quillmark
