/*
 * Checks address building and number comparison without a network, then the download against a
 * local HTTP server. That server answers normally, sends too much, is gone or stalls, and the time
 * limits in the asserts tell a short timeout or a cancel from a full wait.
 */
#include "maintenance/UpdateSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/LoopbackHttpServer.h"

namespace quillmark {
namespace {

using testing::LoopbackHttpServer;

TEST(UpdateSourceTest, AddressesFollowTheBuildsHost) {
    const struct {
        const char* host;
        const char* versionFile;
        const char* label;
    } cases[] = {
        {"https://example.org", "https://example.org/meta/release_current_version_quillmark.txt",
         "example.org/quillmark"},
        {"example.org/", "http://example.org/meta/release_current_version_quillmark.txt",
         "example.org/quillmark"},
        {"http://127.0.0.1:8080",
         "http://127.0.0.1:8080/meta/release_current_version_quillmark.txt",
         "127.0.0.1:8080/quillmark"},
    };
    for (const auto& c : cases) {
        const UpdateSource source(c.host);
        EXPECT_TRUE(source.IsSet()) << c.host;
        EXPECT_EQ(c.versionFile, source.VersionFileAddress()) << c.host;
        EXPECT_EQ(c.label, source.ProductPageLabel()) << c.host;
    }
    EXPECT_FALSE(UpdateSource("").IsSet());
    // Blanks are trimmed, so a host of two spaces counts as none.
    EXPECT_FALSE(UpdateSource("  ").IsSet());
}

TEST(UpdateSourceTest, OnlyAHigherLeadingNumberIsANewerRelease) {
    // All are compared with release 3: "3.9" reads as 3 and is not newer, " 4" reads as 4 despite
    // the blank, and an empty body names no newer release.
    const struct {
        const char* body;
        bool newer;
    } cases[] = {{"3", false},   {"4", true},   {"10", true},           {"-1", false},
                 {"abc", false}, {"4\n", true}, {"4 more words", true}, {" 4", true},
                 {"", false},    {"3.9", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.newer, UpdateSource::IsNewerRelease(c.body)) << '"' << c.body << '"';
    }
}

TEST(UpdateSourceTest, FetchesASmallBodyAndFailsOnEverythingElse) {
    LoopbackHttpServer server;
    const std::string address = server.Address() + "/meta/release_current_version_quillmark.txt";
    std::string text;
    server.SetBody("4 more words\n");
    ASSERT_TRUE(FetchLatestVersionText(address, text));
    EXPECT_EQ("4 more words\n", text);

    server.SetBody(std::string(257, '9'));  // past the cap
    // A marker that shows whether a failed fetch leaves the caller's text alone.
    text = "unchanged";
    EXPECT_FALSE(FetchLatestVersionText(address, text));
    EXPECT_EQ("unchanged", text);

    // The protocol option admits only http and https, so a file address fails even where curl
    // could read it.
    EXPECT_FALSE(FetchLatestVersionText("file:///etc/hostname", text));
    EXPECT_FALSE(FetchLatestVersionText("not an address", text));
}

TEST(UpdateSourceTest, NoServerOrASilentOneEndsWithinTheTimeout) {
    std::string address;
    {
        // The server is destroyed at the end of this block, which leaves an address where nothing
        // answers.
        LoopbackHttpServer gone;
        address = gone.Address();
    }
    std::string text;
    EXPECT_FALSE(FetchLatestVersionText(address, text));  // refused at once

    LoopbackHttpServer silent;
    silent.SetStalling(true);
    const auto start = std::chrono::steady_clock::now();
    // Both limits are 1 second here, well inside the 5 seconds allowed below.
    EXPECT_FALSE(FetchLatestVersionText(silent.Address(), text, nullptr, 1, 1));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // Cancelling ends a stalled request long before its timeout.
    std::atomic<bool> cancelled{false};
    // Sets the flag from a second thread while the fetch blocks this one, so the progress callback
    // has to notice it.
    std::thread cancel([&cancelled] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancelled = true;
    });
    const auto cancelStart = std::chrono::steady_clock::now();
    EXPECT_FALSE(FetchLatestVersionText(silent.Address(), text, &cancelled, 30, 30));
    // The thread writes to cancelled, so it is joined before that variable goes away.
    cancel.join();
    // Both limits were 30 seconds, so a return within 10 comes from the cancel and not from a
    // timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - cancelStart, std::chrono::seconds(10));
}

}  // namespace
}  // namespace quillmark
