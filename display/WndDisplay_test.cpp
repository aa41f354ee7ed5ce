/*
 * Drives the display window with real pointer and key events, menu commands and direct calls, and
 * checks what reaches the session, the settings, the layout and the screen. The fixture joins a
 * session on a fake clock, commands that record their calls, settings in a temporary folder and a
 * real fade clock to one window. A typical test starts a session, settles, acts, runs events until
 * the effect arrives and then reads the recorded calls or the pixels. Settling comes before a
 * screenshot because a running fade would still change the colours. A last group checks the menu's
 * translated labels without a window.
 */
#include "display/WndDisplay.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "display/Contrast.h"
#include "display/DisplayMenuEntries.h"
#include "display/DisplaySession.h"
#include "display/ThemeStandard.h"
#include "session/SteadyClock.h"
#include "store/Settings.h"
#include "tests/DialogRig.h"
#include "tests/DisplaySettled.h"
#include "tests/GuiTesting.h"
#include "tests/InkBands.h"
#include "tests/MenuText.h"
#include "tests/ScopedLanguage.h"
#include "tests/SessionRig.h"
#include "tests/TempDir.h"
#include "toolkit/ToolkitTranslator.h"
#include "util/TimeZone.h"

namespace quillmark {
namespace {

using testing::RunEventsFor;
using testing::RunEventsUntil;
using testing::SessionRig;
using testing::SyncWithServer;
using L = DisplayLayout;

// Clocks that show UTC.
class UtcZone : public TimeZone {
public:
    // Local time equals UTC at each instant, so expected texts such as "Done at 08:12" do not
    // depend on the time zone of the machine.
    std::int64_t OffsetSeconds(std::int64_t) const override { return 0; }
};

// A menu written as its item labels joined by " | ", without accelerators.
std::string Describe(wxMenu& menu) {
    std::string text;
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (!text.empty()) {
            text += " | ";
        }
        // A separator is written as "-", so the items on both sides of one read "Large Countdown |
        // - | Customize Activity Font...".
        text += item->IsSeparator() ? std::string("-") : item->GetItemLabelText().utf8_string();
    }
    return text;
}

// The display window over a real session (fake session clock, real fade
// clock), placed at (100, 100) with an 800 x 600 client area on a screen
// with no window manager, so client (x, y) is screen (100 + x, 100 + y).
class WndDisplayTest : public ::testing::Test {
protected:
    // Settings in `settingsFolder`, or in a fresh temporary folder.
    explicit WndDisplayTest(const char* settingsFolder = nullptr)
        : settings(settingsFolder ? std::string(settingsFolder) + "/Settings.xml"
                                  : dir.File("Settings.xml"),
                   1280, 1024, "Sans", rig.wallClock) {
        // The error function keeps each message in `errors`, where a test can count them.
        display = new WndDisplay(nullptr, "Display Window", wxPoint(100, 100), wxSize(800, 600),
                                 rig.session, rig.commands, settings, fadeClock,
                                 [this](const std::string& message) { errors.push_back(message); });
        // Keeps the menu as text, with the position asked for, and opens nothing: a real popup
        // would hold the test in its own event loop until an item was chosen.
        display->SetPopupFunction([this](wxMenu& menu, const wxPoint& position) {
            menuPositions.push_back(position);
            menus.push_back(Describe(menu));
            // Null when the menu has no such item, as before a session starts; `pauseKey` then
            // keeps its former value.
            wxMenuItem* pause = menu.FindItem(kMenuPauseSession);
            if (pause != nullptr) {
                guint key = 0;
                GdkModifierType modifiers;
                // Reads the key from the native item's accelerator label, which is what the user
                // sees. The modifiers are fetched only because the call hands out both.
                gtk_accel_label_get_accel(
                    GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(pause->GetMenuItem()))), &key,
                    &modifiers);
                pauseKey = key;
            }
        });
        rig.onStatus = [this](const std::string& name, const std::string& status, bool mark) {
            // Written at each status report, so a test can compare it with an earlier copy to
            // learn whether the shown second has changed.
            lastStatus = status;
            display->UpdateStatus(name, status, mark);
        };
        rig.commands.onShowDisplay = [this](bool show) { display->Show(show); };
        // The rig's wall clock, a fixed zone and a fixed form make the end line predictable.
        display->SetEndTimeClock(rig.wallClock, zone, ClockForm::TwentyFourHour);
        // Client (-90, -90) is screen (10, 10), outside the window's corner at (100, 100). Without
        // this the controls could be up from the start, depending on where the test before left
        // the pointer.
        MovePointer(-90, -90);  // off the window
    }

    ~WndDisplayTest() override {
        // Destroy puts the deletion off to idle time. The idle pass makes it happen here, before
        // the members that the window and its callbacks use are gone.
        display->Destroy();
        wxTheApp->ProcessIdle();
    }

    // Starts a session of three timers and shows the display, as the
    // application's start command does.
    void StartSession() {
        // 600 + 60 + 60 seconds make 12 minutes. Tests that expect an end time, a place such as "1
        // of 3" or a click on the next button count on these three.
        rig.Start({SessionRig::Timer("Stretch", 600), SessionRig::Timer("Plank", 60),
                   SessionRig::Timer("Rest", 60)});
        rig.commands.ShowDisplay(true);
        // Drops the calls recorded by the start, so that a test finds only those it causes itself.
        rig.commands.Take();
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(RunEventsUntil([&] { return display->GetPaintCount() > 0; }));
    }
    // Waits for every fade to end, the frame timer to stop and the last
    // frame to be painted: no paint for a tenth of a second.
    void Settle() { testing::WaitDisplaySettled(*display, 5000); }
    // Covers the screen (without a window manager the toolkit's own full
    // screen mode can overshoot by a pixel).
    bool CoversScreen() const {
        return display->GetSize().x >= 1280 && display->GetSize().y >= 1024;
    }
    wxPoint Screen(int x, int y) const { return wxPoint(100 + x, 100 + y); }
    // Gives the display the keyboard: with no window manager, nothing else does.
    void FocusDisplay() {
        // The top middle lies outside the zones that bring up the controls, so taking the focus
        // does not show the buttons.
        MovePointer(400, 100);
        gdk_window_focus(gtk_widget_get_window(display->GetHandle()), GDK_CURRENT_TIME);
        display->SetFocus();
        EXPECT_TRUE(RunEventsUntil([&] { return wxWindow::FindFocus() == display; }, 5000));
    }
    // Takes client coordinates and adds the fixture's fixed (100, 100). They do not follow a
    // window that a test has moved elsewhere.
    void MovePointer(int x, int y) {
        GdkDisplay* gdkDisplay = gdk_display_get_default();
        gdk_device_warp(gdk_seat_get_pointer(gdk_display_get_default_seat(gdkDisplay)),
                        gdk_display_get_default_screen(gdkDisplay), 100 + x, 100 + y);
        // Warping is a request to the X server. Waiting until the toolkit reports the new place
        // keeps a click sent next from landing at the old one.
        EXPECT_TRUE(RunEventsUntil(
            [&] { return wxGetMouseState().GetPosition() == wxPoint(100 + x, 100 + y); }, 5000));
        SyncWithServer();
    }
    void Click(int x, int y, int button = wxMOUSE_BTN_LEFT) {
        MovePointer(x, y);
        simulator.MouseClick(button);
        SyncWithServer();
    }
    // The display's client area as the X server holds it.
    wxImage ScreenImage() {
        const std::string file = dir.File("screen.png");
        // Cuts the area out of the root window, so a window lying over the display would be in the
        // picture as well. Resetting the page offset leaves image pixel (0, 0) at client (0, 0).
        const std::string command =
            "import -window root -crop 800x600+100+100 +repage '" + file + "'";
        if (std::system(command.c_str()) != 0) {
            ADD_FAILURE() << command;
        }
        return wxImage(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG);
    }
    const DisplayScene& Scene() {
        // The cast is unchecked: it holds only while the window's theme is a ThemeStandard.
        return static_cast<ThemeStandard&>(display->GetTheme()).GetScene();
    }
    bool ControlsShown() { return Scene().GetLayout().controlsShown; }
    // A menu item chosen, as the menu sends it.
    void Choose(int id) {
        // The event is handled before this returns, so the call it causes can be read at once; the
        // painting follows later.
        wxCommandEvent command(wxEVT_MENU, id);
        display->ProcessWindowEvent(command);
    }
    // The display's own options all off: the standard theme alone.
    void StandardTheme() {
        // Each of these commands toggles its option, so it is sent only for an option that is on;
        // sent for one that is off, it would turn that on. The states are read into the array
        // before the first toggle.
        const struct {
            int id;
            bool on;
        } options[] = {{kMenuShowEndTime, settings.GetDisplayShowEndTime()},
                       {kMenuShowProgress, settings.GetDisplayShowProgress()},
                       {kMenuScaleText, settings.GetDisplayScaleText()},
                       {kMenuLargeCountdown, settings.GetDisplayLargeCountdown()}};
        for (const auto& option : options) {
            if (option.on) {
                Choose(option.id);
            }
        }
    }

    // Declared first because the settings file lies in it: members are built in this order and
    // destroyed in reverse, so the folder outlives the settings. The rig likewise stands before
    // the settings, which take its wall clock.
    testing::TempDir dir;
    SessionRig rig;
    UtcZone zone;
    SteadyClock fadeClock;
    Settings settings;
    WndDisplay* display = nullptr;
    wxUIActionSimulator simulator;
    std::vector<std::string> errors;
    std::vector<std::string> menus;
    std::vector<wxPoint> menuPositions;
    std::string lastStatus;
    // A GDK key value, 0 until a menu with the pause item has been recorded.
    unsigned pauseKey = 0;
};

