/*
 * Drives a DisplayScene with a real session, a clock the tests move and a fake text measurer, and
 * checks its display list, labels, buttons and repaint areas. Session changes reach the scene as
 * status updates through the rig's onStatus, and clicks run session commands that come back the
 * same way. Fades, colours and button places move on in the layout pass, so a test paints after a
 * command or a wait before it looks at them. The last tests cover the progress bar's geometry, the
 * text sizes and the areas one second repaints.
 */
#include "display/DisplayScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "display/Contrast.h"
#include "display/DisplayAccessibleState.h"
#include "display/DisplayColours.h"
#include "display/DisplayMenuEntries.h"
#include "display/DisplaySession.h"
#include "tests/FakeTextMeasurer.h"
#include "tests/SessionRig.h"
#include "util/TimeZone.h"

namespace quillmark {
namespace {

using testing::FakeTextMeasurer;
using testing::SessionRig;
using L = DisplayLayout;

const ActivityColour kText{250, 250, 250, 255};

// Clocks that show UTC.
class UtcZone : public TimeZone {
public:
    std::int64_t OffsetSeconds(std::int64_t) const override { return 0; }
};
const ActivityColour kBackground{20, 60, 120, 255};

// A scene wired to a real session the way the display window wires it, laid
// out at 800 x 600 (buttons 64 pixels: pause at (328, 400), restart at 408).
class DisplaySceneTest : public ::testing::Test {
protected:
    // The scene takes references into the rig, so the rig must stay declared before it: members
    // are built in that order and destroyed in reverse.
    DisplaySceneTest() : scene(rig.session, rig.commands, rig.clock, "Sans") {
        rig.onStatus = [this](const std::string& name, const std::string& status, bool mark) {
            // Updates that ask for nothing are not counted, and lastRepaint keeps the last real
            // request, so a tick that changes no text does not hide the one before it.
            const Repaint repaint = scene.UpdateStatus(name, status, mark);
            if (repaint.kind != Repaint::Kind::Nothing) {
                lastRepaint = repaint;
                ++statusRepaints;
            }
        };
    }

    void Start(std::vector<std::shared_ptr<Activity>> activities = {}) {
        if (activities.empty()) {
            activities = {SessionRig::Timer("Stretch", 600), SessionRig::Timer("Plank", 60),
                          SessionRig::Timer("Rest", 60)};
        }
        rig.Start(activities);
        // Painting at once gives the layout its size and starts the first background fade, so the
        // waits in the tests count from here.
        Paint();
    }
    // Runs the layout pass, which also steps the fades. Two paints with no wait between them show
    // the same moment.
    void Paint(int width = 800, int height = 600) { scene.Layout(measurer, width, height); }
    // Moves the clock without a tick of the session, so fades can run out while no status update
    // is sent.
    void Wait(int ms) { rig.clock.Advance(ms); }
    // BuildDisplayList puts the rectangle behind the whole window first. This is its colour at the
    // last paint, not at this moment.
    ActivityColour Background() const { return scene.GetRenderItems().front().colour; }
    const DisplayLabel& Label(int i) const { return scene.GetLayout().labels[i]; }
    const DisplayButton& Button(int i) const { return scene.GetLayout().buttons[i]; }
    // Moves the pointer to (x, y), presses and releases there.
    void Click(int x, int y) {
        // It takes both the press and the release to complete a click. Controls still hidden
        // cannot be hit, so a test first moves the pointer into their zone and paints.
        scene.HandleMouse({x, y, false}, true);
        scene.HandleMouse({x, y, true}, true);
        scene.HandleMouse({x, y, false}, true);
    }

