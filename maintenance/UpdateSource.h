#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace quillmark {

// Where the newest release number and the product page are published: a
// web server set when the program is built (QUILLMARK_UPDATE_HOST, e.g.
// "https://example.org"; "http://" is assumed without a scheme). A build
// without a host checks nothing.
class UpdateSource {
public:
    // This program's release number.
    static constexpr int kRelease = 3;

    explicit UpdateSource(const std::string& host);
    // The host this build was made with.
    static UpdateSource Built();

    bool IsSet() const { return !base_.empty(); }
    // The plain-text file that holds the newest release number.
    std::string VersionFileAddress() const;
    std::string ProductPageAddress() const;
    // The product page without its scheme, as the user reads it.
    std::string ProductPageLabel() const;

    // True when `body` (the version file) names a release newer than this
    // one: its leading decimal number, read as the C library's atoi does.
    static bool IsNewerRelease(const std::string& body);

private:
    std::string base_;  // scheme and host, no trailing "/"
};

// Fetches the version file: true with its body when the server answered
// 200 with at most `maxBytes`; false on any failure (no server, timeout,
// another status, a redirect, a longer body). Never waits longer than
// `totalSeconds`; gives up at once when `cancelled` becomes true.
bool FetchLatestVersionText(const std::string& address, std::string& text,
                            const std::atomic<bool>* cancelled = nullptr, long connectSeconds = 5,
                            long totalSeconds = 10, std::size_t maxBytes = 256);

}  // namespace quillmark