TEST_F(WndDisplayTest, PaintsOnlyWhenWhatIsShownChanges) {
    StartSession();
    EXPECT_TRUE(display->IsFrameTimerRunning()) << "the fade-in runs on the frame timer";
    Settle();
    EXPECT_FALSE(display->IsFrameTimerRunning());

    int paints = display->GetPaintCount();
    RunEventsFor(300);
    EXPECT_EQ(paints, display->GetPaintCount()) << "nothing changed, nothing painted";

    int sameTextTicks = 0;
    int newTextTicks = 0;
    // Six ticks of half a second cover three seconds of countdown, while the text shows whole
    // seconds. So some ticks leave the text as it was and must cost no paint, and others change it
    // and must cause one.
    for (int i = 0; i < 6; ++i) {
        const std::string before = lastStatus;
        paints = display->GetPaintCount();
        // The clock moves first, since the tick reports the time it finds there. The status
        // arrives during Fire, so it can be compared right after; the paint needs the event loop.
        rig.clock.Advance(500);
        rig.ticker.Fire();
        if (lastStatus == before) {
            RunEventsFor(40);
            ++sameTextTicks;
            EXPECT_EQ(paints, display->GetPaintCount()) << "tick " << i << " " << lastStatus;
        } else {
            ++newTextTicks;
            EXPECT_TRUE(RunEventsUntil([&] { return display->GetPaintCount() > paints; }, 5000))
                << "tick " << i << " " << lastStatus;
        }
    }
    // Both kinds of tick must have occurred, or one branch of the loop would have passed without
    // checking anything.
    EXPECT_GT(sameTextTicks, 0);
    EXPECT_GT(newTextTicks, 0);
}

// A countdown tick may repaint just a part of the window. After five of them the screen has to
// equal one painted whole, or a piece of an old digit has been left behind.
TEST_F(WndDisplayTest, CountdownRepaintsLeaveWhatAWholePaintWouldShow) {
    StartSession();
    MovePointer(400, 500);  // the buttons show too
    Settle();
    for (int second = 0; second < 5; ++second) {
        // The count is taken before each second runs and its paint awaited, so that five separate
        // repaints build up on the screen instead of one that covers them together.
        const int paints = display->GetPaintCount();
        rig.Run(1);
        ASSERT_TRUE(RunEventsUntil([&] { return display->GetPaintCount() > paints; }, 5000))
            << second;
    }
    // 600 - 5 = 595 seconds, which is 9 minutes 55.
    EXPECT_EQ("00:09:55", lastStatus);
    SyncWithServer();
    const wxImage afterCountdown = ScreenImage();
    const int paints = display->GetPaintCount();
    // Marks the whole window for painting. The session clock stands still meanwhile, so the text
    // is the same in both pictures.
    display->Refresh();
    display->Update();
    ASSERT_TRUE(RunEventsUntil([&] { return display->GetPaintCount() > paints; }, 5000));
    SyncWithServer();
    const wxImage afterWholePaint = ScreenImage();
    int differences = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            // The comparison gives 0 or 1, so a pixel counts once however many of its channels
            // differ.
            differences += afterCountdown.GetRed(x, y) != afterWholePaint.GetRed(x, y) ||
                           afterCountdown.GetGreen(x, y) != afterWholePaint.GetGreen(x, y) ||
                           afterCountdown.GetBlue(x, y) != afterWholePaint.GetBlue(x, y);
        }
    }
    EXPECT_EQ(0, differences);
}

// The points suit a client area of 800 x 600: (400, 500) lies below the middle at 300, (10, 100)
// left of the quarter at 200, and (400, 100) in neither zone.
TEST_F(WndDisplayTest, ControlsFollowThePointerEventsAndAStillPointerAtShowing) {
    StartSession();
    Settle();
    EXPECT_FALSE(ControlsShown());

    MovePointer(400, 500);  // bottom half
    EXPECT_TRUE(RunEventsUntil([&] { return ControlsShown(); }));
    MovePointer(400, 100);  // top middle
    EXPECT_TRUE(RunEventsUntil([&] { return !ControlsShown(); }));
    MovePointer(10, 100);  // left quarter
    EXPECT_TRUE(RunEventsUntil([&] { return ControlsShown(); }));
    MovePointer(-50, 100);  // off the window
    EXPECT_TRUE(RunEventsUntil([&] { return !ControlsShown(); }));

    // Shown again under a pointer that rests in a hot zone: no motion needed.
    display->Show(false);
    SyncWithServer();
    MovePointer(400, 500);
    display->Show(true);
    EXPECT_TRUE(RunEventsUntil([&] { return ControlsShown(); }));
    Settle();
    const int paints = display->GetPaintCount();
    RunEventsFor(300);
    EXPECT_EQ(paints, display->GetPaintCount()) << "a resting pointer costs nothing";
}

