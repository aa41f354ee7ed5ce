/*
 * Answers HTTP clients from one background thread, which takes connections one after another and
 * sends back a fixed response without parsing the request. The test's thread changes the body
 * under a mutex and the switches through atomics, so both can change while the server runs. The
 * destructor raises the stop flag, and the thread leaves its loop at the next check.
 */
#include "tests/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace quillmark::testing {

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // any free port
    // Port 0 lets the kernel choose, and getsockname then reads the choice back. Listening starts
    // before the thread does, so clients can connect as soon as the constructor returns. On
    // failure port_ stays 0 and no thread runs.
    socklen_t length = sizeof address;
    if (listener_ < 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    // The thread uses the listener until it ends, so the join comes before the close.
    if (thread_.joinable()) {
        thread_.join();
    }
    if (listener_ >= 0) {
        ::close(listener_);
    }
}

std::string LoopbackHttpServer::Address() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void LoopbackHttpServer::SetBody(const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    body_ = body;
}

void LoopbackHttpServer::Serve() {
    std::vector<int> held;  // stalled connections, closed at the end
    while (!stopping_) {
        pollfd ready{listener_, POLLIN, 0};
        // The 50 ms limit lets the loop notice stopping_ when nobody connects.
        if (::poll(&ready, 1, 50) <= 0) {
            continue;
        }
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        // Counted before the stall check, so stalled connections are included.
        ++requests_;
        if (stall_) {
            held.push_back(connection);
            continue;
        }
        char request[4096];
        pollfd readable{connection, POLLIN, 0};
        // A client that sends nothing is answered after two seconds anyway.
        if (::poll(&readable, 1, 2000) > 0) {
            (void)::recv(connection, request, sizeof request, 0);
        }
        std::string body;
        {
            // Copied under the lock, so a slow send never blocks SetBody.
            std::lock_guard<std::mutex> lock(mutex_);
            body = body_;
        }
        const std::string response =
            "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n"
            "Content-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body;
        (void)::send(connection, response.data(), response.size(), MSG_NOSIGNAL);
        ::close(connection);
    }
    for (const int connection : held) {
        ::close(connection);
    }
}

}  // namespace quillmark::testing
