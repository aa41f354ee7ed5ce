#include "app/OrderlyExit.h"

#include <glib.h>
#include <wx/app.h>
#include <wx/timer.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ProgramWindows.h"
#include "maintenance/UpdateCheck.h"
#include "model/Activity.h"
#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "session/SessionController.h"
#include "session/SessionManager.h"
#include "session/SoundPlayer.h"
#include "store/Database.h"
#include "store/ListStore.h"
#include "store/Settings.h"
#include "tests/DialogRig.h"
#include "tests/FakeClock.h"
#include "tests/FakeNotifier.h"
#include "tests/FakeSoundBackend.h"
#include "tests/FakeTicker.h"
#include "tests/FakeWallClock.h"
#include "tests/NoSpace.h"
#include "tests/RecordingExitNotices.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

// The exit over real stores in a temporary folder and a real session engine,
// made in the application's order, with the boxes and the notices recorded;
// the windows exist without a frame.
class OrderlyExitTest : public ::testing::Test {
protected:
    OrderlyExitTest() {
        lists.AddList("Evening")->AddActivity(ActivityType::Timer, "Breathe", -1)->SetDuration(60);
        sessions.SetWindowsCreated(true);
    }

    // "Breathe" has run for five seconds.
    void StartSession() {
        const auto list = lists.GetList(0);
        sessions.StartSession(list->GetName(), {list->GetActivity(0)});
        for (int i = 0; i < 10; ++i) {
            clock.Advance(SessionManager::kTickMilliseconds);
            ticker.Fire();
        }
    }
    int StoredSessions() {
        std::vector<std::pair<std::string, std::string>> found;
        EXPECT_TRUE(database->FindSessions("", found));
        return static_cast<int>(found.size());
    }
    // The line, the notification's part and the box's part of each store.
    std::vector<std::string> FailuresOnAFullDisk() const {
        return {"Unable to save session data.\nFile: " + dir.File("Content.sdb") + "\nReason: ",
                "Unable to save application settings.\nFile: " + dir.File("Settings.xml") +
                    "\nReason: File too large",
                "Unable to save application database.\nFile: " + dir.File("Content.sdb") +
                    "\nReason: "};
    }
    static std::string AsLine(std::string text) {
        const auto first = text.find('\n');
        text.replace(first, 1, " ");
        text.replace(text.find('\n', first), 1, "; ");
        return "quillmark: " + text;
    }

    testing::TempDir dir;
    testing::DialogRig dialogs;
    testing::RecordingExitNotices notices;
    TaskListManager lists;
    testing::FakeClock clock;
    testing::FakeWallClock wallClock;
    testing::FakeTicker ticker;
    testing::FakeNotifier notifier;
    testing::FakeTicker alertTicker;
    SoundPlayer sound{QUILLMARK_SOURCE_DIR "/data", std::make_unique<testing::FakeSoundBackend>()};
    std::unique_ptr<Settings> settings =
        std::make_unique<Settings>(dir.File("Settings.xml"), 1280, 1024, "Sans", wallClock);
    std::unique_ptr<Database> database = std::make_unique<Database>(dir.File("Content.sdb"));
    std::unique_ptr<ListStore> listStore = std::make_unique<ListStore>(
        *database, dir.File("Content.sdb"), lists, wallClock, [this](const std::string& message) {
            dialogs.messages.ShowError("Application Error", message,
                                       listStore->GetLastErrorDetail());
        });
    ProgramWindows windows{*settings,        *database, lists,     dialogs.registry,
                           dialogs.messages, clock,     wallClock, [] {}, notifier};
    SessionController sessions{clock, wallClock, ticker, alertTicker, sound, *settings, *database,
                               windows};
    UpdateCheck noUpdateCheck{UpdateSource(""), [] { ADD_FAILURE() << "announced"; }};
    OrderlyExit exit{*wxTheApp,
                     dialogs.registry,
                     dialogs.messages,
                     notices,
                     {noUpdateCheck, sessions, windows, *settings, *listStore}};
};