TEST_F(WndDisplayTest, ClickCountsOnlyWhenTheDisplayGotPressAndRelease) {
    StartSession();
    Settle();
    MovePointer(330, 410);  // the pause button at (328, 400)
    ASSERT_TRUE(RunEventsUntil([&] { return ControlsShown(); }));

    // A window over the button takes the click.
    auto* cover = new wxFrame(nullptr, wxID_ANY, "Dialog", Screen(300, 380), wxSize(120, 120));
    // The frame spans client x 300 to 420 and y 380 to 500, which takes in the pause button's
    // point (330, 410).
    cover->Show();
    ASSERT_TRUE(RunEventsUntil([&] { return cover->IsShownOnScreen(); }));
    SyncWithServer();
    Click(330, 410);
    EXPECT_TRUE(rig.commands.calls.empty());

    // Pressed on the window over the button, released on the display once
    // that window has gone: the display saw no press.
    MovePointer(330, 410);
    simulator.MouseDown();
    SyncWithServer();
    cover->Hide();
    SyncWithServer();
    simulator.MouseUp();
    SyncWithServer();
    EXPECT_TRUE(rig.commands.calls.empty());
    // A click taken by mistake would also show here, as the button under the pointer toggles the
    // pause.
    EXPECT_FALSE(rig.session.IsPaused());
    // A frame goes at the next idle time: the click waits until it has.
    cover->Destroy();
    ASSERT_TRUE(RunEventsUntil([&] { return wxTopLevelWindows.Find(cover) == nullptr; }));
    SyncWithServer();

    // One pixel away from the last place, so the pointer really moves over the display before the
    // press.
    Click(331, 411);
    EXPECT_TRUE(RunEventsUntil([&] { return !rig.commands.calls.empty(); }, 5000));
    EXPECT_EQ(std::vector<std::string>{"TogglePause"}, rig.commands.Take());
    EXPECT_TRUE(rig.session.IsPaused());
}

// The stored place and size are those of the normal window. If full screen wrote its own size
// there, leaving it would restore a window as large as the screen.
TEST_F(WndDisplayTest, FullScreenKeepsAndRestoresTheNormalPlacement) {
    StartSession();
    display->Move(150, 120);
    // The settings take the new place only once the move's events have run, so it is waited for.
    ASSERT_TRUE(RunEventsUntil([&] { return settings.GetDisplayWindowPosX() == 150; }));
    EXPECT_EQ(120, settings.GetDisplayWindowPosY());
    EXPECT_EQ(800, settings.GetDisplayWindowSizeX());
    EXPECT_EQ(600, settings.GetDisplayWindowSizeY());

    display->SetFullscreen(true);
    ASSERT_TRUE(RunEventsUntil([&] { return CoversScreen(); }));
    EXPECT_TRUE(RunEventsUntil([&] { return settings.GetDisplayFullscreen(); }));
    // Read anew from the file: the settings in memory could be right while the stored ones are
    // not, and those are what the next start finds.
    const Settings stored(settings.GetPath(), 1280, 1024, "Sans", rig.wallClock);
    // The cast gives both pointers one type, which the braced list needs.
    for (const Settings* s : {static_cast<const Settings*>(&settings), &stored}) {
        EXPECT_EQ(150, s->GetDisplayWindowPosX());
        EXPECT_EQ(120, s->GetDisplayWindowPosY());
        EXPECT_EQ(800, s->GetDisplayWindowSizeX());
        EXPECT_EQ(600, s->GetDisplayWindowSizeY());
    }

    display->SetFullscreen(false);
    // Position and size are awaited together, as they may arrive in separate events.
    EXPECT_TRUE(RunEventsUntil([&] { return display->GetRect() == wxRect(150, 120, 800, 600); }))
        << display->GetRect().x << "," << display->GetRect().y << " " << display->GetRect().width
        << "x" << display->GetRect().height;
    EXPECT_TRUE(RunEventsUntil([&] { return !settings.GetDisplayFullscreen(); }));
    SyncWithServer();
    EXPECT_EQ(150, settings.GetDisplayWindowPosX());
    EXPECT_EQ(800, settings.GetDisplayWindowSizeX());
    EXPECT_FALSE(settings.GetDisplayFullscreen());
    EXPECT_TRUE(errors.empty());
}

// How far the brightest pixel of a 64-pixel button at client (x, 400) is
// from the background: its picture's contrast as drawn.
int ButtonContrast(const wxImage& screen, int x, const ActivityColour& background) {
    // The differences of the three channels are added, so the result runs from 0 to 765. On the
    // background 20, 60, 120 a white pixel gives 235 + 195 + 135 = 565. The largest is taken
    // because the picture's edges blend into the background.
    int most = 0;
    for (int y = 400; y < 464; ++y) {
        for (int column = x; column < x + 64; ++column) {
            most = std::max(most, std::abs(screen.GetRed(column, y) - background.red) +
                                      std::abs(screen.GetGreen(column, y) - background.green) +
                                      std::abs(screen.GetBlue(column, y) - background.blue));
        }
    }
    return most;
}

// Where the menu leaves "Previous" out, the button is drawn greyed in its
// place and a click on it does nothing; on the second activity it is drawn
// as the others and goes back.
TEST_F(WndDisplayTest, PreviousIsGreyedWhereTheMenuLeavesItOut) {
    const ActivityColour background{20, 60, 120, 255};  // SessionRig::Timer's
    const struct {
        const char* name;
        std::vector<std::shared_ptr<Activity>> activities;
        // The zero-based activity the session is moved to before the display is shown.
        int index;
        // Whether menu and button let the user go back from there.
        bool offered;
    } cases[] = {
        {"first of three",
         {SessionRig::Timer("Stretch", 600), SessionRig::Timer("Plank", 60),
          SessionRig::Timer("Rest", 60)},
         0,
         false},
        {"a one-timer Quick Timer", {SessionRig::Timer("Quick Timer", 1800)}, 0, false},
        {"second of three",
         {SessionRig::Timer("Stretch", 600), SessionRig::Timer("Plank", 60),
          SessionRig::Timer("Rest", 60)},
         1,
         true},
    };
    for (const auto& c : cases) {
        rig.Start(c.activities);
        rig.session.MoveToActivity(c.index);
        rig.commands.ShowDisplay(true);
        // The buttons end at y 464, so at 560 the controls show with none under the pointer.
        MovePointer(400, 560);  // the bottom half, off the buttons
        ASSERT_TRUE(RunEventsUntil([&] { return ControlsShown(); })) << c.name;
        Settle();
        if (c.index == 0 && c.activities.size() == 3) {
            testing::SaveScreenshot("display-first-activity");
        }
        // Starting and showing have recorded calls; without this the checks after the click would
        // find them.
        rig.commands.Take();

        // The menu is built from the same session state, so the test ties the button's look and
        // its effect to what the menu offers. The label holds its mnemonic mark, hence
        // "P&revious".
        const std::string menu =
            testing::MenuText(DisplayMenuEntries({}, DisplaySession::From(rig.session)));
        EXPECT_EQ(c.offered, menu.find("P&revious Activity") != std::string::npos) << c.name;

        const wxImage screen = ScreenImage();
        // The two buttons begin at x 208 and 528. The next button is the measure for the previous
        // one, so no fixed contrast has to be written here.
        const int previous = ButtonContrast(screen, 208, background);
        const int next = ButtonContrast(screen, 528, background);
        if (c.offered) {
            // Whole numbers stand for a ratio of 8 to 10. With the next button at 500, the
            // previous one must exceed 400 here and stay under 250 where it is greyed.
            EXPECT_GT(previous * 10, next * 8) << c.name << ": drawn as the next button";
        } else {
            EXPECT_LT(previous * 2, next) << c.name << ": greyed beside the next button";
            EXPECT_GT(previous, 0) << c.name << ": still drawn in its place";
        }

        Click(210, 410);
        if (c.offered) {
            EXPECT_TRUE(RunEventsUntil([&] { return !rig.commands.calls.empty(); }, 5000));
            EXPECT_EQ(std::vector<std::string>{"PreviousActivity"}, rig.commands.Take()) << c.name;
        } else {
            // Nothing is expected to happen, so there is no event to wait for. A fifth of a second
            // gives a wrongly taken click the time to show.
            RunEventsFor(200);
            EXPECT_TRUE(rig.commands.calls.empty()) << c.name;
            EXPECT_EQ(c.index, rig.session.GetCurrentIndex()) << c.name;
        }
        // Each case starts its own session with the controls hidden, so waiting for them in the
        // next round proves something.
        rig.commands.StopSession();
        MovePointer(-90, -90);
        Settle();
    }
}

