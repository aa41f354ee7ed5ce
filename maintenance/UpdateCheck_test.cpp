#include "maintenance/UpdateCheck.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "maintenance/WndUpgrade.h"
#include "tests/DialogRig.h"
#include "tests/LoopbackHttpServer.h"

namespace quillmark {
namespace {

using testing::LoopbackHttpServer;
using testing::RunEventsUntil;

// Starts a check against `server` serving `body`; the number of times a
// newer release was announced once the check has ended.
int Announcements(LoopbackHttpServer& server, const std::string& body, bool checkUpdates = true) {
    server.SetBody(body);
    int announced = 0;
    UpdateCheck check(UpdateSource(server.Address()), [&announced] { ++announced; });
    check.RunStartupUpdateCheck(checkUpdates);
    RunEventsUntil([&check] { return !check.IsRunning(); }, 5000);
    testing::SyncWithServer();  // the answer's event
    return announced;
}

TEST(UpdateCheckTest, AnnouncesOnlyANewerRelease) {
    LoopbackHttpServer server;
    // The running release is 3, so "3" is no news, while "4 more words" counts by its leading 4
    // and "abc" offers no number.
    const struct {
        const char* body;
        int announced;
    } cases[] = {{"3", 0},   {"4", 1},   {"10", 1},           {"-1", 0},
                 {"abc", 0}, {"4\n", 1}, {"4 more words", 1}, {"99999999999999999999", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.announced, Announcements(server, c.body)) << '"' << c.body << '"';
    }
    const int seen = server.GetRequestCount();
    EXPECT_EQ(0, Announcements(server, "4", false));
    EXPECT_EQ(seen, server.GetRequestCount());  // turned off: no connection at all
    // 4096 digits exceed the default cap of 256 bytes, so the fetch fails and the number is never
    // compared.
    EXPECT_EQ(0, Announcements(server, std::string(4096, '9')));
}

TEST(UpdateCheckTest, ASilentServerNeitherBlocksNorDelaysTheExit) {
    LoopbackHttpServer silent;
    silent.SetStalling(true);
    const auto start = std::chrono::steady_clock::now();
    {
        UpdateCheck check(UpdateSource(silent.Address()), [] { ADD_FAILURE() << "announced"; });
        check.RunStartupUpdateCheck(true);
        EXPECT_TRUE(check.IsRunning());  // returned while the request waits
        // Waits until the request has reached the server, so that the drop below interrupts a
        // transfer in progress.
        EXPECT_TRUE(RunEventsUntil([&silent] { return silent.GetRequestCount() > 0; }));
    }  // dropped while the request still waits: cancelled
    // The default total timeout is 10 seconds, so ending in under 5 shows that the destructor's
    // cancel ended the request, not the timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // Without a host no worker starts, so IsRunning is false right after the call.
    UpdateCheck unset(UpdateSource(""), [] { ADD_FAILURE() << "announced"; });
    unset.RunStartupUpdateCheck(true);
    EXPECT_FALSE(unset.IsRunning());
}

// The exit cancels the check while the answer may already wait in the
// event queue: it is not announced then, and no request follows.
TEST(UpdateCheckTest, ACancelledCheckAnnouncesNothingAndAsksNoMore) {
    LoopbackHttpServer server;
    server.SetBody("4");
    int announced = 0;
    UpdateCheck check(UpdateSource(server.Address()), [&announced] { ++announced; });
    check.RunStartupUpdateCheck(true);
    // No event is handled meanwhile: the answer stays queued.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (check.IsRunning() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(check.IsRunning());
    check.Cancel();
    EXPECT_FALSE(check.IsRunning());
    testing::SyncWithServer();
    check.RunStartupUpdateCheck(true);
    testing::SyncWithServer();
    EXPECT_EQ(0, announced);
    EXPECT_EQ(1, server.GetRequestCount());
}

TEST(UpgradeDialogTest, VisitOpensTheProductPage) {
    std::vector<std::string> opened;
    auto* dialog =
        new WndUpgrade(nullptr, UpdateSource("https://example.org"),
                       [&opened](const std::string& address) { opened.push_back(address); });
    testing::ShowAndSettle(dialog);
    EXPECT_EQ("Update Available Notification!", dialog->GetTitle());
    EXPECT_EQ("Visit example.org/quillmark",
              wxControl::RemoveMnemonics(dialog->FindWindow(WndUpgrade::ID_UPGRADE_VISIT)->GetLabel()));
    testing::SaveScreenshot("upgrade-dialog");
    testing::PressButton(dialog, WndUpgrade::ID_UPGRADE_VISIT);
    // The button's label drops the scheme, but the address handed to the opener must keep it.
    EXPECT_EQ(std::vector<std::string>{"https://example.org/quillmark"}, opened);
    EXPECT_TRUE(dialog->IsShown());
    testing::DestroyNow(dialog);
}

}  // namespace
}  // namespace quillmark