TEST_F(OrderlyExitTest, AnExitThatStoresEverythingTellsNothing) {
    StartSession();
    exit.Run(OrderlyExit::Request::Asked);
    EXPECT_TRUE(exit.StoredEverything());
    EXPECT_TRUE(dialogs.box.shown.empty());
    EXPECT_TRUE(notices.lines.empty());
    EXPECT_TRUE(notices.notifications.empty());
    EXPECT_EQ(1, StoredSessions());
    EXPECT_FALSE(sessions.GetSessionManager().IsRunning());
}

// A signal, the remote Quit or the end of the desktop session: nobody is
// there to answer a box, so none is shown.
TEST_F(OrderlyExitTest, AnExitAskedForOnAFullDiskShowsNoBoxAndTellsEachFailure) {
    StartSession();
    {
        testing::NoSpace full;
        exit.Run(OrderlyExit::Request::Asked);
    }
    EXPECT_FALSE(exit.StoredEverything());
    EXPECT_TRUE(dialogs.box.shown.empty());
    EXPECT_TRUE(dialogs.registry.IsClosing());
    const std::vector<std::string> failures = FailuresOnAFullDisk();
    ASSERT_EQ(failures.size(), notices.lines.size());
    for (std::size_t i = 0; i < failures.size(); ++i) {
        EXPECT_EQ(0u, notices.lines[i].rfind(AsLine(failures[i]), 0)) << notices.lines[i];
    }
    ASSERT_EQ(1u, notices.notifications.size());
    const std::string& notification = notices.notifications[0];
    EXPECT_EQ(0u, notification.rfind("Some of your data could not be saved.\n", 0));
    for (const std::string& failure : failures) {
        EXPECT_NE(std::string::npos, notification.find(failure)) << notification;
    }
    EXPECT_EQ(0, StoredSessions());
}

TEST_F(OrderlyExitTest, AnExitTheUserChoseOnAFullDiskShowsOneBoxOfEveryFailure) {
    StartSession();
    {
        testing::NoSpace full;
        exit.Run(OrderlyExit::Request::Chosen);
        exit.Run(OrderlyExit::Request::Chosen);  // once only
    }
    ASSERT_EQ(1u, dialogs.box.shown.size());
    const auto& box = dialogs.box.shown[0];
    EXPECT_EQ("Application Error", box.caption);
    EXPECT_EQ("Some of your data could not be saved.", box.message);
    for (const std::string& failure : FailuresOnAFullDisk()) {
        EXPECT_NE(std::string::npos, box.detail.find(failure)) << box.detail;
    }
    EXPECT_EQ(3u, notices.lines.size());
    EXPECT_TRUE(notices.notifications.empty());
    EXPECT_TRUE(dialogs.registry.IsClosing());
}

// A logout while the box of a chosen exit is up does not wait for it.
TEST_F(OrderlyExitTest, AnExitAskedForWhileTheChosenExitsBoxIsUpAnswersIt) {
    bool answered = false;
    dialogs.box.onShow = [this, &answered] {
        exit.Run(OrderlyExit::Request::Asked);
        answered = dialogs.registry.IsClosing();
    };
    testing::NoSpace full;
    exit.Run(OrderlyExit::Request::Chosen);
    EXPECT_EQ(1u, dialogs.box.shown.size());
    EXPECT_TRUE(answered);
}

// A loop nested in the main loop that nothing ends (a toolkit window the exit
// does not know) holds the exit back for a while, not for ever: everything
// is stored by then, and the process ends with the status of what was stored.
// In a process of its own, which the end takes with it.
TEST_F(OrderlyExitTest, AnExitHeldBackByALoopNothingEndsEndsTheProcessInTheEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StartSession();
            wxTimer asked;  // the exit, asked for from inside that loop
            asked.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { exit.Run(OrderlyExit::Request::Asked); });
            wxTimer stuck;  // a handler that runs a loop of its own
            stuck.Bind(wxEVT_TIMER, [&asked](wxTimerEvent&) {
                asked.StartOnce(1);
                for (;;) {
                    g_main_context_iteration(nullptr, TRUE);
                }
            });
            stuck.StartOnce(1);
            for (;;) {
                g_main_context_iteration(nullptr, TRUE);
            }
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quillmark