TEST_F(WndDisplayTest, RightButtonAndSettingsButtonOpenTheMenuOfTheSessionState) {
    // Shown directly, without a session, so that the first menu is the one for no session.
    display->Show();
    ASSERT_TRUE(RunEventsUntil([&] { return display->GetPaintCount() > 0; }));
    // A click reaches the window through the event loop, so the menu is recorded some time after
    // Click returns. The count tells the new menu from the earlier ones.
    const auto menusShown = [&](size_t count) {
        return RunEventsUntil([&] { return menus.size() >= count; }, 5000);
    };
    Click(400, 100, wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(menusShown(1));
    StartSession();
    Settle();
    Click(400, 100, wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(menusShown(2));
    MovePointer(730, 10);  // the settings button at (728, 8)
    ASSERT_TRUE(RunEventsUntil([&] { return ControlsShown(); }));
    Click(730, 10);
    ASSERT_TRUE(menusShown(3));

    const std::string options =
        "Fullscreen | Always On Top | Show Window Border | - | Show End Time | Show Progress | "
        "Scale Text With Window | Large Countdown | - | Customize Activity Font... | "
        "Pause Session Between Activities";
    // The options come first and the session's entries follow. "Previous Activity" is missing
    // because the first of the three activities is current.
    const std::string session = options +
                                " | - | Pause Session | - | Restart Activity | +1 Minute | Next Activity | - "
                                "| Stop Session";
    EXPECT_EQ((std::vector<std::string>{options, session, session}), menus);
    EXPECT_EQ(unsigned(GDK_KEY_space), pauseKey) << "the key is shown beside the item";
}

TEST_F(WndDisplayTest, DoubleClickIsTwoClicks) {
    StartSession();
    Settle();
    MovePointer(530, 410);  // the next button at (528, 400)
    ASSERT_TRUE(RunEventsUntil([&] { return ControlsShown(); }));
    SyncWithServer();
    // The toolkit reports the second press of a fast pair as a double click, not as another press.
    // A window that listened for plain presses alone would lose the second step.
    simulator.MouseDblClick();
    EXPECT_TRUE(RunEventsUntil([&] { return rig.commands.calls.size() >= 2; }, 5000));
    SyncWithServer();
    EXPECT_EQ((std::vector<std::string>{"NextActivity", "NextActivity"}), rig.commands.Take());
    // Two steps lead from index 0 to 2, the last of the three activities.
    EXPECT_EQ(2, rig.session.GetCurrentIndex());
}

// The order of the cases matters, since they share one session: next is undone by previous and
// pause by unpause, and the stop comes last because it ends the session. The list holds what was
// asked of the commands, so marking completed is recorded even with a timer current.
TEST_F(WndDisplayTest, MenuCommandsReachTheSession) {
    StartSession();
    struct Case {
        int id;
        std::string call;
    } cases[] = {
        {kMenuNextActivity, "NextActivity"},
        {kMenuPreviousActivity, "PreviousActivity"},
        {kMenuPauseSession, "TogglePause"},
        {kMenuUnpauseSession, "TogglePause"},
        {kMenuRestartActivity, "RestartActivity"},
        {kMenuMarkCompleted, "MarkActivityCompleted"},
        {kMenuAddMinute, "AddMinute"},
        {kMenuCountOvertime, "SetCountOvertime 1"},
        {kMenuCustomizeFont, "ChooseDisplayFont"},
        {kMenuPauseBetweenActivities, "SetPauseBetweenActivities 1"},
        {kMenuStopSession, "StopSession"},
    };
    for (const Case& c : cases) {
        wxCommandEvent command(wxEVT_MENU, c.id);
        display->ProcessWindowEvent(command);
        EXPECT_EQ(std::vector<std::string>{c.call}, rig.commands.Take()) << c.id;
    }
    EXPECT_FALSE(rig.session.IsRunning()) << "stopped by the last command";
}

// The cases run in order on one session. Left finds nothing on the first activity, Right moves to
// the second, and only then has Left somewhere to go back to; the two spaces pause and resume.
TEST_F(WndDisplayTest, KeysRunTheCommandsTheMenuOffers) {
    StartSession();
    Settle();
    FocusDisplay();
    struct Case {
        int key;
        // The calls the key must cause; empty for a key that must do nothing.
        std::vector<std::string> calls;
    } cases[] = {
        {WXK_LEFT, {}},  // no previous activity on the first
        {WXK_RIGHT, {"NextActivity"}},
        {WXK_LEFT, {"PreviousActivity"}},
        {WXK_SPACE, {"TogglePause"}},
        {WXK_SPACE, {"TogglePause"}},
        {'R', {"RestartActivity"}},
        {WXK_RETURN, {}},  // a timer cannot be marked completed
        {WXK_NUMPAD_ADD, {"AddMinute"}},
    };
    for (const Case& c : cases) {
        simulator.Char(c.key);
        if (c.calls.empty()) {
            // A key without effect gives nothing to wait for. A call arriving late from it would
            // still be caught, as the next case would find one call too many.
            SyncWithServer();
        } else {
            EXPECT_TRUE(RunEventsUntil([&] { return !rig.commands.calls.empty(); }, 5000));
        }
        EXPECT_EQ(c.calls, rig.commands.Take()) << c.key;
    }
    // Two presses of the space bar leave the session as it was.
    EXPECT_FALSE(rig.session.IsPaused());
    // "+" as a US keyboard types it, with Shift.
    simulator.Char('=', wxMOD_SHIFT);
    EXPECT_TRUE(RunEventsUntil([&] { return !rig.commands.calls.empty(); }, 5000));
    EXPECT_EQ(std::vector<std::string>{"AddMinute"}, rig.commands.Take());

    simulator.Char(WXK_F11);
    EXPECT_TRUE(RunEventsUntil([&] { return CoversScreen(); }));
    EXPECT_TRUE(display->IsFullscreenOn());
    // In full screen Escape goes back to the window; in a plain window it hides the display, as
    // the next test shows.
    simulator.Char(WXK_ESCAPE);
    EXPECT_TRUE(RunEventsUntil([&] { return display->GetSize() == wxSize(800, 600); }));
    EXPECT_FALSE(display->IsFullscreenOn());
}

TEST_F(WndDisplayTest, MenuKeysOpenTheMenuAtTheCentreAndEscapeHidesTheWindow) {
    StartSession();
    Settle();
    FocusDisplay();
    struct Case {
        int key;
        int modifiers;
    } cases[] = {{WXK_MENU, wxMOD_NONE}, {WXK_F10, wxMOD_SHIFT}};
    // Both keys are the usual ways to ask for a context menu without the mouse, so the pointer's
    // place must not matter.
    for (const Case& c : cases) {
        const size_t before = menus.size();
        simulator.Char(c.key, c.modifiers);
        ASSERT_TRUE(RunEventsUntil([&] { return menus.size() == before + 1; }, 5000)) << c.key;
        // Half of 800 x 600. The pointer rests at (400, 100), so a menu opened there would differ.
        EXPECT_EQ(wxPoint(400, 300), menuPositions.back()) << "the centre, not the pointer";
        EXPECT_NE(std::string::npos, menus.back().find("Stop Session"));
    }
    Click(400, 100, wxMOUSE_BTN_RIGHT);
    // Two menus came from the keys, so the third is the click's.
    ASSERT_TRUE(RunEventsUntil([&] { return menus.size() == 3; }, 5000));
    EXPECT_EQ(wxDefaultPosition, menuPositions.back()) << "a right click opens at the pointer";
    EXPECT_TRUE(rig.commands.Take().empty());

    FocusDisplay();
    simulator.Char(WXK_ESCAPE);
    EXPECT_TRUE(RunEventsUntil([&] { return !display->IsShown(); }, 5000));
    // The window hides by way of the display command, recorded with 0 for false, so the
    // application learns of it as from any other request.
    EXPECT_EQ(std::vector<std::string>{"ShowDisplay 0"}, rig.commands.Take());
    EXPECT_TRUE(rig.session.IsRunning());
}

TEST_F(WndDisplayTest, ReminderIsMarkedCompletedWithEnter) {
    rig.Start({SessionRig::Reminder("Water the plants"), SessionRig::Timer("Rest", 60)});
    rig.commands.ShowDisplay(true);
    ASSERT_TRUE(RunEventsUntil([&] { return display->GetPaintCount() > 0; }));
    FocusDisplay();
    rig.commands.Take();
    // Only Return may leave a call. Space and R have no command on a reminder, so the single entry
    // expected below shows that both were ignored.
    for (int key : {int(WXK_SPACE), int('R'), int(WXK_RETURN)}) {
        simulator.Char(key);
        SyncWithServer();
    }
    EXPECT_TRUE(RunEventsUntil([&] { return !rig.commands.calls.empty(); }, 5000));
    EXPECT_EQ(std::vector<std::string>{"MarkActivityCompleted"}, rig.commands.Take());
}

// Each change has to show in three places: GTK's decoration setting, the window's style flags and
// the stored option. The setting is stored the other way round, as "hide border".
TEST_F(WndDisplayTest, BorderTurnsOffAndBackOn) {
    StartSession();
    GtkWindow* window = GTK_WINDOW(display->GetHandle());
    display->SetShowBorder(false);
    EXPECT_FALSE(gtk_window_get_decorated(window));
    EXPECT_TRUE(display->HasFlag(wxBORDER_NONE));
    EXPECT_FALSE(display->HasFlag(wxCAPTION));
    EXPECT_TRUE(settings.GetDisplayHideBorder());
    display->SetShowBorder(true);
    EXPECT_TRUE(gtk_window_get_decorated(window));
    EXPECT_TRUE(display->HasFlag(wxCAPTION | wxCLOSE_BOX));
    EXPECT_FALSE(display->HasFlag(wxBORDER_NONE));
    EXPECT_FALSE(settings.GetDisplayHideBorder());

    display->SetAlwaysOnTop(true);
    EXPECT_TRUE(display->HasFlag(wxSTAY_ON_TOP));
    EXPECT_TRUE(settings.GetDisplayAlwaysOnTop());
    display->SetAlwaysOnTop(false);
    EXPECT_FALSE(display->HasFlag(wxSTAY_ON_TOP));
}

// Where the desktop cannot keep a window on top, the item is disabled and
// unchecked, says why in its help text, tooltip and accessible description,
// and the stored choice stays for a desktop that can. The first case reads
// this test's own X server, which has no window manager.
TEST_F(WndDisplayTest, AlwaysOnTopSaysWhyTheDesktopCannotDoIt) {
    using Facts = DesktopAbilities::Facts;
    // What the popup function reads from the item, copied so that it can be compared after the
    // menu has closed.
    struct Item {
        bool enabled = false;
        bool checked = false;
        std::string help, tooltip, description;
    };
    // Empty until the popup function has run to its end, which is how a case notices that no menu
    // came or that the item was missing.
    std::optional<Item> shown;
    display->SetPopupFunction([&](wxMenu& menu, const wxPoint&) {
        wxMenuItem* item = menu.FindItem(kMenuAlwaysOnTop);
        // A failure returns from this function only and leaves `shown` empty, at which the check
        // after ShowMenu ends the test.
        ASSERT_NE(nullptr, item);
        GtkWidget* widget = item->GetMenuItem();
        gchar* tooltip = gtk_widget_get_tooltip_text(widget);
        const gchar* description = atk_object_get_description(gtk_widget_get_accessible(widget));
        // Either text can be null, and a string must not be built from null. The tooltip is a copy
        // to be freed; the description belongs to the accessible object.
        shown = Item{item->IsEnabled(), item->IsChecked(), item->GetHelp().utf8_string(),
                     tooltip ? tooltip : "", description ? description : ""};
        g_free(tooltip);
    });
    const std::string noManager =
        "Not available: no window manager runs to keep the window on top.";
    const struct Case {
        const char* name;
        std::optional<Facts> facts;  // none: the X server's own
        bool enabled;
        std::string reason;
    } cases[] = {
        {"this X server, no window manager", std::nullopt, false, noManager},
        {"Wayland", Facts{true, false, false}, false,
         "Not available on Wayland: there the desktop decides which windows stay on top."},
        {"a window manager without the hint", Facts{false, true, false}, false,
         "Not available: the window manager cannot keep windows on top."},
        {"a window manager with it", Facts{false, true, true}, true, ""},
    };
    // Turned on before the first case, so an item without a check mark can only come from the
    // desktop's abilities.
    display->SetAlwaysOnTop(true);
    for (const Case& c : cases) {
        // The case without facts has to come first: once a function is set here, nothing in the
        // loop takes it away again.
        if (c.facts) {
            display->SetDesktopFactsFunction([&c] { return *c.facts; });
        }
        // Without this, a case whose menu never came would be judged by the item of the case
        // before.
        shown.reset();
        display->ShowMenu(wxPoint(10, 10));
        ASSERT_TRUE(shown) << c.name;
        EXPECT_EQ(c.enabled, shown->enabled) << c.name;
        // With the option on throughout, the check mark has to follow whether the item is enabled.
        EXPECT_EQ(c.enabled, shown->checked) << c.name;
        EXPECT_EQ(c.reason, shown->help) << c.name;
        if (!c.reason.empty()) {
            EXPECT_EQ(c.reason, shown->tooltip) << c.name;
            EXPECT_EQ(c.reason, shown->description) << c.name;
        }
        // The choice survives each case, the three that cannot honour it included.
        EXPECT_TRUE(settings.GetDisplayAlwaysOnTop()) << c.name;
        EXPECT_TRUE(display->IsAlwaysOnTopOn()) << c.name;
    }
}

TEST_F(WndDisplayTest, ClosingOnlyHidesAndTheSessionRunsOn) {
    StartSession();
    // Close returns false because the window declines to be destroyed: it asks for its own hiding
    // through the display command instead.
    EXPECT_FALSE(display->Close());
    SyncWithServer();
    EXPECT_EQ(std::vector<std::string>{"ShowDisplay 0"}, rig.commands.Take());
    EXPECT_FALSE(display->IsShown());
    EXPECT_TRUE(rig.session.IsRunning());
    // 600 - 2 = 598 seconds. The status is still reported while the window is hidden, so it is up
    // to date when shown again.
    rig.Run(2);
    EXPECT_EQ("00:09:58", lastStatus);
}

TEST_F(WndDisplayTest, FontFaceChangesTheNameAndStatusLinesOnly) {
    StartSession();
    // A copy of the face before the change, to compare with afterwards.
    const std::string captionFace = Scene().GetLayout().labels[L::kPauseCaption].fontFace;
    display->SetThemeFont("DejaVu Serif");
    // Counted after the call, as the repaint comes from the event loop later.
    const int paints = display->GetPaintCount();
    ASSERT_TRUE(RunEventsUntil([&] { return display->GetPaintCount() > paints; }));
    EXPECT_EQ("DejaVu Serif", Scene().GetLayout().labels[L::kNameLabel].fontFace);
    EXPECT_EQ("DejaVu Serif", Scene().GetLayout().labels[L::kStatusLabel].fontFace);
    EXPECT_EQ(captionFace, Scene().GetLayout().labels[L::kPauseCaption].fontFace);
}

TEST_F(WndDisplayTest, ALongNameIsPaintedOnThreeLinesOfReadableTextAndNamedWhole) {
    std::string name;
    // Each round adds 20 characters, so 14 rounds make 280. The tail adds 16 characters but 19
    // bytes, since each of its three umlauts takes two bytes in UTF-8.
    while (name.size() < 280) {
        name += "Stretch and breathe ";
    }
    name += "\u00DCbung f\u00FCr R\u00FCcken";  // about 290 characters
    // With the options off the window holds only the name and the countdown, which the count of
    // ink bands below relies on.
    StandardTheme();
    rig.Start({SessionRig::Timer(name, 600), SessionRig::Timer("Plank", 60)});
    rig.commands.ShowDisplay(true);
    ASSERT_TRUE(RunEventsUntil([&] { return display->GetPaintCount() > 0; }));
    Settle();
    testing::SaveScreenshot("display-long-name-800x600");

    // A reference to the scene's own layout, which shows the new state after the change to full
    // screen; values needed from before are copied.
    const DisplayLayout& layout = Scene().GetLayout();
    ASSERT_EQ(3u, layout.nameLines.size());
    const int windowedSize = layout.labels[L::kNameLabel].fontSize;
    EXPECT_GE(windowedSize, 16);
    const std::string cut = layout.nameLines.back().text;
    // The ellipsis is one character of three bytes in UTF-8.
    EXPECT_EQ("\u2026", cut.substr(cut.size() - 3)) << cut;
    // As painted: three lines of at least 15 pixels' ink above the status
    // line, each clear of the window's sides; the countdown below.
    const std::vector<testing::Band> bands = testing::InkBands(ScreenImage(), 0, 800, 0, 600);
    // Three lines of the name and the countdown. Lines that touched each other would merge and
    // give fewer bands.
    ASSERT_EQ(4u, bands.size());
    for (int line = 0; line < 3; ++line) {
        const testing::Band& band = bands[static_cast<std::size_t>(line)];
        EXPECT_GE(band.bottom - band.top, 15) << line;
        EXPECT_GT(band.left, 0) << line;
        EXPECT_LT(band.right, 800) << line;
    }
    EXPECT_LT(bands[2].bottom, layout.labels[L::kStatusLabel].y);
    EXPECT_GE(bands[3].top, layout.labels[L::kStatusLabel].y);

    // The whole name reaches a screen reader, uncut.
    const char* told = atk_object_get_name(gtk_widget_get_accessible(display->GetHandle()));
    ASSERT_NE(nullptr, told);
    // The accessible name may hold more than the activity's name, so it is searched for, not
    // compared.
    EXPECT_NE(std::string::npos, std::string(told).find(name));

    display->SetFullscreen(true);
    ASSERT_TRUE(RunEventsUntil([&] { return CoversScreen(); }, 5000));
    Settle();
    testing::SaveScreenshot("display-long-name-fullscreen");
    // Wider lines hold the whole name, at a size no smaller than before.
    ASSERT_LE(layout.nameLines.size(), 3u);
    EXPECT_GE(layout.labels[L::kNameLabel].fontSize, windowedSize);
    const std::string last = layout.nameLines.back().text;
    // "Rücken" has six letters but seven bytes. The last line ending with it shows that nothing
    // was cut.
    EXPECT_EQ("R\u00FCcken", last.substr(last.size() - 7));
    display->SetFullscreen(false);
}

// From the smallest client area the window takes through the compact
// layout, the countdown at the top and the name under it, apart: text drawn
// over text would make one band of ink.
TEST_F(WndDisplayTest, LowDisplaysShowTheCountdownAboveTheNameApart) {
    StandardTheme();
    StartSession();
    MovePointer(-90, -90);  // no pointer event while the size changes
    // From a size below any the window takes up to one of 383 x 143. The window stays the same, so
    // each size is reached from the one before.
    for (const wxSize asked : {wxSize(1, 1), wxSize(168, 60), wxSize(300, 100), wxSize(383, 143)}) {
        display->SetClientSize(asked);
        const wxSize least = display->GetMinSize();
        // The window keeps its minimum in each direction separately: asking for 1 x 1 gives
        // exactly the minimum, and a width above it is kept even where the height is raised.
        const wxSize expected(std::max(asked.x, least.x), std::max(asked.y, least.y));
        ASSERT_TRUE(RunEventsUntil([&] { return display->GetClientSize() == expected; }, 5000));
        Settle();
        const std::string at = std::to_string(expected.x) + "x" + std::to_string(expected.y);
        testing::SaveScreenshot("display-" + at);
        const std::vector<testing::Band> bands =
            testing::InkBands(ScreenImage(), 0, expected.x, 0, expected.y);
        // One band for the countdown and one for the name. Overlapping texts would give one, and a
        // name broken into two lines would give three.
        ASSERT_EQ(2u, bands.size()) << at;
        EXPECT_LT(bands[0].top, 12) << at << ": the countdown is the top line";
        EXPECT_LT(bands[1].bottom, expected.y) << at;
    }
}

// A session as the standard theme shows it, in the window and in full
// screen (the whole 1280 x 1024 screen): the pixels of each.
struct StandardShots {
    wxImage windowed;
    wxImage fullscreen;
};

// Pixels of `a` that differ from `b`; every pixel when their sizes differ.
int Differences(const wxImage& a, const wxImage& b) {
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) {
        // An image that failed to load ends here as well, so a missing fixture file fails the test
        // instead of counting as equal.
        return std::numeric_limits<int>::max();
    }
    int differences = 0;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            differences += a.GetRed(x, y) != b.GetRed(x, y) ||
                           a.GetGreen(x, y) != b.GetGreen(x, y) ||
                           a.GetBlue(x, y) != b.GetBlue(x, y);
        }
    }
    return differences;
}

