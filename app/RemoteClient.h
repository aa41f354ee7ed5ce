#pragma once

#include <gio/gio.h>

#include <string>

#include "remote/RemoteStatus.h"

namespace quillmark {

// The command line's side of the remote interface: finds the running copy
// on the user's session bus and calls it. Needs no display.
class RemoteClient {
public:
    // Connects to the session bus; without one no copy is found.
    RemoteClient();
    ~RemoteClient();
    RemoteClient(const RemoteClient&) = delete;
    RemoteClient& operator=(const RemoteClient&) = delete;

    // Whether a copy owns the name now.
    bool IsRunning() const;
    // Calls `method`; `listName` is Launch's one argument, else unused. On
    // failure `error` is the copy's message, in the user's language.
    bool Call(const std::string& method, const std::string& listName, std::string& error);
    bool ReadStatus(RemoteStatus& status, std::string& error);

private:
    GDBusConnection* connection_ = nullptr;
};

}  // namespace quillmark
