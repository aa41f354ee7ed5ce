/*
 * Checks where a notice ends up when the desktop takes it and when it refuses. The fake notifier
 * records what it is sent and answers by its `takes` flag, while the fixture's two callbacks
 * collect the program's notices and the printed lines. The tests look at these right after Show,
 * so they rely on the answer coming before it returns.
 */
#include "session/NoticeRoute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/FakeNotifier.h"

namespace quillmark {
namespace {

class NoticeRouteTest : public ::testing::Test {
protected:
    testing::FakeNotifier desktop;
    std::vector<std::string> shown;
    std::vector<std::string> lines;
    // Declared last because members are built in order: the route refers to all three above.
    NoticeRoute route{desktop,
                      [this](const std::string& title, const std::string& body) {
                          shown.push_back(title + "|" + body);
                      },
                      [this](const std::string& line) { lines.push_back(line); }};
};

TEST_F(NoticeRouteTest, ATakenNoticeIsShownByTheDesktopOnly) {
    route.Show("Evening", "Activity: \"Breathe\" Complete!");
    // Ends the test on a wrong count, before sends[0] is read.
    ASSERT_EQ(1u, desktop.sends.size());
    EXPECT_EQ("Evening", desktop.sends[0].notice.title);
    EXPECT_EQ("Activity: \"Breathe\" Complete!", desktop.sends[0].notice.body);
    // A few seconds, and no buttons.
    EXPECT_EQ(NoticeRoute::kNoticeMilliseconds, desktop.sends[0].notice.timeoutMilliseconds);
    EXPECT_TRUE(desktop.sends[0].notice.buttons.empty());
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(lines.empty());
}

TEST_F(NoticeRouteTest, RefusedNoticesAreEachShownInTheProgramWithOneLineForTheRun) {
    desktop.takes = false;
    route.Show("Evening", "first");
    route.Show("Evening", "second");
    // A server that appears takes what follows; one that goes again is not
    // told about a second time.
    desktop.takes = true;
    route.Show("Evening", "third");
    desktop.takes = false;
    route.Show("Evening", "fourth");

    EXPECT_EQ(4u, desktop.sends.size());
    // "third" is absent because the desktop took it.
    EXPECT_EQ((std::vector<std::string>{"Evening|first", "Evening|second", "Evening|fourth"}),
              shown);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(
        "Quillmark: no notification server; notifications are shown in the program's windows",
        lines[0]);
}

}  // namespace
}  // namespace quillmark
