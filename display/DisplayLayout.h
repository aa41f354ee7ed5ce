#pragma once

#include <array>
#include <string>
#include <vector>

#include "display/DisplayButton.h"
#include "display/DisplayLabel.h"
#include "display/TextMeasurer.h"

namespace quillmark {

struct DisplaySession;

// Where every label and button of the display surface goes for a given client
// size, pointer position and session state. Pure arithmetic over an injected
// text measurer; the theme runs it on every paint. Coordinates are client
// pixels, origin top left; divisions truncate toward zero.
class DisplayLayout {
public:
    enum ButtonIndex { kPrevious, kNext, kPlay, kPause, kRestart, kCompleted, kSettings };
    enum LabelIndex {
        kNameLabel,
        kStatusLabel,
        kPreviousCaption,
        kNextCaption,
        kPlayCaption,
        kPauseCaption,
        kRestartCaption,
        kCompletedCaption,
        kSettingsCaption,
        kPreviousNameLabel,
        kNextNameLabel,
    };
    static constexpr int kButtonCount = 7;
    static constexpr int kLabelCount = 11;

    // Below either size the buttons shrink to 24 pixels and the captions go.
    static constexpr int kSmallWidth = 384;
    static constexpr int kSmallHeight = 512;
    // Below this height the buttons never show and the layout is compact.
    static constexpr int kCompactHeight = 144;

    // `interfaceFace` is the face of the captions, which the user's display
    // font does not change.
    explicit DisplayLayout(const std::string& interfaceFace);

    // The display menu's options that change the layout. All off is the
    // standard theme as it has always been.
    struct Options {
        bool showEndTime = false;
        bool showProgress = false;
        bool scaleText = false;
        // The countdown is the large text and the name the smaller line.
        bool largeCountdown = false;
    };

    // The window height the standard sizes are made for.
    static constexpr int kDefaultHeight = 600;
    static constexpr int kMaxTextScalePercent = 300;
    // How much the name's and countdown's sizes grow for a window of
    // `height`, in percent: 100 up to the default height, then with the
    // height, at most kMaxTextScalePercent. The fitting still shrinks any
    // text its room cannot hold.
    static int TextScalePercent(int height);

    // A filled strip of the surface.
    struct Bar {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool visible = false;

        bool operator==(const Bar& other) const {
            return x == other.x && y == other.y && width == other.width && height == other.height &&
                   visible == other.visible;
        }
        bool operator!=(const Bar& other) const { return !(*this == other); }
    };
    // The progress's track along the bottom edge of a surface of `width` x
    // `height`, a sixtieth of the height thick (4 to 24 pixels).
    static Bar ProgressTrack(int width, int height);
    // The part of the track that stands for the time left, from the side
    // reading starts at: the left, or the right in a right-to-left language.
    // Empty for a timer of no length.
    static Bar ProgressFill(const Bar& track, int secondsLeft, int plannedSeconds,
                            bool rightToLeft);

    // The largest size from `startSize` down in steps of 4 at which `text` is
    // strictly narrower and lower than the bounds; 4 when nothing fits.
    static int FitFontSize(TextMeasurer& measurer, const std::string& text, const std::string& face,
                           int maxWidth, int maxHeight, int startSize);

    // The last fit of one line, so that the next can start from it.
    struct FitMemo {
        std::string text;
        std::string face;
        int maxWidth = -1;
        int maxHeight = -1;
        int startSize = -1;
        int size = 0;
    };
    // FitFontSize's answer, measuring only around the last fit of the line
    // when the bounds are the same: a countdown changes its text every
    // second but seldom its size. Text extents grow with the font size.
    static int FitFontSizeAgain(TextMeasurer& measurer, const std::string& text,
                                const std::string& face, int maxWidth, int maxHeight, int startSize,
                                FitMemo& memo);

    // The activity's name as the name line shows it: `format` holds one %s
    // for it (a paused session's "%s (Paused)"). A name too long for its room
    // is cut, within the name, so that the rest of the format still shows.
    void SetName(const std::string& name, const std::string& format);

