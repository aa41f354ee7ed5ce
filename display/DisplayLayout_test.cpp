/*
 * Checks the sizing and placing arithmetic of DisplayLayout against pixel values worked out by
 * hand. A fake measurer gives text extents that grow evenly with length and font size, so the
 * expected numbers do not depend on installed fonts. The table tests start each row from new
 * objects, so that no row sees the state another left behind; the memo and pointer tests keep one
 * object across their steps, because the carried state is what they test. A layout gets its width
 * and height first, then its small or compact state, and is only then asked to fit or place
 * anything.
 */
#include "display/DisplayLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "display/DisplaySession.h"
#include "tests/FakeTextMeasurer.h"
#include "tests/TableTranslator.h"
#include "util/TextUtility.h"

namespace quillmark {
namespace {

using testing::FakeTextMeasurer;
using L = DisplayLayout;

// The fake measurer makes a text (length × size / 2) wide and (size × 1.5) high.

TEST(DisplayLayoutTest, FitFontSizeShrinksInStepsOfFourUntilStrictlySmaller) {
    // Starting at 64, "abcd" is 128 wide and 96 high. A bound of exactly 96 therefore rejects 64,
    // and the next step, 60, is 90 high and fits. Ten letters need 320, 300 and 280 pixels at 64,
    // 60 and 56, so a bound of 300 gives 56. An empty text has no width, so even a bound of 1
    // leaves it at 64.
    struct Case {
        const char* name;
        std::string text;
        int maxWidth;
        int maxHeight;
        int expected;
    } cases[] = {
        {"fits at once", "abcd", 1000, 200, 64},
        {"equal height does not fit", "abcd", 1000, 96, 60},
        {"width decides", "abcdefghij", 300, 1000, 56},  // 10 × 60 / 2 = 300 is too wide
        {"nothing fits: 4", "abcd", 1, 1000, 4},
        {"empty text fits", "", 1, 1000, 64},
    };
    for (const Case& c : cases) {
        FakeTextMeasurer measurer;
        EXPECT_EQ(c.expected, L::FitFontSize(measurer, c.text, "Face", c.maxWidth, c.maxHeight, 64))
            << c.name;
    }
    // Nothing fits in 1 x 1, so the search runs its whole length: 64 / 4 = 16 sizes, each measured
    // once. The count would show a size measured twice or the search going on below 4.
    FakeTextMeasurer measurer;
    L::FitFontSize(measurer, "abcd", "Face", 1, 1, 64);
    EXPECT_EQ(16, measurer.calls) << "64, 60, ..., 8, 4";
}

// A countdown's text changes every second; starting from the last fit must
// give what fitting from the top gives, for texts that need a larger, the
// same or a smaller size, and for new bounds.
TEST(DisplayLayoutTest, FittingAgainAnswersAsFittingFromTheTop) {
    // The order of the steps matters, since each starts from the fit before it. Eight characters
    // fit 300 pixels at 64, eleven only at 52 (286 wide), and the following eight must climb back
    // to 64. At 120 eight characters get 28, and the single "x" after them goes up to 64 again. At
    // 20 twelve characters are 24 wide even at 4, so the answer is the lower limit, from which
    // "abc" has to rise to 12.
    struct Step {
        std::string text;
        int maxWidth;
    } steps[] = {
        {"00:10:00", 300},    {"00:09:59", 300},    {"00:09:58", 300},  {"9:58", 300},
        {"00:00:00:00", 300}, {"00:09:57", 300},    {"00:09:57", 1000}, {"00:09:56", 120},
        {"x", 120},           {"abcdefghijkl", 20}, {"abc", 20},        {"", 20},
    };
    // One memo serves every step, while both measurers are new each time. The first step meets an
    // empty memo, whose bounds of -1 match no real request.
    DisplayLayout::FitMemo memo;
    for (const Step& step : steps) {
        FakeTextMeasurer fresh;
        FakeTextMeasurer again;
        const int expected = L::FitFontSize(fresh, step.text, "Face", step.maxWidth, 200, 64);
        EXPECT_EQ(expected,
                  L::FitFontSizeAgain(again, step.text, "Face", step.maxWidth, 200, 64, memo))
            << step.text << " in " << step.maxWidth;
    }
    FakeTextMeasurer measurer;
    // The first call has new bounds and fills the memo: eight characters at 52 are 208 wide, at 48
    // they are 192. The counter is cleared afterwards, so that it holds just the second call,
    // which may measure 52 to see that it is still too large and 48 to see that it still fits.
    EXPECT_EQ(48, L::FitFontSizeAgain(measurer, "00:10:00", "Face", 200, 200, 64, memo));
    measurer.calls = 0;
    EXPECT_EQ(48, L::FitFontSizeAgain(measurer, "00:09:59", "Face", 200, 200, 64, memo));
    EXPECT_EQ(2, measurer.calls) << "one size above the last fit, and the last fit";
}

// Words up to about `length` bytes, each word a few letters.
std::string Words(const std::string& word, std::size_t length) {
    // The space is not counted in the condition, but the strict comparison leaves room for it, so
    // the result never exceeds `length`. Words("Stretch", 120) stops at 15 words and 119 bytes, as
    // 119 + 7 is no longer below 120. A word as long as `length` or longer gives an empty text.
    std::string text;
    while (text.size() + word.size() < length) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

// Wrapping drops the spaces at its line breaks, so a joined result and its source can only be
// compared with the spaces taken out of both. The text is taken by value because the erase changes
// it.
std::string WithoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// Three bytes in UTF-8. The fake measurer counts length, so a cut name needs room for the ellipsis
// as well as for its own bytes.
const std::string kEllipsis = "\u2026";
// Three emoji of four bytes each, held together by two joiners of three bytes. A cut after any of
// these code points would still be valid UTF-8, which is why the test checks for split families
// separately.
const std::string kFamily =
    "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // 18 bytes, one character

// At 800 x 600 a name has 736 x 200: 64 points fit 96 high, so two lines;
// 16 points hold 92 bytes a line and three lines.
TEST(DisplayLayoutTest, LongNamesWrapIntoThreeLinesAndAreCutAtTheFloorSize) {
    // 14 repeats of the phrase make 279 bytes. At 16 points a byte is 8 pixels wide, so a line
    // strictly below 736 holds 91 bytes and three lines hold 273 at best: too few, so the name has
    // to be cut.
    const std::string words = Words("Stretch and breathe", 290);
    // The 91 letters are 728 wide at 16 points and stay on one line, although wrapping would allow
    // larger text. The 119 bytes of "Stretch" would need 12 points on one line, below the floor,
    // so they wrap: at 40 a line holds four words and three lines only 12 of the 15, while at 36
    // five words are 39 × 18 = 702 wide and three lines are 162 high.
    const struct Case {
        const char* name;
        std::string text;
        std::string format;
        int maxWidth;
        int maxHeight;
        int size;
        std::size_t lines;
        bool cut;
    } cases[] = {
        {"short: one line as before", "Stretch", "%s", 736, 200, 64, 1, false},
        {"fits one line at the floor", std::string(91, 'x'), "%s", 736, 200, 16, 1, false},
        {"medium: wrapped larger", Words("Stretch", 120), "%s", 736, 200, 36, 3, false},
        {"long words", words, "%s", 736, 200, 16, 3, true},
        {"one long word", std::string(290, 'x'), "%s", 736, 200, 16, 3, true},
        {"non-ASCII", Words("\u00DCbung f\u00FCr R\u00FCcken", 290), "%s", 736, 200, 16, 3, true},
        {"emoji, no space",
         [] {
             std::string text;
             for (int i = 0; i < 20; ++i) text += kFamily;
             return text;
         }(),
         "%s", 736, 200, 16, 3, true},
        {"paused keeps its suffix", words, "%s (Paused)", 736, 200, 16, 3, true},
        // 48 high: a third is 16, so 8 points (12 high) and one line.
        {"short in a low window", "Stretch", "%s", 164, 16, 8, 1, false},
        {"long in a low window", words, "%s", 164, 16, 8, 1, true},
    };
    for (const Case& c : cases) {
        FakeTextMeasurer measurer;
        const L::NameFit fit =
            L::FitName(measurer, c.text, c.format, "Sans", c.maxWidth, c.maxHeight, 64, 16, 3);
        EXPECT_EQ(c.size, fit.size) << c.name;
        // The line count is asserted, not just expected, because the height check further down
        // multiplies by it and the joined text means little when it is wrong.
        ASSERT_EQ(c.lines, fit.lines.size()) << c.name;
        std::string joined;
        for (const std::string& line : fit.lines) {
            // Each line is measured as drawn, with the ellipsis and the format's suffix included,
            // so neither may push the last line past the bound.
            const TextSize extent = measurer.Measure(fit.size, "Sans", line);
            EXPECT_LT(extent.width, c.maxWidth) << c.name << ": " << line;
            EXPECT_EQ(line, ToValidUtf8(line)) << c.name << ": cut inside a character";
            joined += line;
        }
        EXPECT_LT(measurer.Measure(fit.size, "Sans", "x").height * static_cast<int>(c.lines),
                  c.maxHeight)
            << c.name;
        // Everything after the leading %s, so the formats in the table must begin with it. It is
        // empty for "%s" and " (Paused)" for a paused session. The suffix comes off before the
        // search for the ellipsis, which belongs to the name and stands in front of it.
        const std::string suffix = c.format.substr(2);
        ASSERT_GE(joined.size(), suffix.size()) << c.name;
        EXPECT_EQ(suffix, joined.substr(joined.size() - suffix.size())) << c.name;
        joined.erase(joined.size() - suffix.size());
        const bool cut =
            joined.size() >= kEllipsis.size() &&
            joined.compare(joined.size() - kEllipsis.size(), std::string::npos, kEllipsis) == 0;
        EXPECT_EQ(c.cut, cut) << c.name;
        if (cut) {
            joined.erase(joined.size() - kEllipsis.size());
        }
        // Nothing dropped or moved but the spaces at the breaks and the cut tail.
        const std::string kept = WithoutSpaces(joined);
        // What is kept must be a prefix of the whole name, and shorter exactly when an ellipsis
        // was found. A name cut without a mark fails here, and so does a complete name that
        // carries one.
        const std::string whole = WithoutSpaces(c.text);
        EXPECT_EQ(whole.substr(0, kept.size()), kept) << c.name;
        EXPECT_EQ(c.cut, kept.size() < whole.size()) << c.name;
        // Only the emoji row starts with a family. At 16 points five of them are 90 bytes and 720
        // pixels, so breaks and cuts have to fall on multiples of 18 bytes even though the text
        // has no space to break at.
        if (c.text.find(kFamily) == 0) {
            EXPECT_EQ(0u, kept.size() % kFamily.size()) << c.name << ": a family split";
        }
    }
}

// Either dimension alone is enough to make the layout small: 383 x 512 and 384 x 511 both do,
// while 384 x 512 itself is still standard. Picture name, button width and caption visibility are
// checked together because they have to change as one; 24 pixel buttons have their own "-24"
// pictures.
TEST(DisplayLayoutTest, SizeThresholdsSwitchPicturesCaptionsAndButtonSize) {
    struct Case {
        int width;
        int height;
        bool small;
    } cases[] = {{384, 512, false},
                 {383, 512, true},
                 {384, 511, true},
                 {2000, 2000, false},
                 {100, 100, true}};
    for (const Case& c : cases) {
        L layout("Sans");
        layout.width = c.width;
        layout.height = c.height;
        layout.ApplySizeThresholds();
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(c.small, layout.smallLayout) << at;
        EXPECT_EQ(c.small ? 24 : 64, layout.buttons[L::kNext].width) << at;
        EXPECT_EQ(c.small ? "button_next-24" : "button_next", layout.buttons[L::kNext].picture)
            << at;
        EXPECT_EQ(!c.small, layout.labels[L::kSettingsCaption].visible) << at;
    }
}

// Client 800 x 600 unless a case says otherwise.
DisplaySession Running(int index, int count) {
    // Names are given only for neighbours that exist, so index 0 has no previous name and the last
    // index no next one. The session is neither paused nor waiting to be marked completed; tests
    // that need those states set them on the returned copy.
    DisplaySession session;
    session.running = true;
    session.hasCurrentActivity = true;
    session.currentIndex = index;
    session.activityCount = count;
    session.previousName = index > 0 ? "Stretch" : "";
    session.nextName = index + 1 < count ? "Plank" : "";
    return session;
}

// The row is centred as a whole: from 208 to 528 + 64 = 592 it leaves 208 pixels on both sides of
// 800. A reminder has one button in the middle, at 368 so that its centre is 400. In the small row
// 123 pixels remain on the left and 124 on the right, since the odd pixel is lost in the
// truncating division. Settings stands apart, 8 pixels from the top and right edges: 800 - 64 - 8
// = 728.
TEST(DisplayLayoutTest, ButtonRowIsCentredWithTheSetOfTheSessionState) {
    DisplaySession reminder = Running(1, 3);
    reminder.canMarkCompleted = true;
    DisplaySession paused = Running(1, 3);
    paused.paused = true;
    struct Case {
        const char* name;
        int width;
        int height;
        DisplaySession session;
        int previousX, middleX, restartOrCompleteX, nextX, settingsX, rowY;
        bool playShown, pauseShown, restartShown, completeShown;
    } cases[] = {
        {"running", 800, 600, Running(1, 3), 208, 328, 408, 528, 728, 400, false, true, true,
         false},
        {"paused", 800, 600, paused, 208, 328, 408, 528, 728, 400, true, false, true, false},
        {"reminder", 800, 600, reminder, 208, -1, 368, 528, 728, 400, false, false, false, true},
        {"small", 383, 600, Running(1, 3), 123, 165, 193, 235, 351, 400, false, true, true, false},
    };
    for (const Case& c : cases) {
        FakeTextMeasurer measurer;
        L layout("Sans");
        layout.width = c.width;
        layout.height = c.height;
        // Has to run before LayoutButtons, which works with the button size chosen here: 64
        // pixels, or 24 in the row that is 383 wide.
        layout.ApplySizeThresholds();
        layout.LayoutButtons(measurer, c.session, true);
        const auto& b = layout.buttons;
        EXPECT_EQ(c.previousX, b[L::kPrevious].x) << c.name;
        // -1 marks a state without a play or pause button. Otherwise both are expected at the same
        // x, whichever of them is visible, so that the picture changes in place when the session
        // pauses.
        if (c.middleX >= 0) {
            EXPECT_EQ(c.middleX, b[L::kPlay].x) << c.name;
            EXPECT_EQ(c.middleX, b[L::kPause].x) << c.name;
        }
        EXPECT_EQ(c.restartOrCompleteX, b[c.completeShown ? L::kCompleted : L::kRestart].x)
            << c.name;
        EXPECT_EQ(c.nextX, b[L::kNext].x) << c.name;
        EXPECT_EQ(c.rowY, b[L::kNext].y) << c.name;
        EXPECT_EQ(c.settingsX, b[L::kSettings].x) << c.name;
        EXPECT_EQ(8, b[L::kSettings].y) << c.name;
        EXPECT_EQ(c.playShown, b[L::kPlay].visible) << c.name;
        EXPECT_EQ(c.pauseShown, b[L::kPause].visible) << c.name;
        EXPECT_EQ(c.restartShown, b[L::kRestart].visible) << c.name;
        EXPECT_EQ(c.completeShown, b[L::kCompleted].visible) << c.name;
        // All rows are 600 high, so the width alone decides whether the captions are there. A
        // caption shows only when its button does and the layout is not small.
        const bool captions = c.width >= 384;
        EXPECT_EQ(c.pauseShown && captions, layout.labels[L::kPauseCaption].visible) << c.name;
        EXPECT_EQ(c.completeShown && captions, layout.labels[L::kCompletedCaption].visible)
            << c.name;
    }
}

TEST(DisplayLayoutTest, CaptionsSitCentredUnderTheirButtonInItsColour) {
    FakeTextMeasurer measurer;
    L layout("Sans");
    layout.width = 800;
    layout.height = 600;
    // Set before the layout runs, because LayoutButtons is what passes the button's colour on to
    // its caption.
    layout.buttons[L::kPrevious].colour = {1, 2, 3, 255};
    layout.LayoutButtons(measurer, Running(1, 3), true);
    const DisplayLabel& caption = layout.labels[L::kPreviousCaption];
    // "Previous" at 8 points is 32 wide: 208 - 32 + (64 + 64 - 32) / 2.
    EXPECT_EQ(224, caption.x);
    EXPECT_EQ(400 + 64 + 7, caption.y);
    EXPECT_EQ((ActivityColour{1, 2, 3, 255}), caption.colour);
}

// At the last activity the next button ends the session, so its caption changes to "Finish", and
// there is no neighbour to name on that side. A session of one activity has neither label. The
// `nextX` of 0 in those rows is a filler that is not compared.
TEST(DisplayLayoutTest, NextCaptionAndNeighbourLabelsFollowThePosition) {
    struct Case {
        const char* name;
        int index;
        int count;
        const char* nextCaption;
        bool previousShown;
        bool nextShown;
        int nextX;
    } cases[] = {
        // "Next Plank" at 8 points is 40 x 12: x = 800 - 40 - 8, y = 600 - 12 - 8.
        {"first", 0, 3, "Next", false, true, 752},
        {"middle", 1, 3, "Next", true, true, 752},
        {"last", 2, 3, "Finish", true, false, 0},
        {"only", 0, 1, "Finish", false, false, 0},
    };
    for (const Case& c : cases) {
        FakeTextMeasurer measurer;
        L layout("Sans");
        layout.width = 800;
        layout.height = 600;
        layout.LayoutButtons(measurer, Running(c.index, c.count), true);
        const auto& labels = layout.labels;
        EXPECT_EQ(c.nextCaption, labels[L::kNextCaption].text) << c.name;
        EXPECT_EQ(c.previousShown, labels[L::kPreviousNameLabel].visible) << c.name;
        EXPECT_EQ(c.nextShown, labels[L::kNextNameLabel].visible) << c.name;
        if (c.previousShown) {
            EXPECT_EQ("Previous Stretch", labels[L::kPreviousNameLabel].text) << c.name;
            EXPECT_EQ(8, labels[L::kPreviousNameLabel].x) << c.name;
            EXPECT_EQ(580, labels[L::kPreviousNameLabel].y) << c.name;
        }
        if (c.nextShown) {
            EXPECT_EQ("Next Plank", labels[L::kNextNameLabel].text) << c.name;
            EXPECT_EQ(c.nextX, labels[L::kNextNameLabel].x) << c.name;
            EXPECT_EQ(580, labels[L::kNextNameLabel].y) << c.name;
        }
    }
}

TEST(DisplayLayoutTest, NeighbourNamesKeepToTheirHalfOfTheBottomEdge) {
    FakeTextMeasurer measurer;
    L layout("Sans");
    layout.width = 800;
    layout.height = 600;
    // Both neighbours get names far wider than half the window: at 8 points a byte is 4 pixels, so
    // 290 letters would take 1160 of the 800 pixels.
    DisplaySession session = Running(1, 3);
    session.previousName = Words("Stretch and breathe", 290);
    session.nextName = std::string(290, 'x');
    layout.LayoutButtons(measurer, session, true);
    const DisplayLabel& previous = layout.labels[L::kPreviousNameLabel];
    const DisplayLabel& next = layout.labels[L::kNextNameLabel];
    // The labels are anchored at opposite ends, the left one starting at 8 and the right one
    // ending at 800 - 8 = 792, with at least 8 pixels between them. The end of the next label is
    // measured from its cut text, so its x has to be worked out after the cutting.
    const int previousEnd = previous.x + measurer.Measure(8, "Sans", previous.text).width;
    EXPECT_EQ(8, previous.x);
    EXPECT_LE(previousEnd + 8, next.x);
    EXPECT_EQ(792, next.x + measurer.Measure(8, "Sans", next.text).width);
    // Only the name is shortened. The words of the format in front of it survive, and the ellipsis
    // is the last thing in the label.
    EXPECT_EQ(0u, previous.text.find("Previous Stretch and"));
    EXPECT_EQ(previous.text.size() - kEllipsis.size(), previous.text.rfind(kEllipsis));
    EXPECT_EQ(0u, next.text.find("Next xxx"));
}

// A language whose captions are longer than the room under their buttons:
// 18 letters are 72 pixels at 8 points, wider than a button and its edge
// margin, narrower than the step between two buttons.
const std::map<std::string, std::string> kLongCaptions{
    {"Previous", "Previous activity."}, {"Next", "Next activity here"},
    {"Finish", "Finish the session"},   {"Run", "Run the session on"},
    {"Pause", "Pause this session"},    {"Reset", "Reset the activity"},
    {"Complete", "Mark it completed."}, {"Settings", "Settings of the display"},
    {"Previous %s", "Before it: %s"},   {"Next %s", "After it: %s"}};

TEST(DisplayLayoutTest, LongerCaptionsStayInsideTheWindowAndApart) {
    // Declared ahead of the layouts because its table supplies the captions they use; no later
    // line refers to it.
    const testing::TableTranslator language(kLongCaptions);
    DisplaySession reminder = Running(1, 3);
    reminder.canMarkCompleted = true;
    DisplaySession paused = Running(1, 3);
    paused.paused = true;
    const struct Case {
        const char* name;
        DisplaySession session;
    } cases[] = {
        {"first", Running(0, 3)},
        {"paused", paused},
        {"reminder", reminder},
        {"last", Running(2, 3)},
    };
    // The smallest width that still has captions is the hard case. At 384 the button row fills the
    // window and the previous button starts at 0, so a centred caption of 72 pixels would begin at
    // (64 - 72) / 2 = -4 and has to be moved inside. At 800 there is room on both sides.
    for (const int width : {L::kSmallWidth, 800}) {
        for (const Case& c : cases) {
            const std::string name = c.name + std::string(" at ") + std::to_string(width);
            FakeTextMeasurer measurer;
            L layout("Sans");
            layout.width = width;
            layout.height = 600;
            layout.LayoutButtons(measurer, c.session, true);
            std::vector<std::pair<int, int>> row;  // the captions under the buttons
            for (int label = L::kPreviousCaption; label <= L::kSettingsCaption; ++label) {
                const DisplayLabel& caption = layout.labels[label];
                if (!caption.visible) {
                    continue;
                }
                const int captionWidth = measurer.Measure(8, "Sans", caption.text).width;
                EXPECT_GE(caption.x, 0) << name << ": " << caption.text;
                EXPECT_LE(caption.x + captionWidth, width) << name << ": " << caption.text;
                // The settings button stands in the top corner, not in the row, so its caption has
                // to stay inside the window but takes no part in the overlap check.
                if (label != L::kSettingsCaption) {
                    row.emplace_back(caption.x, caption.x + captionWidth);
                }
            }
            // Label order is not the order on screen, so the spans are sorted by their left edge
            // first; then comparing direct neighbours is enough to find an overlap. Touching spans
            // are accepted.
            std::sort(row.begin(), row.end());
            for (std::size_t i = 1; i < row.size(); ++i) {
                EXPECT_LE(row[i - 1].second, row[i].first) << name << ": captions overlap";
            }
            const auto& labels = layout.labels;
            EXPECT_EQ("Previous activity.", labels[L::kPreviousCaption].text) << name;
            // Index 2 is the last of three activities, where the next button takes the "Finish"
            // text of the table.
            EXPECT_EQ(c.session.currentIndex == 2 ? "Finish the session" : "Next activity here",
                      labels[L::kNextCaption].text)
                << name;
            if (labels[L::kPreviousNameLabel].visible) {
                EXPECT_EQ("Before it: Stretch", labels[L::kPreviousNameLabel].text) << name;
            }
            if (labels[L::kNextNameLabel].visible) {
                EXPECT_EQ("After it: Plank", labels[L::kNextNameLabel].text) << name;
            }
        }
    }
}

TEST(DisplayLayoutTest, HiddenControlsHideEveryButtonAndCaption) {
    FakeTextMeasurer measurer;
    L layout("Sans");
    layout.width = 800;
    layout.height = 600;
    layout.LayoutButtons(measurer, Running(1, 3), false);
    for (int i = 0; i < L::kButtonCount; ++i) {
        EXPECT_FALSE(layout.buttons[i].visible) << i;
    }
    // Starts after the name and status labels, which do not depend on the controls, and runs to
    // the end so that the two neighbour names are covered as well. This relies on the order of
    // LabelIndex.
    for (int i = L::kPreviousCaption; i < L::kLabelCount; ++i) {
        EXPECT_FALSE(layout.labels[i].visible) << i;
    }
}

// Points on both sides of each border pin down which side it belongs to: y = 300 and x = 600 are
// inside their zones, x = 200 is not. Valid x values end at 799, so 800 counts as outside even at
// the bottom. At a height of 143 the pointer is in the bottom half, yet the controls stay off and
// the layout turns compact; 144 is the first height that shows them.
TEST(DisplayLayoutTest, HotZonesAreTheBottomHalfAndTheSideQuarters) {
    struct Case {
        int width, height, x, y;
        bool shown, compact;
    } cases[] = {
        {800, 600, 400, 150, false, false},  // top middle
        {800, 600, 400, 300, true, false},   // bottom half starts at H / 2
        {800, 600, 400, 299, false, false},
        {800, 600, 1, 1, true, false},
        {800, 600, 199, 100, true, false},  // left quarter ends before W / 4
        {800, 600, 200, 100, false, false},
        {800, 600, 600, 100, true, false},  // right quarter starts at W / 4 × 3
        {800, 600, 599, 100, false, false},
        {800, 600, 800, 599, false, false},  // outside, right of the window
        {800, 600, -1, -1, false, false},
        {800, 143, 400, 100, false, true},  // too low for buttons
        {800, 144, 400, 100, true, false},
    };
    for (const Case& c : cases) {
        L layout("Sans");
        layout.width = c.width;
        layout.height = c.height;
        layout.UpdateHotZone(c.x, c.y);
        EXPECT_EQ(c.shown, layout.controlsShown)
            << c.width << "x" << c.height << " at " << c.x << "," << c.y;
        EXPECT_EQ(c.compact, layout.compactLayout)
            << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    }
}

// The calls build on each other: off to on reports true, staying on reports false, and so does
// turning off. The last call enters by the left quarter and reports true again, so the report is
// per change, not once per layout.
TEST(DisplayLayoutTest, HotZoneReportsOnlyTheControlsTurningOn) {
    L layout("Sans");
    layout.width = 800;
    layout.height = 600;
    EXPECT_TRUE(layout.UpdateHotZone(400, 500));
    EXPECT_FALSE(layout.UpdateHotZone(400, 550));
    EXPECT_FALSE(layout.UpdateHotZone(400, 100));
    EXPECT_TRUE(layout.UpdateHotZone(10, 100));
}

TEST(DisplayLayoutTest, LabelPositionsInNormalSmallAndCompactLayouts) {
    struct Case {
        const char* name;
        int width, height;
        bool small, compact, statusShown;
        int nameX, nameY, statusX, statusY;
    } cases[] = {
        // "Stretch" at 64 is 224 x 96, "00:10:00" at 28 is 112 x 42.
        {"normal", 800, 600, false, false, true, 288, 200, 344, 510},
        {"small", 800, 600, true, false, true, 288, 200, 344, 4},
        // (143 - 2 × 4 - 96 - 50) / 2 + 50, truncated toward zero: -11 / 2 = -5.
        {"compact", 800, 143, false, true, true, 288, 45, 344, 4},
        {"compact without status", 800, 143, false, true, false, 288, 23, 344, 4},
    };
    for (const Case& c : cases) {
        FakeTextMeasurer measurer;
        L layout("Sans");
        layout.width = c.width;
        layout.height = c.height;
        // The states are set directly instead of through the thresholds, so the small arrangement
        // can be tested at 800 x 600 and differs from the normal row in nothing but the flag. Both
        // texts are centred: (800 - 224) / 2 = 288 and (800 - 112) / 2 = 344. With the status
        // hidden in the compact layout its room goes to the name: (143 - 8 - 96) / 2 = 19, and 4
        // more give 23.
        layout.smallLayout = c.small;
        layout.compactLayout = c.compact;
        layout.labels[L::kNameLabel].text = "Stretch";
        layout.labels[L::kStatusLabel].text = "00:10:00";
        layout.labels[L::kStatusLabel].fontSize = 28;
        layout.labels[L::kStatusLabel].visible = c.statusShown;
        layout.PositionLabels(measurer);
        EXPECT_EQ(c.nameX, layout.labels[L::kNameLabel].x) << c.name;
        EXPECT_EQ(c.nameY, layout.labels[L::kNameLabel].y) << c.name;
        EXPECT_EQ(c.statusX, layout.labels[L::kStatusLabel].x) << c.name;
        EXPECT_EQ(c.statusY, layout.labels[L::kStatusLabel].y) << c.name;
    }
}

TEST(DisplayLayoutTest, FittingUsesTheUserFaceForNameAndStatusOnly) {
    FakeTextMeasurer measurer;
    L layout("Sans");
    layout.fontFace = "Serif Display";
    layout.width = 800;
    layout.height = 600;
    // The name goes in through SetName, since the fitting works from the stored name and format.
    // Its 40 letters fit one line at 36, which is above the floor, so it stays on one line though
    // two lines would allow larger text.
    layout.SetName(std::string(40, 'x'), "%s");  // 40 × 64 / 2 is too wide
    layout.labels[L::kStatusLabel].text = "00:10:00";
    layout.FitLabelFonts(measurer);
    EXPECT_EQ(36, layout.labels[L::kNameLabel].fontSize);  // 40 × 36 / 2 = 720 < 736
    EXPECT_EQ(28, layout.labels[L::kStatusLabel].fontSize);
    EXPECT_EQ("Serif Display", layout.labels[L::kNameLabel].fontFace);
    EXPECT_EQ("Serif Display", layout.labels[L::kStatusLabel].fontFace);
    EXPECT_EQ("Sans", layout.labels[L::kPauseCaption].fontFace);
    EXPECT_EQ(8, layout.labels[L::kPauseCaption].fontSize);

    // The same layout is fitted again, so the 28 of the first pass has to give way to the small
    // layout's size even though the text and the window have not changed.
    layout.smallLayout = true;
    layout.FitLabelFonts(measurer);
    EXPECT_EQ(10, layout.labels[L::kStatusLabel].fontSize);
}

}  // namespace
}  // namespace quillmark
