#include "app/DesktopNotifications.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/TempDir.h"

namespace quillmark {
namespace {

// Runs the main context until `done` holds, for 20 seconds at most. Each
// iteration waits for the bus; what the server prints to its file is looked
// at when a short wake says so, as nothing of the context tells of it.
bool RunUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const guint wake = g_timeout_add(
        10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    bool held = done();
    while (!held && std::chrono::steady_clock::now() <= limit) {
        g_main_context_iteration(nullptr, TRUE);
        held = done();
    }
    g_source_remove(wake);
    return held;
}

// A private session bus with the test's notification server on it
// (tests/e2e/fake_notifications.py), started and ended by the test, each by
// its own process; what the server prints is read from a file.
class DesktopNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A bus that starts no service on demand: the machine's own
        // notification daemon stays out of it.
        const std::string config = dir_.File("bus.conf");
        ASSERT_TRUE(testing::WriteBytes(
            config,
            "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
            "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
            "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>"));
        const std::string configOption = "--config-file=" + config;
        GError* error = nullptr;
        bus_ = g_subprocess_new(static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE |
                                                              G_SUBPROCESS_FLAGS_STDERR_SILENCE),
                                &error, "dbus-daemon", configOption.c_str(), "--nofork",
                                "--print-address=1", nullptr);
        ASSERT_NE(nullptr, bus_) << error->message;
        GDataInputStream* out = g_data_input_stream_new(g_subprocess_get_stdout_pipe(bus_));
        char* address = g_data_input_stream_read_line(out, nullptr, nullptr, nullptr);
        g_object_unref(out);
        ASSERT_NE(nullptr, address);
        setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
        g_free(address);
        fifo_ = dir_.File("press");
        ASSERT_EQ(0, mkfifo(fifo_.c_str(), 0600));
    }

    void TearDown() override {
        for (GSubprocess* server : servers_) {
            End(server);
        }
        if (press_ != nullptr) {
            std::fclose(press_);
        }
        End(bus_);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    static void End(GSubprocess* process) {
        if (process != nullptr) {
            g_subprocess_force_exit(process);
            g_subprocess_wait(process, nullptr, nullptr);
            g_object_unref(process);
        }
    }

    // A server on the bus: with buttons or without, or one that answers
    // nothing. Waits until it owns the name.
    GSubprocess* StartServer(const char* option = nullptr) {
        log_ = dir_.File("server" + std::to_string(servers_.size()) + ".log");
        GSubprocessLauncher* launcher = g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_NONE);
        g_subprocess_launcher_set_stdout_file_path(launcher, log_.c_str());
        GError* error = nullptr;
        GSubprocess* server =
            g_subprocess_launcher_spawn(launcher, &error, "/usr/bin/python3",
                                        QUILLMARK_SOURCE_DIR "/tests/e2e/fake_notifications.py",
                                        fifo_.c_str(), option, nullptr);
        g_object_unref(launcher);
        EXPECT_NE(nullptr, server) << (error != nullptr ? error->message : "");
        servers_.push_back(server);
        EXPECT_TRUE(RunUntil([this] { return Printed("READY"); })) << "the server did not start";
        if (press_ == nullptr) {
            press_ = std::fopen(fifo_.c_str(), "w");
        }
        return server;
    }
    void StopServer(GSubprocess* server) {
        servers_.erase(std::find(servers_.begin(), servers_.end(), server));
        End(server);
    }

    // Whether the server's output so far holds `text`.
    bool Printed(const std::string& text) const {
        return testing::ReadBytes(log_).find(text) != std::string::npos;
    }
    // As a user presses a button: the server tells of it on the bus.
    void Press(const std::string& line) {
        std::fputs((line + "\n").c_str(), press_);
        std::fflush(press_);
    }

    static Notice Question() {
        Notice notice;
        notice.title = "Stretching ends in 1 minute";
        notice.body = "Evening";
        notice.buttons = {{"add-minute", "+1 minute"}, {"next", "Next"}};
        notice.timeoutMilliseconds = 60000;
        return notice;
    }

    testing::TempDir dir_;
    GSubprocess* bus_ = nullptr;
    std::vector<GSubprocess*> servers_;
    std::string fifo_;
    std::string log_;
    std::FILE* press_ = nullptr;
};

