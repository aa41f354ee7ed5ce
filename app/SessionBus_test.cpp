/*
 * Tests that SessionBus connects and flushes within a time limit, against real dbus-daemon
 * processes. Each test starts its own daemon and may stop it with a signal, which leaves its
 * socket open but nobody reading or answering. The flush tests connect directly to the daemon,
 * while the connect tests go through DBUS_SESSION_BUS_ADDRESS, the variable SessionBus reads.
 */
#include "app/SessionBus.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace quillmark {
namespace {

// A bus of the test's own: a dbus-daemon it starts and ends by its id.
class PrivateBus {
public:
    PrivateBus() {
        gchar* argv[] = {const_cast<gchar*>("dbus-daemon"), const_cast<gchar*>("--session"),
                         const_cast<gchar*>("--nofork"), const_cast<gchar*>("--print-address=1"),
                         nullptr};
        gint out = -1;
        GError* error = nullptr;
        // G_SPAWN_DO_NOT_REAP_CHILD leaves the child to the destructor's waitpid.
        if (!g_spawn_async_with_pipes(nullptr, argv, nullptr,
                                      static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH |
                                                               G_SPAWN_DO_NOT_REAP_CHILD),
                                      nullptr, nullptr, &pid_, nullptr, &out, nullptr, &error)) {
            ADD_FAILURE() << error->message;
            g_error_free(error);
            return;
        }
        // The daemon prints its address once it listens.
        char c = 0;
        // Blocks until the address line is complete. A daemon that exits first ends the loop at
        // end of file, and the tests check for an address left empty.
        while (read(out, &c, 1) == 1 && c != '\n') {
            address_ += c;
        }
        close(out);
    }
    ~PrivateBus() {
        // After a failed spawn pid_ is still 0, and kill(0, ...) would signal the test's own
        // process group.
        if (pid_ > 0) {
            // A stopped process does not act on SIGTERM until it is continued, so without SIGCONT
            // waitpid would hang after Freeze.
            kill(pid_, SIGCONT);
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            g_spawn_close_pid(pid_);
        }
    }
    const std::string& Address() const { return address_; }
    void Freeze() { kill(pid_, SIGSTOP); }

private:
    GPid pid_ = 0;
    std::string address_;
};

GDBusConnection* ConnectTo(const PrivateBus& bus) {
    return g_dbus_connection_new_for_address_sync(bus.Address().c_str(), SessionBus::kFlags,
                                                  nullptr, nullptr, nullptr);
}

// Signals far larger than a socket's buffer, so that a bus that reads
// nothing leaves them queued.
void QueueLargeSignals(GDBusConnection* connection, int count) {
    // Each payload is 1 MiB, so a count of 32 queues about 32 MiB.
    const std::string payload(1 << 20, 'q');
    for (int i = 0; i < count; ++i) {
        g_dbus_connection_emit_signal(connection, nullptr, "/org/quillmark/Test",
                                      "org.quillmark.Test", "Large",
                                      g_variant_new("(s)", payload.c_str()), nullptr);
    }
}

TEST(SessionBusFlush, WritesWhatIsQueuedToABusThatReads) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().empty());
    GDBusConnection* connection = ConnectTo(bus);
    ASSERT_NE(connection, nullptr);
    QueueLargeSignals(connection, 4);
    // The 30 seconds are only an upper limit; the call returns as soon as the flush ends.
    EXPECT_TRUE(SessionBus::FlushWithin(connection, 30000));
    g_object_unref(connection);
}

TEST(SessionBusFlush, GivesUpOnABusThatStoppedReading) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().empty());
    GDBusConnection* connection = ConnectTo(bus);
    ASSERT_NE(connection, nullptr);
    // Frozen only after connecting, since authentication and the bus greeting need a daemon that
    // answers.
    bus.Freeze();
    QueueLargeSignals(connection, 32);
    // Without a bound this never returns and the test runs into its timeout.
    EXPECT_FALSE(SessionBus::FlushWithin(connection, 300));
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
}

TEST(SessionBusConnect, GivesUpOnABusThatDoesNotAnswer) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().empty());
    bus.Freeze();
    // The socket still accepts; the greeting is never answered.
    g_setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), TRUE);
    EXPECT_EQ(SessionBus::Connect(300), nullptr);
    g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

TEST(SessionBusConnect, ConnectsToABusThatAnswers) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().empty());
    g_setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), TRUE);
    GDBusConnection* connection = SessionBus::Connect();
    // Unset before the assertion, which leaves the test on failure and would otherwise pass the
    // address on to later tests.
    g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_NE(connection, nullptr);
    // The bus assigns the unique name in its reply to the greeting, so having one shows that the
    // exchange was completed.
    EXPECT_NE(g_dbus_connection_get_unique_name(connection), nullptr);
    g_object_unref(connection);
}

}  // namespace
}  // namespace quillmark