wxImage Fixture(const std::string& name) {
    // A file that cannot be read gives an invalid image, which Differences reports as the largest
    // int.
    return wxImage(
        wxString::FromUTF8(std::string(QUILLMARK_SOURCE_DIR) + "/tests/fixtures/display/" + name),
        wxBITMAP_TYPE_PNG);
}

// The end time, the place and the progress off, text of one size: the
// display is the standard theme pixel for pixel as it was before it had
// these options (the fixtures were taken of that program, the same session
// on the same screen).
TEST_F(WndDisplayTest, WithItsOptionsOffTheDisplayIsTheStandardThemeAsBefore) {
    StandardTheme();
    StartSession();
    // Part of what the fixtures show: the countdown three seconds in, at 00:09:57. Another number
    // here would need other fixtures.
    rig.Run(3);
    Settle();
    const wxImage windowed = ScreenImage();
    display->SetFullscreen(true);
    ASSERT_TRUE(RunEventsUntil([&] { return CoversScreen(); }, 5000));
    Settle();
    const std::string file = dir.File("full.png");
    // The whole root window is taken, because ScreenImage would cut out only 800 x 600 of it.
    ASSERT_EQ(0, std::system(("import -window root '" + file + "'").c_str()));
    const wxImage fullscreen(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG);
    display->SetFullscreen(false);
    EXPECT_EQ(0, Differences(Fixture("standard-800x600.png"), windowed));
    EXPECT_EQ(0, Differences(Fixture("standard-fullscreen.png"), fullscreen));
}