// Sent without waiting, taken, its button heard once; a resident one is
// closed by the program after the press, and Close closes on the server.
TEST_F(DesktopNotificationsTest, ANotificationIsSentItsButtonHeardAndItIsClosed) {
    StartServer();
    DesktopNotifications notifications;
    EXPECT_TRUE(notifications.HasButtons());
    std::vector<bool> taken;
    std::vector<std::string> pressed;
    Notice notice = Question();
    notice.resident = true;
    notifications.Send(
        notice, 0, [&](bool t) { taken.push_back(t); },
        [&](const std::string& key) { pressed.push_back(key); });
    EXPECT_TRUE(taken.empty()) << "the answer comes later, not within Send";
    ASSERT_TRUE(RunUntil([&] { return !taken.empty(); }));
    EXPECT_EQ(std::vector<bool>{true}, taken);
    EXPECT_TRUE(
        Printed("NOTIFY 1 Quillmark 'Stretching ends in 1 minute' 'Evening' "
                "add-minute +1 minute next Next resident timeout=60000"))
        << testing::ReadBytes(log_);

    Press("7 next");  // another program's notification
    Press("1 next");
    ASSERT_TRUE(RunUntil([&] { return !pressed.empty(); }));
    EXPECT_EQ(std::vector<std::string>{"next"}, pressed);
    ASSERT_TRUE(RunUntil([&] { return Printed("CLOSE 1"); }));
    Press("1 next");  // gone: heard no more
    const Notifier::Id second = notifications.Send(Question(), 0, {}, {});
    ASSERT_TRUE(RunUntil([&] { return Printed("NOTIFY 2 "); }));
    // The same id again replaces it on the server.
    EXPECT_EQ(second, notifications.Send(Question(), second, {}, {}));
    ASSERT_TRUE(RunUntil([&] { return Printed("NOTIFY 2 Quillmark"); }));
    notifications.Close(second);
    ASSERT_TRUE(RunUntil([&] { return Printed("CLOSE 2"); }));
    EXPECT_EQ(std::vector<std::string>{"next"}, pressed);
}

// Without buttons the buttons are left out; once another server takes the
// name, what it can do is asked again.
TEST_F(DesktopNotificationsTest, TheButtonsFollowTheServerOnTheName) {
    GSubprocess* plain = StartServer("--no-actions");
    DesktopNotifications notifications;
    EXPECT_FALSE(notifications.HasButtons());
    bool taken = false;
    notifications.Send(Question(), 0, [&](bool t) { taken = t; }, {});
    ASSERT_TRUE(RunUntil([&] { return taken; }));
    EXPECT_TRUE(Printed("'Evening'   timeout=60000")) << testing::ReadBytes(log_);

    StopServer(plain);
    StartServer();
    EXPECT_TRUE(RunUntil([&] { return notifications.HasButtons(); }))
        << "the new server's buttons were never asked for";
}

// No server: nothing taken. A server that answers nothing holds nothing up:
// Send returns at once and hears "not taken" once the call gives up, and
// the buttons are taken as absent.
TEST_F(DesktopNotificationsTest, NoServerOrOneThatHangsTakesNothing) {
    std::vector<bool> taken;
    {
        DesktopNotifications notifications;
        EXPECT_FALSE(notifications.HasButtons());
        notifications.Send(Question(), 0, [&](bool t) { taken.push_back(t); }, {});
        ASSERT_TRUE(RunUntil([&] { return !taken.empty(); }));
        EXPECT_EQ(std::vector<bool>{false}, taken);
    }
    StartServer("--silent");
    taken.clear();
    DesktopNotifications notifications;
    notifications.Send(Question(), 0, [&](bool t) { taken.push_back(t); }, {});
    EXPECT_TRUE(taken.empty());
    EXPECT_FALSE(notifications.HasButtons());
    ASSERT_TRUE(RunUntil([&] { return !taken.empty(); }));
    EXPECT_EQ(std::vector<bool>{false}, taken);
}

}  // namespace
}  // namespace quillmark