    SessionRig rig;
    DisplayScene scene;
    FakeTextMeasurer measurer;
    int statusRepaints = 0;
    Repaint lastRepaint;  // the last that asked for something
};

TEST_F(DisplaySceneTest, FirstSessionFadesInFromRed) {
    Start();
    EXPECT_EQ((ActivityColour{255, 0, 0, 255}), Background());
    Wait(400);
    Paint();
    // Halfway through the 800 ms from {255, 0, 0} to {20, 60, 120}: red is 255 - 235 / 2 = 137.5,
    // cut to 137, green 30 and blue 60.
    EXPECT_EQ((ActivityColour{137, 30, 60, 255}), Background());
    EXPECT_TRUE(scene.IsFading());
    Wait(400);
    Paint();
    EXPECT_EQ(kBackground, Background());
    EXPECT_FALSE(scene.IsFading());
    EXPECT_EQ(kText, Label(L::kNameLabel).colour);
}

TEST_F(DisplaySceneTest, PauseFadesToIdleInAFifthOfASecondAndResumeBackInEightTenths) {
    Start();
    Wait(800);
    Paint();
    // The name changes at once, in the status update the command sends. The background starts to
    // fade at the next paint, so the 199 ms count from there.
    rig.commands.TogglePause();
    EXPECT_EQ("Stretch (Paused)", Label(L::kNameLabel).text);
    Paint();
    Wait(199);
    Paint();
    // One millisecond short of kPauseFadeMs the target is not reached. StepColours picks the
    // length by whether the session is paused at the paint that starts the fade, so the way back
    // takes the 800 ms of kActivityFadeMs.
    EXPECT_NE(DisplayColours::kIdleBackground, Background());
    Wait(1);
    Paint();
    EXPECT_EQ(DisplayColours::kIdleBackground, Background());
    EXPECT_EQ(DisplayColours::kIdleForeground, Label(L::kNameLabel).colour);

    rig.commands.TogglePause();
    EXPECT_EQ("Stretch", Label(L::kNameLabel).text);
    Paint();
    Wait(799);
    Paint();
    EXPECT_NE(kBackground, Background());
    Wait(1);
    Paint();
    EXPECT_EQ(kBackground, Background());
}

TEST_F(DisplaySceneTest, ControlsRiseOutOfTheBackgroundAndTheHoveredButtonIsHighlighted) {
    Start();
    Wait(800);
    Paint();
    EXPECT_FALSE(Button(L::kPause).visible);

    // Entering the zone starts a controls fade from the background's colour to the text's. The
    // paint after it places the buttons, and with no time gone they still have the background's
    // colour.
    EXPECT_TRUE(scene.HandleMouse({10, 590, false}, true));  // into the bottom half
    Paint();
    EXPECT_TRUE(Button(L::kPause).visible);
    EXPECT_EQ(kBackground, Button(L::kPause).colour);
    EXPECT_EQ(kBackground, Label(L::kPauseCaption).colour);
    Wait(400);
    Paint();
    EXPECT_EQ(kText, Button(L::kPause).colour);
    EXPECT_EQ(kText, Label(L::kPauseCaption).colour);

    EXPECT_TRUE(scene.HandleMouse({330, 410, false}, true));  // over the pause button
    Paint();
    // The highlight replaces the faded colour in one step, for the button and its caption alike;
    // the neighbour keeps the plain one.
    EXPECT_EQ(DisplayColours::kHighlight, Button(L::kPause).colour);
    EXPECT_EQ(DisplayColours::kHighlight, Label(L::kPauseCaption).colour);
    EXPECT_EQ(kText, Button(L::kRestart).colour);

    EXPECT_TRUE(scene.HandleMouse({400, 100, false}, true));  // top middle hides them
    Paint();
    EXPECT_FALSE(Button(L::kPause).visible);
}

TEST_F(DisplaySceneTest, ButtonsRunTheirCommands) {
    // Each x is chosen to land inside its button: 210 is 2 pixels into previous at 208, 330 as far
    // into pause at 328. Previous starts from index 1, as it is disabled on the first activity.
    struct Case {
        const char* name;
        int startIndex;
        int x;
        std::string call;
        int indexAfter;
    } cases[] = {
        {"previous", 1, 210, "PreviousActivity", 0},
        {"pause", 0, 330, "TogglePause", 0},
        {"restart", 0, 410, "RestartActivity", 0},
        {"next", 0, 530, "NextActivity", 1},
    };
    for (const Case& c : cases) {
        // A rig and scene for this case alone, hiding the fixture's of the same names, so no
        // recorded call, shown control or fade carries over.
        SessionRig rig;
        DisplayScene scene(rig.session, rig.commands, rig.clock, "Sans");
        rig.onStatus = [&](const std::string& n, const std::string& s, bool m) {
            scene.UpdateStatus(n, s, m);
        };
        rig.Start({SessionRig::Timer("A", 60), SessionRig::Timer("B", 60)});
        rig.session.MoveToActivity(c.startIndex);
        scene.Layout(measurer, 800, 600);
        // The first update raises the controls, the layout after it gives them their places, and
        // then the press and release can hit one.
        scene.HandleMouse({c.x, 410, false}, true);
        scene.Layout(measurer, 800, 600);
        scene.HandleMouse({c.x, 410, true}, true);
        scene.HandleMouse({c.x, 410, false}, true);
        EXPECT_EQ(std::vector<std::string>{c.call}, rig.commands.Take()) << c.name;
        EXPECT_EQ(c.indexAfter, rig.session.GetCurrentIndex()) << c.name;
    }
}

TEST_F(DisplaySceneTest, ClickRestartsTheBackgroundFadeEvenWithTheSameColour) {
    Start();
    Wait(800);
    Paint();
    scene.HandleMouse({410, 410, false}, true);
    Paint();
    // Far longer than the fade, so a start time equal to the present comes from the click. The
    // target already equals the current colour; it is activityChanged_, set when a button runs its
    // command, that makes StepColours start again.
    Wait(5000);
    Click(410, 410);  // restart: same activity, same colour
    EXPECT_EQ(std::vector<std::string>{"RestartActivity"}, rig.commands.Take());
    Paint();
    EXPECT_EQ(static_cast<std::uint32_t>(rig.clock.now), scene.GetBackgroundFade().startMs);
    EXPECT_TRUE(scene.IsFading());
}

TEST_F(DisplaySceneTest, PreviousButtonOnTheFirstActivityNeitherHighlightsNorReacts) {
    Start();
    scene.HandleMouse({210, 410, false}, true);
    Paint();
    EXPECT_TRUE(Button(L::kPrevious).visible);
    // The button is shown but disabled on index 0, so neither the hover nor the click may take
    // hold.
    Click(210, 410);
    Paint();
    EXPECT_FALSE(Button(L::kPrevious).hovered);
    EXPECT_NE(DisplayColours::kHighlight, Button(L::kPrevious).colour);
    EXPECT_TRUE(rig.commands.calls.empty());
}

// Whether the menu offers the command `id` (an item, enabled).
bool MenuOffers(const std::vector<MenuEntry>& entries, int id) {
    for (const MenuEntry& entry : entries) {
        if ((entry.id == id && entry.enabled) || MenuOffers(entry.items, id)) {
            return true;
        }
    }
    return false;
}

TEST(DisplaySceneButtonsTest, OfferWhatTheMenuOffersAndGreyPreviousInItsPlace) {
    using Activities = std::vector<std::shared_ptr<Activity>>;
    const Activities three = {SessionRig::Timer("Stretch", 600), SessionRig::Timer("Plank", 60),
                              SessionRig::Timer("Rest", 60)};
    const struct {
        const char* name;
        Activities activities;
        int index;
        bool paused;
    } cases[] = {
        {"first of three", three, 0, false},
        {"a one-timer Quick Timer", {SessionRig::Timer("Quick Timer", 1800)}, 0, false},
        {"middle", three, 1, false},
        {"middle, paused", three, 1, true},
        {"last", three, 2, false},
        {"reminder first",
         {SessionRig::Reminder("Water"), SessionRig::Timer("Plank", 60)},
         0,
         false},
        {"reminder last",
         {SessionRig::Timer("Plank", 60), SessionRig::Reminder("Water")},
         1,
         false},
    };
    for (const auto& c : cases) {
        SessionRig rig;
        FakeTextMeasurer measurer;
        DisplayScene scene(rig.session, rig.commands, rig.clock, "Sans");
        // No onStatus is set, so the scene learns of the session from its layout pass and pointer
        // updates alone.
        rig.Start(c.activities);
        rig.session.MoveToActivity(c.index);
        if (c.paused) {
            rig.commands.TogglePause();
        }
        rig.clock.Advance(1000);
        scene.Layout(measurer, 800, 600);
        scene.HandleMouse({10, 590, false}, true);  // the controls rise
        // Longer than the 800 ms background and 400 ms controls fades, so the tints compared below
        // have settled.
        rig.clock.Advance(1000);
        scene.Layout(measurer, 800, 600);

        const auto menu = DisplayMenuEntries({}, DisplaySession::From(rig.session));
        const DisplayLayout& layout = scene.GetLayout();
        // Next has to be enabled in each of the cases and the pointer is far from it, so its
        // colour is the plain one the other buttons are held against.
        const ActivityColour shown = layout.buttons[L::kNext].colour;
        for (int i = 0; i < L::kButtonCount; ++i) {
            const int command = DisplayAccessibleState::ButtonCommand(i);
            if (command == 0) {
                continue;
            }
            const DisplayButton& button = layout.buttons[i];
            const std::string at = std::string(c.name) + ", button " + std::to_string(i);
            EXPECT_EQ(MenuOffers(menu, command), button.visible && button.enabled) << at;
            // Only previous stays in the row when it cannot run, greyed with
            // its caption.
            EXPECT_TRUE(button.enabled || (i == L::kPrevious && button.visible)) << at;
            if (button.visible) {
                // The same mix as in StepColours: the controls' colour dimmed against the
                // background's. A caption sits at its button's index counted from kPreviousCaption
                // and must take the same colour.
                const ActivityColour tint =
                    button.enabled ? shown : Dimmed(shown, scene.GetBackgroundFade().current);
                EXPECT_EQ(tint, button.colour) << at;
                EXPECT_EQ(tint, layout.labels[L::kPreviousCaption + i].colour) << at;
            }
        }
        EXPECT_EQ(208, layout.buttons[L::kPrevious].x) << c.name << ": the row keeps its place";
    }
}

TEST_F(DisplaySceneTest, SettingsButtonOpensTheMenu) {
    int menus = 0;
    scene.SetShowMenu([&] { ++menus; });
    Start();
    scene.HandleMouse({740, 20, false}, true);  // right quarter
    Paint();
    Click(740, 20);
    EXPECT_EQ(1, menus);
}

TEST_F(DisplaySceneTest, RepaintsOnlyForVisibleChanges) {
    Start();
    // The activity's fade has to end first: while one runs, UpdateStatus asks for the whole window
    // even for a countdown that merely moves on.
    Wait(800);
    Paint();
    statusRepaints = 0;
    rig.Run(1);  // two ticks, one second: the text changes once
    EXPECT_EQ(1, statusRepaints);
    EXPECT_EQ("00:09:59", Label(L::kStatusLabel).text);
    // Only the countdown moved: its line at (344, 510), 112 x 42, widened
    // by half its height on each side and 2 pixels above and below.
    EXPECT_EQ(Repaint::Kind::Area, lastRepaint.kind);
    // Half of the 42 is 21, so x is 344 - 21 = 323 and the width 112 + 2 * 21 = 154; y is 510 - 2
    // = 508 and the height 42 + 2 * 2 = 46.
    EXPECT_EQ(323, lastRepaint.x);
    EXPECT_EQ(508, lastRepaint.y);
    EXPECT_EQ(154, lastRepaint.width);
    EXPECT_EQ(46, lastRepaint.height);
    rig.commands.TogglePause();  // the name changes too
    EXPECT_EQ(Repaint::Kind::Everything, lastRepaint.kind);
    rig.commands.TogglePause();
    Wait(800);
    Paint();

    EXPECT_TRUE(scene.HandleMouse({10, 590, false}, true));  // controls appear
    Paint();
    // HandleMouse also returns true while a fade runs, so the controls' 400 ms have to pass before
    // a still pointer can report nothing.
    Wait(400);
    Paint();
    EXPECT_FALSE(scene.HandleMouse({10, 590, false}, true)) << "still pointer";
    EXPECT_FALSE(scene.HandleMouse({20, 580, false}, true)) << "moving within the zone";
    EXPECT_TRUE(scene.HandleMouse({330, 410, false}, true)) << "onto a button";
    EXPECT_FALSE(scene.HandleMouse({331, 411, false}, true)) << "on the same button";
    EXPECT_TRUE(scene.HandleMouse({20, 580, false}, true)) << "off the button";
}

// Overtime shows inverted: the text in the background's colour on a band of
// the text's, within the area a moving countdown repaints.
TEST_F(DisplaySceneTest, OvertimeShowsTheCountUpInvertedWithinTheCountdownsArea) {
    Start({SessionRig::Timer("Stretch", 2, kText, kBackground), SessionRig::Timer("Rest", 60)});
    rig.commands.SetCountOvertime(true);
    Wait(800);
    // The two seconds are used up, and with overtime counted the session stays on Stretch and
    // counts up from +00:00 instead of moving on to Rest.
    rig.Run(2);
    Paint();
    const auto texts = [this](ActivityColour colour) {
        int count = 0;
        for (const RenderItem& item : scene.GetRenderItems()) {
            count += item.kind == RenderItem::Kind::Text && item.colour == colour ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ("+00:00", Label(L::kStatusLabel).text);
    // Both point into the scene's own list, which the next Paint clears and refills: they must not
    // be used after it.
    const RenderItem* band = nullptr;
    const RenderItem* status = nullptr;
    for (const RenderItem& item : scene.GetRenderItems()) {
        if (item.kind == RenderItem::Kind::Rectangle && item.colour == kText) {
            band = &item;
        }
        if (item.kind == RenderItem::Kind::Text && item.text == "+00:00") {
            status = &item;
        }
    }
    ASSERT_NE(nullptr, band);
    ASSERT_NE(nullptr, status);
    EXPECT_EQ(kBackground, status->colour);
    EXPECT_EQ(1, texts(kText)) << "the name keeps its colour";
    EXPECT_LT(band->x, status->x);
    EXPECT_LE(band->y, status->y);

    statusRepaints = 0;
    // The text keeps its six characters, so UpdateStatus asks for the countdown's line alone.
    rig.Run(1);
    Paint();
    ASSERT_EQ(1, statusRepaints);
    ASSERT_EQ(Repaint::Kind::Area, lastRepaint.kind) << "+00:00 to +00:01 only moves on";
    for (const RenderItem& item : scene.GetRenderItems()) {
        if (item.kind == RenderItem::Kind::Rectangle && item.colour == kText) {
            EXPECT_GE(item.x, lastRepaint.x);
            EXPECT_GE(item.y, lastRepaint.y);
            EXPECT_LE(item.x + item.width, lastRepaint.x + lastRepaint.width);
            EXPECT_LE(item.y + item.height, lastRepaint.y + lastRepaint.height);
        }
    }

    // A minute more: the countdown is plain again.
    rig.commands.AddMinute();
    Paint();
    EXPECT_EQ("00:01:00", Label(L::kStatusLabel).text);
    EXPECT_EQ(2, texts(kText));
}

TEST_F(DisplaySceneTest, ReminderInTheSmallLayoutShowsNoStatusLine) {
    Start({SessionRig::Timer("Stretch", 60), SessionRig::Reminder("Water the plants")});
    rig.commands.NextActivity();
    Paint(383, 600);  // the first small paint switches the layout
    rig.session.Tick();
    Paint(383, 600);
    for (const RenderItem& item : scene.GetRenderItems()) {
        EXPECT_NE("Mark \"Complete\" or Continue...", item.text);
    }
    // SetStatus stores the prompt in either layout and hides it in the small one alone, so at this
    // size the line shows again.
    Paint(800, 600);
    rig.session.Tick();
    EXPECT_EQ("Mark \"Complete\" or Continue...", Label(L::kStatusLabel).text);
    EXPECT_TRUE(Label(L::kStatusLabel).visible);
}

TEST_F(DisplaySceneTest, SmallLayoutPutsTheStatusLineAtTheTopInTenPoints) {
    Start();
    // Layout fits the fonts before it applies the size thresholds, so a size that switches the
    // layout has its fonts right from the second paint on.
    Paint(383, 600);
    Paint(383, 600);
    EXPECT_EQ(4, Label(L::kStatusLabel).y);
    EXPECT_EQ(10, Label(L::kStatusLabel).fontSize);
    // From 384 wide and 512 high the layout is no longer small. One pixel less of width was enough
    // at 383 x 600, for all its height.
    Paint(384, 512);
    Paint(384, 512);
    EXPECT_EQ(28, Label(L::kStatusLabel).fontSize);
    EXPECT_EQ(64, Button(L::kNext).width);
}

TEST_F(DisplaySceneTest, LowWindowNeverShowsButtons) {
    Start();
    Paint(800, 143);
    // The pointer update may return true for a fade still running, so what counts is that the
    // button is not visible once it has run.
    EXPECT_FALSE(scene.HandleMouse({10, 140, false}, true) && Button(L::kPause).visible);
    Paint(800, 143);
    EXPECT_FALSE(Button(L::kPause).visible);
    EXPECT_TRUE(scene.GetLayout().compactLayout);
    EXPECT_EQ(4, Label(L::kStatusLabel).y);
}

// The rectangle an item covers: texts as the fake measurer makes them,
// pictures as their items say.
struct Box {
    // Right and bottom lie one past the last pixel covered, so two boxes that share an edge do not
    // overlap.
    int left, top, right, bottom;
};
Box Covered(FakeTextMeasurer& measurer, const RenderItem& item) {
    if (item.kind == RenderItem::Kind::Text) {
        const TextSize size = measurer.Measure(item.fontSize, item.fontFace, item.text);
        return {item.x, item.y, item.x + size.width, item.y + size.height};
    }
    return {item.x, item.y, item.x + item.width, item.y + item.height};
}

// From the smallest window the toolkit allows (a frame of 168 x 48 leaves a
// client area of 166 x 40) up through the compact and small layouts: every
// text and picture drawn is inside the window and clear of every other. A
// name that cannot fit beside the countdown is left out; the countdown stays.
TEST_F(DisplaySceneTest, NothingDrawnOverlapsOrLeavesTheWindowAtAnySize) {
    const std::string longName = [] {
        std::string name;
        while (name.size() < 280) name += "Stretch and breathe ";
        return name;
    }();
    const struct Size {
        int width, height;
    } sizes[] = {{166, 40},  {168, 48},  {166, 60},    {200, 48},   {300, 80},
                 {383, 100}, {800, 143}, {168, 144},   {383, 300},  {383, 511},
                 {384, 512}, {800, 600}, {1920, 1080}, {500, 1080}, {3840, 2160}};
    // The standard theme; with the end time, the place, the progress and
    // text that grows; the same with the countdown as the large text.
    DisplayLayout::Options standard;
    DisplayLayout::Options grown{true, true, true, false};
    DisplayLayout::Options large{true, true, true, true};
    const UtcZone zone;
    // Three option sets, two names, timer or reminder, three pointers and fifteen sizes make 540
    // scenes.
    for (const DisplayLayout::Options& options : {standard, grown, large})
        for (const std::string& name : {std::string("Stretch"), longName}) {
            for (const bool reminder : {false, true}) {
                // No pointer event since the size changed, a pointer at the top, at the bottom.
                for (const int pointer : {0, 1, 2}) {
                    const bool pointerBelow = pointer == 2;
                    for (const Size& size : sizes) {
                        // The layout keeps its small and compact flags and the shown controls from
                        // one pass to the next, so a scene used again would bring the last size's
                        // state along.
                        SessionRig fresh;
                        DisplayScene scene(fresh.session, fresh.commands, fresh.clock, "Sans");
                        scene.SetOptions(options);
                        scene.SetEndTimeClock(fresh.wallClock, zone, ClockForm::TwentyFourHour);
                        fresh.onStatus = [&](const std::string& n, const std::string& status,
                                             bool mark) { scene.UpdateStatus(n, status, mark); };
                        fresh.Start(
                            {SessionRig::Timer("Warm up", 60),
                             reminder ? SessionRig::Reminder(name) : SessionRig::Timer(name, 600),
                             SessionRig::Timer("Rest", 60)});
                        fresh.commands.NextActivity();
                        // As the window does on a new size: lay out, follow the pointer (when
                        // it is over the window), paint.
                        scene.Layout(measurer, size.width, size.height);
                        if (pointer > 0) {
                            scene.HandleMouse(
                                {size.width / 2, pointerBelow ? size.height - 2 : 1, false}, true);
                        }
                        // Sends the status again, now that this size's flags are set: whether a
                        // reminder's line shows depends on the small layout. The clock stands
                        // still, so the timer keeps 00:10:00.
                        fresh.session.Tick();
                        scene.Layout(measurer, size.width, size.height);
                        const std::vector<RenderItem>& items =
                            scene.Layout(measurer, size.width, size.height);
                        const std::string at =
                            std::to_string(size.width) + "x" + std::to_string(size.height) +
                            (reminder ? " reminder" : "") + (pointer == 0 ? " unpointed" : "") +
                            (pointerBelow ? " controls" : "") + " " + name.substr(0, 12) +
                            (options.showProgress ? " options" : "") +
                            (options.largeCountdown ? " large" : "");
                        std::vector<Box> boxes;
                        // A reminder has no countdown to look for, so it counts as shown from the
                        // start.
                        bool countdownShown = reminder;
                        for (std::size_t i = 1; i < items.size(); ++i) {  // after the background
                            const Box box = Covered(measurer, items[i]);
                            EXPECT_GE(box.left, 0) << at << ": " << items[i].text;
                            EXPECT_GE(box.top, 0) << at << ": " << items[i].text;
                            EXPECT_LE(box.right, size.width) << at << ": " << items[i].text;
                            EXPECT_LE(box.bottom, size.height) << at << ": " << items[i].text;
                            for (std::size_t j = 0; j < boxes.size(); ++j) {
                                const Box& other = boxes[j];
                                // The background got no box, so boxes[j] belongs to items[j + 1].
                                if (items[i].kind == RenderItem::Kind::Rectangle &&
                                    items[j + 1].kind == RenderItem::Kind::Rectangle) {
                                    continue;  // the progress's fill lies on its track
                                }
                                // Apart when one ends before the other begins, across or down;
                                // touching edges pass.
                                const bool apart =
                                    box.right <= other.left || other.right <= box.left ||
                                    box.bottom <= other.top || other.bottom <= box.top;
                                EXPECT_TRUE(apart) << at << ": \"" << items[i].text << "\" over \""
                                                   << items[j + 1].text << "\"";
                            }
                            boxes.push_back(box);
                            countdownShown = countdownShown || items[i].text == "00:10:00";
                        }
                        EXPECT_TRUE(countdownShown) << at;
                    }
                }
            }
        }
}

TEST_F(DisplaySceneTest, TheNameLeavesOnlyWhenItCannotFitBesideTheCountdown) {
    Start();
    // One scene goes through the sizes in this order, so after 166 x 40 has dropped the name, 168
    // x 48 also shows that it comes back.
    const struct Case {
        int width, height;
        bool nameShown;
    } cases[] = {{166, 40, false}, {168, 48, true}, {800, 143, true}, {800, 600, true}};
    for (const Case& c : cases) {
        Paint(c.width, c.height);
        Paint(c.width, c.height);
        bool shown = false;
        for (const RenderItem& item : scene.GetRenderItems()) {
            shown = shown || item.text == "Stretch";
        }
        EXPECT_EQ(c.nameShown, shown) << c.width << "x" << c.height;
        EXPECT_EQ(c.nameShown, Label(L::kNameLabel).visible) << c.width << "x" << c.height;
        EXPECT_EQ("Stretch", Label(L::kNameLabel).text) << "the label keeps the name";
    }
}

TEST_F(DisplaySceneTest, StatusUpdateWhileChangingActivityDropsHoverAndPress) {
    Start();
    scene.HandleMouse({530, 410, false}, true);
    Paint();
    scene.HandleMouse({530, 410, false}, true);
    EXPECT_TRUE(Button(L::kNext).hovered);
    // The move sends a status update while the session is changing activity, and UpdateStatus then
    // treats the pointer as having left. No paint comes between, and next would still be enabled
    // at index 1 of 3, so the hover is lost to the update itself.
    rig.session.MoveToActivity(1);
    EXPECT_FALSE(Button(L::kNext).hovered);
    EXPECT_EQ("Plank", Label(L::kNameLabel).text);
}

// At the end's warning the countdown alone turns amber, read on the
// activity's colour, and it is repainted for it; the next activity, and a
// pause, show it as before.
TEST_F(DisplaySceneTest, TheCountdownTurnsAmberAtTheEndsWarningAndBackAfter) {
    const auto readable = [](ActivityColour ink, ActivityColour ground) {
        // contrast::kText is the least ratio for readable text; the plain kText of this file is a
        // colour.
        return contrast::Ratio({ink.red, ink.green, ink.blue},
                               {ground.red, ground.green, ground.blue}) >= contrast::kText;
    };
    const struct {
        const char* name;
        ActivityColour background;
    } grounds[] = {{"dark blue", kBackground}, {"white", {255, 255, 255, 255}},
                   {"yellow", {250, 220, 40, 255}}, {"black", {0, 0, 0, 255}},
                   // Neither amber reads on it as it is: a paler one does.
                   {"mid green", {20, 110, 60, 255}}};
    for (const auto& ground : grounds) {
        SCOPED_TRACE(ground.name);
        // Ten seconds before the end: of the 30, the 19 run first leave 11 and no warning, and the
        // next one leaves 10 and sets it off.
        rig.session.SetEndWarning(10);
        Start({SessionRig::Timer("Plank", 30, kText, ground.background),
               SessionRig::Timer("Rest", 30, kText, ground.background)});
        rig.Run(19);
        Paint();
        EXPECT_EQ(kText, Label(L::kStatusLabel).colour);
        statusRepaints = 0;
        rig.Run(1);
        // The label's colour is set in the layout pass, so it has to be painted before it is read.
        Paint();
        EXPECT_EQ(1, statusRepaints);
        const ActivityColour warned = Label(L::kStatusLabel).colour;
        EXPECT_NE(kText, warned);
        EXPECT_TRUE(readable(warned, ground.background)) << int(warned.red) << "," << int(warned.green);
        EXPECT_GT(int(warned.red) - int(warned.blue), 64) << "an amber, not white or black";
        EXPECT_EQ(kText, Label(L::kNameLabel).colour) << "only the countdown changes";

        rig.commands.TogglePause();
        Paint();
        EXPECT_EQ(DisplayColours::kIdleForeground, Label(L::kStatusLabel).colour);
        rig.commands.TogglePause();
        // The 10 seconds left are used up, and Rest begins with 30, outside the warning again.
        rig.Run(10);  // into the next activity
        Paint();
        EXPECT_EQ("Rest", Label(L::kNameLabel).text);
        EXPECT_EQ(kText, Label(L::kStatusLabel).colour);
        rig.commands.StopSession();
    }
}

}  // namespace
}  // namespace quillmark

namespace quillmark {
namespace {

TEST(DisplayLayoutProgressTest, TheTrackAlongTheBottomAndTheTimeLeftFromWhereReadingStarts) {
    // The thickness is a sixtieth of the height within limits: 600 gives 10 and 1080 gives 18,
    // while 2160 would give 36 and is held at 24, and 48 would give less than one and gets 4. The
    // track's y is the height less that, such as 600 - 10 = 590.
    const struct Case {
        int width, height;
        int secondsLeft, plannedSeconds;
        bool rightToLeft;
        L::Bar track;
        // The width is the track's times the share left, cut to whole pixels: 800 * 450 / 600 =
        // 600, while 1920 * 1 / 3600 is below one and gives 0. From right to left the fill ends at
        // the right edge, so x is 800 - 600 = 200. A plan of 0 seconds gives no fill, and more
        // time than planned fills the track and no more.
        int fillX, fillWidth;
    } cases[] = {
        {800, 600, 600, 600, false, {0, 590, 800, 10, true}, 0, 800},
        {800, 600, 450, 600, false, {0, 590, 800, 10, true}, 0, 600},
        {800, 600, 450, 600, true, {0, 590, 800, 10, true}, 200, 600},
        {1920, 1080, 1, 3600, false, {0, 1062, 1920, 18, true}, 0, 0},
        {1920, 1080, 1800, 3600, true, {0, 1062, 1920, 18, true}, 960, 960},
        {3840, 2160, 60, 60, false, {0, 2136, 3840, 24, true}, 0, 3840},  // at most 24 thick
        {168, 48, 30, 60, false, {0, 44, 168, 4, true}, 0, 84},           // compact: 4 thick
        {800, 600, 0, 0, false, {0, 590, 800, 10, true}, 0, 0},           // no length
        {800, 600, 900, 600, false, {0, 590, 800, 10, true}, 0, 800},     // given more time
    };
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height) + " " +
                               std::to_string(c.secondsLeft) + "/" +
                               std::to_string(c.plannedSeconds) + (c.rightToLeft ? " rtl" : "");
        const L::Bar track = L::ProgressTrack(c.width, c.height);
        EXPECT_EQ(c.track, track) << at;
        const L::Bar fill = L::ProgressFill(track, c.secondsLeft, c.plannedSeconds, c.rightToLeft);
        EXPECT_EQ(c.fillX, fill.x) << at;
        EXPECT_EQ(c.fillWidth, fill.width) << at;
        EXPECT_EQ(track.y, fill.y) << at;
        EXPECT_EQ(track.height, fill.height) << at;
    }
}

// The name's and the countdown's sizes as the fake measurer fits them:
// from the standard theme's 64 and 28 points at 600 pixels high, with the
// height, at most three times, and never wider than the room.
TEST(DisplaySceneTextTest, SizesGrowWithTheHeightWithinTheirRoom) {
    // At 1080 high the factor is 1080 / 600 = 1.8: 64 becomes 115 and 28 becomes 50. At 2160 it
    // would be 3.6 and stops at 3, giving 192 and 84. A height of 480 does not shrink the 64. At
    // 400 x 1080 the width holds the name to 95 while the countdown keeps its 50. With large set,
    // the two lines swap their sizes.
    const struct Case {
        int width, height;
        bool scale, large;
        int nameSize, statusSize;
    } cases[] = {
        {800, 600, true, false, 64, 28},    {1280, 1024, true, false, 108, 47},
        {1920, 1080, true, false, 115, 50}, {3840, 2160, true, false, 192, 84},
        {400, 1080, true, false, 95, 50},   {640, 480, true, false, 64, 10},  // small layout
        {1920, 1080, false, false, 64, 28}, {800, 600, false, true, 28, 64},
        {1920, 1080, true, true, 50, 115},  {640, 480, true, true, 10, 64},
    };
    for (const Case& c : cases) {
        SessionRig rig;
        FakeTextMeasurer measurer;
        DisplayScene scene(rig.session, rig.commands, rig.clock, "Sans");
        rig.onStatus = [&](const std::string& n, const std::string& status, bool mark) {
            scene.UpdateStatus(n, status, mark);
        };
        // The fields are filled in order; the third lets the text grow and the fourth makes the
        // countdown the large line.
        scene.SetOptions({false, false, c.scale, c.large});
        rig.Start({SessionRig::Timer("Stretch", 600)});
        scene.Layout(measurer, c.width, c.height);
        scene.Layout(measurer, c.width, c.height);
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height) +
                               (c.scale ? " scaled" : "") + (c.large ? " large" : "");
        EXPECT_EQ(c.nameSize, scene.GetLayout().labels[L::kNameLabel].fontSize) << at;
        EXPECT_EQ(c.statusSize, scene.GetLayout().labels[L::kStatusLabel].fontSize) << at;
    }
}

TEST_F(DisplaySceneTest, ASecondRepaintsTheCountdownAndTheProgressThatMovedOnly) {
    const UtcZone zone;
    scene.SetOptions({true, true, false, false});
    scene.SetEndTimeClock(rig.wallClock, zone, ClockForm::TwentyFourHour);
    Start();
    Wait(800);
    Paint();
    EXPECT_EQ("Done at 08:12", scene.GetLayout().endTimeLabel.text);
    // The repaint as strings, its own area first and then the further ones, sorted so that the
    // order in which UpdateStatus adds them does not matter. A repaint of another kind gives an
    // empty list, which matches neither expectation.
    auto boxes = [this] {
        std::vector<std::string> all;
        if (lastRepaint.kind != Repaint::Kind::Area) {
            return all;
        }
        auto text = [](int x, int y, int w, int h) {
            return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
                   std::to_string(h);
        };
        all.push_back(text(lastRepaint.x, lastRepaint.y, lastRepaint.width, lastRepaint.height));
        for (const Repaint::Box& box : lastRepaint.more) {
            all.push_back(text(box.x, box.y, box.width, box.height));
        }
        std::sort(all.begin(), all.end());
        return all;
    };
    rig.Run(1);
    // The countdown's line as the standard theme repaints it, and the two
    // pixels at the fill's end: 800 * 599 / 600 of the width is left.
    EXPECT_EQ((std::vector<std::string>{"323,508 154x46", "798,590 2x10"}), boxes());

    // The system's clock set two minutes on: the end line's row too, across.
    Paint();
    rig.wallClock.AdvanceSeconds(120);
    rig.Run(1);
    EXPECT_EQ("Done at 08:13", scene.GetLayout().endTimeLabel.text);
    const DisplayLabel& end = scene.GetLayout().endTimeLabel;
    // The scene's kMargin is private, so its 2 pixels above and below are written out here.
    const std::string row = "0," + std::to_string(end.y - 2) + " 800x" +
                            std::to_string(scene.GetLayout().endTimeSize.height + 4);
    // Now 800 * 598 / 600 gives 797, one pixel short of the 798 before, so the strip at the fill's
    // end is 1 wide.
    EXPECT_EQ((std::vector<std::string>{row, "323,508 154x46", "797,590 1x10"}), boxes());
}

}  // namespace
}  // namespace quillmark