TEST_F(WndDisplayTest, EndTimePlaceAndProgressFollowTheSessionAndTheMenu) {
    StartSession();  // 10, 1 and 1 minutes from 08:00:00 UTC
    Settle();
    // The scene's own layout, read again after each step below without being fetched anew.
    const DisplayLayout& layout = Scene().GetLayout();
    EXPECT_EQ("Done at 08:12", layout.endTimeLabel.text);
    EXPECT_TRUE(layout.endTimeLabel.visible);
    EXPECT_EQ("1 of 3", layout.placeLabel.text);
    EXPECT_TRUE(layout.placeLabel.visible);
    // Ten pixels high along the bottom edge: 590 + 10 = 600. The fill starts at the full width, as
    // none of the time has run.
    EXPECT_EQ((L::Bar{0, 590, 800, 10, true}), layout.progressTrack);
    EXPECT_EQ(800, layout.progressFill.width);

    // Moves the wall clock and the session together, second by second. The end is the wall time
    // plus the time left, so moving only one of them would shift it.
    auto live = [&](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            rig.wallClock.AdvanceSeconds(1);
            rig.Run(1);
        }
        RunEventsFor(50);
        Settle();
    };
    // It is now 08:02:30 with 450 + 60 + 60 = 570 seconds left, which still ends at 08:12:00. The
    // bar counts the current activity alone: 450 of 600 seconds is three quarters, and three
    // quarters of 800 pixels is 600.
    live(150);
    EXPECT_EQ("Done at 08:12", layout.endTimeLabel.text) << "run to plan, the end stays";
    EXPECT_EQ(600, layout.progressFill.width) << "three quarters left";
    MovePointer(400, 500);
    Settle();
    testing::SaveScreenshot("display-end-time-progress-800x600");

    // As painted: the fill stands out from the activity's colour as a
    // graphic must, and ends where three quarters of the width do.
    const wxImage painted = ScreenImage();
    auto at = [&](int x, int y) {
        return Rgb{painted.GetRed(x, y), painted.GetGreen(x, y), painted.GetBlue(x, y)};
    };
    // The activity's background, read in the corner, where nothing else is drawn.
    EXPECT_EQ((Rgb{20, 60, 120}), at(1, 1));
    EXPECT_GE(contrast::Ratio(at(1, 1), at(10, 595)), contrast::kGraphic);
    // The fill covers x 0 to 599. Its last pixel has the colour of one near its start, and pixel
    // 600 belongs to the track.
    EXPECT_EQ(at(10, 595), at(599, 595));
    EXPECT_NE(at(599, 595), at(600, 595));

    Choose(kMenuPauseSession);
    // The wall clock goes on to 08:04:30 while the session keeps its 570 seconds, so resuming now
    // would end it at 08:14:00.
    live(120);
    // Nothing ticks while paused: the display looks at the clock itself.
    EXPECT_TRUE(RunEventsUntil(
        [&] { return layout.endTimeLabel.text == "Paused \u2014 done at 08:14 if resumed now"; },
        5000))
        << layout.endTimeLabel.text;
    testing::SaveScreenshot("display-end-time-paused-800x600");
    Choose(kMenuUnpauseSession);
    // Skipping Stretch leaves 60 + 60 seconds from 08:04:30. That ends at 08:06:30, shown as
    // 08:06: the seconds are dropped, not rounded.
    Choose(kMenuNextActivity);
    RunEventsFor(50);
    Settle();
    EXPECT_EQ("2 of 3", layout.placeLabel.text);
    // What the time-left label describes to a screen reader: the line shown.
    EXPECT_EQ("Done at 08:06", display->GetTheme().EndTimeLine());
    EXPECT_EQ("Done at 08:06", layout.endTimeLabel.text) << "the rest of Stretch skipped";

    // Each option goes by itself: without the end time the progress bar stays. The place "2 of 3"
    // belongs to the progress option and disappears with it further down.
    Choose(kMenuShowEndTime);
    RunEventsFor(50);
    Settle();
    EXPECT_FALSE(settings.GetDisplayShowEndTime());
    EXPECT_FALSE(layout.endTimeLabel.visible);
    EXPECT_EQ("", display->GetTheme().EndTimeLine());
    EXPECT_TRUE(layout.progressTrack.visible);
    Choose(kMenuShowProgress);
    RunEventsFor(50);
    Settle();
    EXPECT_FALSE(settings.GetDisplayShowProgress());
    EXPECT_FALSE(layout.progressTrack.visible);
    EXPECT_FALSE(layout.placeLabel.visible);

    // The choices are the file's.
    Settings read(dir.File("Settings.xml"), 1280, 1024, "Sans", rig.wallClock);
    EXPECT_FALSE(read.GetDisplayShowEndTime());
    EXPECT_FALSE(read.GetDisplayShowProgress());
}

