#include "session/NoticeRoute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmark {
namespace {

// A notification server that takes a notice or not, as told.
class FakeNotifier : public Notifier {
public:
    bool Notify(const std::string& title, const std::string& body) override {
        sent.push_back(title + "|" + body);
        return takes;
    }
    bool takes = true;
    std::vector<std::string> sent;
};

class NoticeRouteTest : public ::testing::Test {
protected:
    FakeNotifier desktop;
    std::vector<std::string> shown;
    std::vector<std::string> lines;
    NoticeRoute route{desktop,
                      [this](const std::string& title, const std::string& body) {
                          shown.push_back(title + "|" + body);
                      },
                      [this](const std::string& line) { lines.push_back(line); }};
};

TEST_F(NoticeRouteTest, ATakenNoticeIsShownByTheDesktopOnly) {
    route.Show("Evening", "Activity: \"Breathe\" Complete!");
    EXPECT_EQ(std::vector<std::string>{"Evening|Activity: \"Breathe\" Complete!"}, desktop.sent);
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

    EXPECT_EQ(4u, desktop.sent.size());
    EXPECT_EQ((std::vector<std::string>{"Evening|first", "Evening|second", "Evening|fourth"}),
              shown);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(
        "Quillmark: no notification server; notifications are shown in the program's windows",
        lines[0]);
}

}  // namespace
}  // namespace quillmark
