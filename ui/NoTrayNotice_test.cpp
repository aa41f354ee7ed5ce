#include "ui/NoTrayNotice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/Settings.h"
#include "tests/FakeNotifier.h"
#include "tests/FakeWallClock.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

// A desktop whose notification server takes notifications or is missing.
class RecordingNotifier : public testing::FakeNotifier {
public:
    explicit RecordingNotifier(bool serverRuns) { takes = serverRuns; }
    std::vector<std::string> Sent() const {
        std::vector<std::string> texts;
        for (const auto& sent : sends) {
            texts.push_back(sent.notice.title + ": " + sent.notice.body);
        }
        return texts;
    }
};

class NoTrayNoticeTest : public ::testing::Test {
protected:
    Settings LoadSettings() {
        return Settings(dir.File("Settings.xml"), 1280, 1024, "Sans", clock);
    }

    testing::TempDir dir;
    testing::FakeWallClock clock;
};

// Told only where no tray of either kind is there and it was not told
// before; in a notification where a server takes it, else in the program's
// own message, never in both.
TEST_F(NoTrayNoticeTest, TellsOnlyWithoutAnyTrayAndOnlyWhereItIsSeen) {
    const struct Case {
        const char* name;
        TrayHosts hosts;
        bool toldBefore;
        bool serverRuns;
        bool notified;
        bool messaged;
    } cases[] = {
        {"no tray, a notification server", {false, false}, false, true, true, false},
        {"no tray, no notification server", {false, false}, false, false, true, true},
        {"an X11 tray", {true, false}, false, true, false, false},
        {"a watcher", {false, true}, false, false, false, false},
        {"both trays", {true, true}, false, true, false, false},
        {"no tray, told before", {false, false}, true, true, false, false},
        {"no tray, no server, told before", {false, false}, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir folder;
        Settings settings(folder.File("Settings.xml"), 1280, 1024, "Sans", clock);
        settings.SetNoTrayNoticeShown(c.toldBefore);
        RecordingNotifier desktop(c.serverRuns);
        std::vector<std::string> messages;
        NoTrayNotice notice(desktop, settings,
                            [&](const std::string& title, const std::string& body) {
                                messages.push_back(title + ": " + body);
                            });

        const bool told = c.notified;
        EXPECT_EQ(told, notice.OnFrameClosed(c.hosts));
        // A notification is tried first whenever the user is told.
        EXPECT_EQ(c.notified ? 1u : 0u, desktop.sends.size());
        EXPECT_EQ(c.messaged ? 1u : 0u, messages.size());
        const std::string text = NoTrayNotice::Title() + ": " + NoTrayNotice::Body();
        for (const std::string& shown : desktop.Sent()) {
            EXPECT_EQ(text, shown);
        }
        for (const std::string& shown : messages) {
            EXPECT_EQ(text, shown);
        }
        EXPECT_EQ(c.toldBefore || told, settings.GetNoTrayNoticeShown());
    }
}

// Once told, neither the next close nor a close after the next start tells
// again; a tray that appears later changes nothing of that.
TEST_F(NoTrayNoticeTest, IsToldOnceAcrossClosesAndStarts) {
    RecordingNotifier desktop(true);
    int messages = 0;
    const auto count = [&messages](const std::string&, const std::string&) { ++messages; };
    {
        Settings settings = LoadSettings();
        NoTrayNotice notice(desktop, settings, count);
        EXPECT_FALSE(notice.OnFrameClosed({true, false}));  // a tray now: nothing, not remembered
        EXPECT_FALSE(settings.GetNoTrayNoticeShown());
        EXPECT_TRUE(notice.OnFrameClosed({}));
        EXPECT_FALSE(notice.OnFrameClosed({}));
        ASSERT_TRUE(settings.Save());
    }
    Settings settings = LoadSettings();
    NoTrayNotice notice(desktop, settings, count);
    EXPECT_FALSE(notice.OnFrameClosed({}));
    EXPECT_EQ(1u, desktop.sends.size());
    EXPECT_EQ(0, messages);
}

}  // namespace
}  // namespace quillmark