TEST_F(WndDisplayTest, LargeCountdownAndTextThatGrowsWithTheWindow) {
    StartSession();
    Settle();
    const DisplayLayout& layout = Scene().GetLayout();
    // References into the live layout, so they follow each change; the two plain numbers below
    // keep the sizes of the window before full screen.
    const DisplayLabel& name = layout.labels[L::kNameLabel];
    const DisplayLabel& status = layout.labels[L::kStatusLabel];
    const int nameWindowed = name.fontSize;
    const int statusWindowed = status.fontSize;
    EXPECT_GT(nameWindowed, statusWindowed);

    display->SetFullscreen(true);
    ASSERT_TRUE(RunEventsUntil([&] { return CoversScreen(); }, 5000));
    Settle();
    EXPECT_GT(name.fontSize, nameWindowed) << "it grows with the window";
    EXPECT_GT(status.fontSize, statusWindowed);
    // The first choice turns the scaling off and the second, further down, turns it on again, so
    // the large countdown is tested with text that grows.
    Choose(kMenuScaleText);
    RunEventsFor(50);
    Settle();
    EXPECT_EQ(nameWindowed, name.fontSize) << "one size, as the standard theme has it";
    EXPECT_EQ(statusWindowed, status.fontSize);
    Choose(kMenuScaleText);
    Choose(kMenuLargeCountdown);
    RunEventsFor(50);
    Settle();
    testing::SaveScreenshot("display-large-countdown-fullscreen");
    EXPECT_GT(status.fontSize, name.fontSize) << "the time left is the large text";
    EXPECT_LT(status.y, name.y);
    // The end time stands between the countdown and the name: its lower edge has to be above the
    // name's top.
    EXPECT_LT(layout.endTimeLabel.y + layout.endTimeSize.height, name.y);
    display->SetFullscreen(false);
    ASSERT_TRUE(RunEventsUntil([&] { return !CoversScreen(); }, 5000));
    Settle();
    testing::SaveScreenshot("display-large-countdown-800x600");
    EXPECT_GT(status.fontSize, name.fontSize);

    // Nothing is cut: every line of ink lies within the window's sides.
    const std::vector<testing::Band> bands = testing::InkBands(ScreenImage(), 0, 800, 0, 600);
    EXPECT_GE(bands.size(), 4u);  // place, countdown, end time, name, progress
    for (const testing::Band& band : bands) {
        EXPECT_GE(band.left, 0);
        EXPECT_LE(band.right, 800);
    }
    EXPECT_TRUE(settings.GetDisplayLargeCountdown());
}

