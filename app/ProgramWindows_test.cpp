#include "app/ProgramWindows.h"

#include <wx/app.h>
#include <wx/dialog.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/Activity.h"
#include "session/SessionController.h"
#include "session/SoundPlayer.h"
#include "tests/DialogRig.h"
#include "tests/FakeClock.h"
#include "tests/FakeNotifier.h"
#include "tests/FakeSoundBackend.h"
#include "tests/FakeTicker.h"
#include "tests/GuiTesting.h"
#include "tests/MainFrameRig.h"
#include "tests/RecordingFrameActions.h"
#include "ui/WndSessionViewer.h"

namespace quillmark {
namespace {

// The windows over a real session engine, settings and database in a
// temporary folder, made in the application's order; the exit is never run
// (it would end the test's loop), only its steps.
class ProgramWindowsTest : public ::testing::Test {
protected:
    ProgramWindowsTest() {
        frame = &windows.CreateFrame("Quillmark", rig.context, actions, sessions);
        testing::ShowAndSettle(frame);
        sessions.SetWindowsCreated(true);
    }
    ~ProgramWindowsTest() override {
        sessions.StopForExit();
        windows.DestroyAll();
        wxTheApp->ProcessIdle();  // the frame goes at once, not at the next idle time
    }

    void StartSession() {
        sessions.StartQuickTimer(
            std::make_shared<Activity>(ActivityType::Timer, "Stretch", std::string()));
    }
    WndSessionViewer* Viewer() {
        for (wxWindow* child : frame->GetChildren()) {
            if (auto* viewer = dynamic_cast<WndSessionViewer*>(child)) {
                return viewer;
            }
        }
        return nullptr;
    }
    bool ViewerShown() { return Viewer() != nullptr && Viewer()->IsShown(); }

    testing::MainFrameRig rig;
    testing::FakeClock clock;
    testing::FakeTicker ticker;
    SoundPlayer sound{QUILLMARK_SOURCE_DIR "/data", std::make_unique<testing::FakeSoundBackend>()};
    int statusChanges = 0;
    testing::FakeNotifier notifier;
    ProgramWindows windows{rig.settings,
                           rig.database,
                           rig.lists,
                           rig.dialogs.registry,
                           rig.dialogs.messages,
                           clock,
                           rig.wallClock,
                           [this] { ++statusChanges; },
                           notifier};
    testing::FakeTicker alertTicker;
    SessionController sessions{clock,        rig.wallClock, ticker, alertTicker,
                               sound,        rig.settings,  rig.database,
                               windows};
    testing::RecordingFrameActions actions;
    WndFrame* frame = nullptr;
};

TEST_F(ProgramWindowsTest, WhatTheSessionShowsWhileADialogIsOpenComesOnceItCloses) {
    wxDialog dialog(frame, wxID_ANY, "Busy");
    rig.dialogs.registry.PushModalDialog(&dialog);
    StartSession();
    windows.ShowSessionViewer(true);
    frame->Hide();
    windows.BringFrameForward();
    EXPECT_FALSE(windows.IsDisplayShown());
    EXPECT_FALSE(ViewerShown());
    EXPECT_FALSE(frame->IsShown());
    EXPECT_TRUE(windows.HasHeldWindows());

    // A dialog still open (or opened again) holds them on.
    windows.ShowHeldWindows();
    EXPECT_FALSE(windows.IsDisplayShown());
    EXPECT_TRUE(windows.HasHeldWindows());

    rig.dialogs.registry.PopModalDialog();
    windows.ShowHeldWindows();
    EXPECT_TRUE(windows.IsDisplayShown());
    EXPECT_TRUE(ViewerShown());
    EXPECT_TRUE(frame->IsShown());
    EXPECT_FALSE(windows.HasHeldWindows());
}

TEST_F(ProgramWindowsTest, AHeldDisplayStaysHiddenWhenTheSessionEndedMeanwhile) {
    wxDialog dialog(frame, wxID_ANY, "Busy");
    rig.dialogs.registry.PushModalDialog(&dialog);
    StartSession();
    sessions.StopSession();
    rig.dialogs.registry.PopModalDialog();
    windows.ShowHeldWindows();
    EXPECT_FALSE(windows.IsDisplayShown());
}

// Hidden by the exit, the windows stay hidden: what a dialog held back is
// not shown once it closes, and no window is made any more.
TEST_F(ProgramWindowsTest, OnceTheExitHidThemNoWindowComesBack) {
    wxDialog dialog(frame, wxID_ANY, "Busy");
    rig.dialogs.registry.PushModalDialog(&dialog);
    StartSession();
    ASSERT_TRUE(windows.HasHeldWindows());
    windows.HideAll();
    rig.dialogs.registry.PopModalDialog();
    windows.ShowHeldWindows();
    windows.ShowStatistics();
    EXPECT_FALSE(frame->IsShown());
    for (wxWindow* child : frame->GetChildren()) {
        EXPECT_FALSE(child->IsTopLevel() && child->IsShown()) << child->GetName();
    }
}

TEST_F(ProgramWindowsTest, TheExitStepsHideAndThenDestroyEveryWindow) {
    StartSession();
    windows.ShowSessionViewer(true);
    windows.ShowStatistics();
    ASSERT_TRUE(windows.IsDisplayShown());
    windows.HideAll();
    EXPECT_FALSE(frame->IsShown());
    EXPECT_FALSE(windows.IsDisplayShown());
    EXPECT_FALSE(ViewerShown());
    // The session is told that no countdown is on screen.
    EXPECT_FALSE(sessions.GetSessionManager().IsCountdownShown());
    windows.DestroyAll();
    EXPECT_EQ(nullptr, windows.GetFrame());
    // Nothing is made again once the frame is gone.
    windows.ShowDisplay(true, "Again");
    EXPECT_FALSE(windows.IsDisplayShown());
}

TEST_F(ProgramWindowsTest, NotificationsWithoutAServerAreShownInTheViewerWithOneLineOnStderr) {
    ::testing::internal::CaptureStderr();
    windows.ShowNotification("Evening", "Activity: \"Breathe\" Complete!");
    EXPECT_EQ(nullptr, Viewer()) << "a notification the desktop took shows no window";

    notifier.takes = false;
    windows.ShowNotification("Evening", "Activity: \"Stretch\" Complete!");
    windows.ShowNotification("Evening", "Activity: \"Walk\" Complete!");
    const std::string printed = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(3u, notifier.sends.size());
    ASSERT_NE(nullptr, Viewer());
    EXPECT_EQ("Activity: \"Walk\" Complete!", Viewer()->GetNotice());
    // A notice the program tells elsewhere is not shown in the viewer.
    Notice warning;
    warning.title = "Walk ends in 1 minute";
    warning.body = "Evening";
    windows.ShowNotificationWithButtons(warning, {}, SessionWindows::Refused::Drop);
    EXPECT_EQ(4u, notifier.sends.size());
    EXPECT_EQ("Activity: \"Walk\" Complete!", Viewer()->GetNotice());
    EXPECT_EQ("Quillmark: no notification server; notifications are shown in the program's "
              "windows\n",
              printed);

    // The session's end shows it; the next session's start clears it.
    windows.ShowSessionViewer(true);
    EXPECT_TRUE(ViewerShown());
    EXPECT_EQ("Activity: \"Walk\" Complete!", Viewer()->GetNotice());
    windows.ShowSessionViewer(false);
    EXPECT_EQ("", Viewer()->GetNotice());
}

}  // namespace
}  // namespace quillmark