    // The name in the largest size from `startSize` down in steps of 4 at
    // which it fits in at most `maxLines` lines, each strictly narrower than
    // `maxWidth` and together strictly lower than `maxHeight`. A name that
    // fits on one line at `floorSize` or more keeps that one line as
    // FitFontSize gives it; one that no size down to the floor holds is cut
    // at the floor (or the largest size one line of which is low enough, when
    // smaller) and ends in "…".
    struct NameFit {
        int size = 0;
        std::vector<std::string> lines;
    };
    static NameFit FitName(TextMeasurer& measurer, const std::string& name,
                           const std::string& format, const std::string& face, int maxWidth,
                           int maxHeight, int startSize, int floorSize, int maxLines);

    // `format` filled in with as much of `name` as keeps one line strictly
    // narrower than `maxWidth`, cut names ending in "…".
    static std::string FitOneLine(TextMeasurer& measurer, const std::string& name,
                                  const std::string& format, const std::string& face, int size,
                                  int maxWidth);

    // Switches the picture set and hides or shows the captions and the
    // previous and next labels.
    void SetSmallLayout(bool small);
    // Fits the name and status lines into the current size in `fontFace`.
    void FitLabelFonts(TextMeasurer& measurer);
    // Goes small below either threshold and back at or above both, and
    // compact (no controls) below the compact height.
    void ApplySizeThresholds();
    void PositionLabels(TextMeasurer& measurer);
    // Shows the buttons of the session's state when `shown`, and places them
    // with their captions and the previous and next labels.
    void LayoutButtons(TextMeasurer& measurer, const DisplaySession& session, bool shown);
    // Greys the buttons whose command the session does not offer now; they
    // keep their place and picture.
    void EnableButtons(const DisplaySession& session);
    void PlaceCaption(TextMeasurer& measurer, int button, int label);
    // The end time's line under the countdown, the session's place ("3 of
    // 7") in the top corner where reading starts, and the progress, as the
    // options and the session ask; after PositionLabels and LayoutButtons.
    void PlaceExtras(TextMeasurer& measurer, const DisplaySession& session);
    // The progress alone, for the session's time left now.
    void PlaceProgress(const DisplaySession& session);
    // Decides from the pointer whether the controls show (bottom half, left
    // and right quarters) and whether the layout is compact. True when the
    // controls just turned on.
    bool UpdateHotZone(int x, int y);

    std::array<DisplayButton, kButtonCount> buttons;
    std::array<DisplayLabel, kLabelCount> labels;
    // The name label's lines as drawn, placed by PositionLabels; the label
    // itself holds the whole name, its size and the corner of the block.
    std::vector<DisplayLabel> nameLines;
    std::string fontFace;  // the name and status lines
    int width = 0;
    int height = 0;
    bool smallLayout = false;
    bool compactLayout = false;
    bool controlsShown = false;
    TextSize statusSize;  // the status line's extent at the last placing
    Options options;
    bool rightToLeft = false;
    // Their texts are the scene's; placed by PlaceExtras.
    DisplayLabel endTimeLabel;
    DisplayLabel placeLabel;
    TextSize endTimeSize;
    Bar progressTrack;
    Bar progressFill;

private:
    // The last fit of the name, kept while its text and bounds stay.
    struct NameMemo {
        std::string name;
        std::string format;
        std::string face;
        int maxWidth = -1;
        int maxHeight = -1;
        int startSize = -1;
        int maxLines = -1;
        NameFit fit;
    };

    std::string name_;
    std::string nameFormat_ = "%s";
    NameMemo nameFit_;
    FitMemo statusFit_;

    void SetLabelsShown(int first, int last, bool shown);
    TextSize MeasureLabel(TextMeasurer& measurer, const DisplayLabel& label) const;
    void PlacePreviousAndNextLabels(TextMeasurer& measurer, const DisplaySession& session);
};

}  // namespace quillmark