class WndDisplayUnsavableTest : public WndDisplayTest {
protected:
    // The folder does not exist, so a write of Settings.xml in it fails.
    WndDisplayUnsavableTest() : WndDisplayTest("/nonexistent/folder") {}
};

TEST_F(WndDisplayUnsavableTest, SettingsThatCannotBeSavedAreReportedAndTheOptionStays) {
    // Moves that each settle are told of once; an option the user toggles,
    // each time.
    for (int move = 0; move < 3; ++move) {
        // Three rounds at x 100, 110 and 120. Saving and flushing in the same round makes each
        // attempt to write happen there, without waiting for events, yet one message is expected
        // in all.
        display->Move(100 + 10 * move, 100);
        display->SaveGeometry();
        display->FlushGeometry();
    }
    EXPECT_EQ(std::vector<std::string>{"Unable to save application settings."}, errors);
    display->SetAlwaysOnTop(true);
    // One message from the moves and one from this toggle. The option stays on in the window
    // although it could not be stored.
    EXPECT_EQ(2u, errors.size());
    EXPECT_TRUE(display->IsAlwaysOnTopOn());
}

// In the shipped catalogs every state of the display's menu reads
// translated, each item with one mnemonic and no two items with the same:
// the keyboard reaches each one.
TEST(DisplayMenuCatalogTest, EveryItemHasOneMnemonicAndNoneComesTwiceInEveryLanguage) {
    // A running session of three activities, with `index` counted from 0. The fields not set here
    // keep their defaults.
    auto session = [](int index, bool paused, bool reminder) {
        DisplaySession s;
        s.running = true;
        s.hasCurrentActivity = true;
        s.currentIndex = index;
        s.activityCount = 3;
        s.paused = paused;
        s.canMarkCompleted = reminder;
        return s;
    };
    // The first activity, a paused one in the middle, a reminder in the middle and the last one:
    // between them they vary what the menu may offer about going back, resuming and marking
    // completed.
    const DisplaySession states[] = {
        session(0, false, false),
        session(1, true, false),
        session(1, false, true),
        session(2, false, false),
    };
    const struct Language {
        const char* language;
        const char* locale;
    } languages[] = {{"de", "de_DE.UTF-8"}, {"fr", "fr_FR.UTF-8"}};
    for (const Language& language : languages) {
        // Both objects live for one round only. The translator, made second, goes first, and then
        // the language is put back before the next one is set.
        const testing::ScopedLanguage scoped(language.language, language.locale);
        const ToolkitTranslator translator({QUILLMARK_BUILD_CATALOGS});
        // Ends the test if the catalog did not load; the checks below would otherwise run on the
        // English labels.
        ASSERT_EQ(language.language, translator.Language());
        for (const DisplaySession& state : states) {
            const std::string name = std::string(language.language) + ", activity " +
                                     std::to_string(state.currentIndex + 1) +
                                     (state.paused ? " paused" : "") +
                                     (state.canMarkCompleted ? " reminder" : "");
            // The mnemonics used so far in this one menu. Each state starts anew, since its items
            // are never shown together with those of another.
            std::set<char> keys;
            for (const MenuEntry& entry : DisplayMenuEntries({}, state)) {
                if (entry.kind == MenuEntry::Kind::Separator) {
                    continue;
                }
                // The mark stands before the mnemonic letter. A second one is refused, so a
                // literal ampersand written as "&&" would fail too.
                const std::size_t mark = entry.label.find('&');
                ASSERT_NE(std::string::npos, mark) << name << ": " << entry.label;
                EXPECT_EQ(std::string::npos, entry.label.find('&', mark + 1))
                    << name << ": " << entry.label;
                ASSERT_LT(mark + 1, entry.label.size()) << name << ": " << entry.label;
                // Case does not count for a mnemonic: "F&ullscreen" and "&Undo" would both claim
                // "u". The cast to unsigned char is needed because tolower is undefined for
                // negative values, which bytes of accented letters can be.
                const char key = static_cast<char>(
                    std::tolower(static_cast<unsigned char>(entry.label[mark + 1])));
                // The insertion reports false when the letter is already in the set, which means
                // that two items share a key.
                EXPECT_TRUE(keys.insert(key).second)
                    << name << ": '" << key << "' twice, again in " << entry.label;
            }
        }
        // Translated, not the English that would pass as well.
        EXPECT_NE("F&ullscreen", DisplayMenuEntries({}, {}).front().label);
    }
}

// Under the end's warning the countdown is painted in its amber, the deep
// one on a light activity, at the window's size and full screen alike.
TEST_F(WndDisplayTest, TheCountdownIsPaintedAmberUnderTheEndsWarning) {
    // Set before the start, so that it applies to the first timer.
    rig.session.SetEndWarning(10);
    // Dark text on a light background, which calls for the deep amber.
    rig.Start({SessionRig::Timer("Stretching", 12, {30, 30, 30, 255}, {245, 245, 240, 255}),
               SessionRig::Timer("Rest", 60)});
    rig.commands.ShowDisplay(true);
    ASSERT_TRUE(RunEventsUntil([&] { return display->GetPaintCount() > 0; }));
    // 12 - 2 = 10 seconds left, just where a warning of 10 seconds has begun.
    rig.Run(2);
    ASSERT_TRUE(rig.session.IsEndWarned());
    Settle();
    const ActivityColour amber = Scene().GetLayout().labels[L::kStatusLabel].colour;
    EXPECT_EQ((ActivityColour{122, 62, 0, 255}), amber);
    // Pixels of the amber itself, the countdown's glyphs, inside its line.
    const auto amberPixels = [&] {
        // Takes the whole root window, so the same count serves the window and full screen, where
        // the 800 x 600 cut-out would not fit.
        const std::string file = dir.File("root.png");
        EXPECT_EQ(0, std::system(("import -window root '" + file + "'").c_str()));
        const wxImage screen(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG);
        // Looked up at each call, because the line moves when the size changes.
        const DisplayLabel& status = Scene().GetLayout().labels[L::kStatusLabel];
        const wxPoint origin = display->GetScreenPosition();
        int count = 0;
        // Searches 80 pixels down from the line's top. The bounds are clipped to the picture
        // because a full-screen window can reach past the screen by a pixel, and pixels outside an
        // image must not be read.
        const int bottom = std::min(origin.y + status.y + 80, screen.GetHeight());
        const int right = std::min(origin.x + display->GetSize().x, screen.GetWidth());
        for (int y = origin.y + status.y; y < bottom; ++y) {
            for (int x = std::max(origin.x, 0); x < right; ++x) {
                // Only exact matches count. The blended edges of the glyphs differ from the amber,
                // so the expected number is kept low, at more than 20.
                count += screen.GetRed(x, y) == amber.red && screen.GetGreen(x, y) == amber.green &&
                         screen.GetBlue(x, y) == amber.blue;
            }
        }
        return count;
    };
    testing::SaveScreenshot("display-warned-800x600");
    EXPECT_GT(amberPixels(), 20);

    display->SetFullscreen(true);
    ASSERT_TRUE(RunEventsUntil([&] { return CoversScreen(); }, 5000));
    Settle();
    testing::SaveScreenshot("display-warned-fullscreen");
    EXPECT_GT(amberPixels(), 20);
    display->SetFullscreen(false);
}

}  // namespace
}  // namespace quillmark
