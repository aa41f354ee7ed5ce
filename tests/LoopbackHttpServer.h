#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace quillmark::testing {

// An HTTP server of the test's own on 127.0.0.1 and a free port, answering
// every request with status 200 and `body`, or, when told to stall, taking
// the connection and never answering. Counts the requests it saw.
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:PORT"
    std::string Address() const;
    void SetBody(const std::string& body);
    void SetStalling(bool stall) { stall_ = stall; }
    int GetRequestCount() const { return requests_; }

private:
    void Serve();

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> stall_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;  // guards body_
    std::string body_;
    std::thread thread_;
};

}  // namespace quillmark::testing
