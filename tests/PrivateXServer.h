#pragma once

#include <sys/types.h>

#include <string>

namespace quillmark::testing {

// An Xvfb of the test's own on a free display number, ended (exactly that
// process) when the object goes.
class PrivateXServer {
public:
    PrivateXServer() = default;
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // Starts the server with one screen of the given size and waits until it
    // accepts connections. False (with the reason on stderr) when it cannot.
    bool Start(int width, int height);
    void Stop();
    // ":N", for DISPLAY.
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace quillmark::testing
