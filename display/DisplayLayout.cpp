#include "display/DisplayLayout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "display/DisplayColours.h"
#include "display/DisplaySession.h"
#include "display/TextWrap.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// Indexed by ButtonIndex, as kCaptions is, so an entry added or moved must change in both tables
// and in the enum.
constexpr const char* kPictureNames[DisplayLayout::kButtonCount] = {
    "button_previous", "button_next",      "button_play",    "button_pause",
    "button_restart",  "button_completed", "button_settings"};

// The buttons' captions in English, shown as Tr(caption); the display's
// accessible buttons are named with the same texts.
constexpr const char* kCaptions[] = {
    // TRANSLATORS: caption under the display's button that goes back to the previous activity.
    TrLater("Previous"),
    // TRANSLATORS: caption under the display's button that moves on to the next activity.
    TrLater("Next"),
    // TRANSLATORS: caption under the display's button that resumes a paused session.
    TrLater("Run"),
    // TRANSLATORS: caption under the display's button that pauses the session.
    TrLater("Pause"),
    // TRANSLATORS: caption under the display's button that restarts the current activity.
    TrLater("Reset"),
    // TRANSLATORS: caption under the display's button that marks a reminder completed.
    TrLater("Complete"),
    // TRANSLATORS: caption under the display's button that opens its menu.
    TrLater("Settings")};

constexpr int kNormalButtonSize = 64;
constexpr int kSmallButtonSize = 24;
constexpr int kNameStartSize = 64;
constexpr int kStatusStartSize = 28;
constexpr int kSmallStatusSize = 10;
constexpr int kCaptionSize = 8;
// A long name is wrapped rather than shrunk below this size, and cut at it.
constexpr int kNameFloorSize = 16;
constexpr int kNameMaxLines = 3;
constexpr const char* kEllipsis = "\u2026";

DisplayButton MakeButton() { return DisplayButton(0, 0, kNormalButtonSize, kNormalButtonSize); }

DisplayLabel MakeLabel(int x, int y, const std::string& text, ActivityColour colour, int size,
                       const std::string& face) {
    DisplayLabel label;
    label.x = x;
    label.y = y;
    label.text = text;
    label.colour = colour;
    label.fontSize = size;
    label.fontFace = face;
    return label;
}

}  // namespace

DisplayLayout::DisplayLayout(const std::string& interfaceFace)
    : buttons{MakeButton(), MakeButton(), MakeButton(), MakeButton(),
              MakeButton(), MakeButton(), MakeButton()},
      fontFace(interfaceFace) {
    const ActivityColour other = DisplayColours::kLabelStart;
    labels[kNameLabel] = MakeLabel(10, 10, "", DisplayColours::kNameStart, 64, interfaceFace);
    labels[kStatusLabel] = MakeLabel(300, 10, "", other, 28, interfaceFace);
    for (int i = 0; i < kButtonCount; ++i) {
        labels[kPreviousCaption + i] = MakeLabel(0, 0, Tr(kCaptions[i]), other, 8, interfaceFace);
    }
    labels[kPreviousNameLabel] = MakeLabel(0, 0, "", other, kCaptionSize, interfaceFace);
    labels[kNextNameLabel] = MakeLabel(0, 0, "", other, kCaptionSize, interfaceFace);
    SetSmallLayout(false);
}

namespace {

// The first size from `size` down in steps of 4 at which the text fits, or
// the first below 8.
int FitDownFrom(TextMeasurer& measurer, const std::string& text, const std::string& face,
                int maxWidth, int maxHeight, int size) {
    TextSize extent = measurer.Measure(size, face, text);
    // An extent equal to a bound counts as too large. Size 8 is still tried; if it fails, the loop
    // ends at 4, which is returned whether it fits or not.
    while ((extent.width >= maxWidth || extent.height >= maxHeight) && size >= 8) {
        size -= 4;
        extent = measurer.Measure(size, face, text);
    }
    return size;
}

bool Fits(TextMeasurer& measurer, const std::string& text, const std::string& face, int maxWidth,
          int maxHeight, int size) {
    const TextSize extent = measurer.Measure(size, face, text);
    return extent.width < maxWidth && extent.height < maxHeight;
}

// How many lines of `size` stacked are strictly lower than `maxHeight`, at most `cap`.
int LinesThatFit(TextMeasurer& measurer, const std::string& text, const std::string& face, int size,
                 int maxHeight, int cap) {
    const int lineHeight = std::max(1, measurer.Measure(size, face, text).height);
    return std::min(cap, std::max(0, (maxHeight - 1) / lineHeight));
}

// `format` filled in with the name's first characters up to `end` and "…".
std::string CutName(const std::string& name, std::size_t end, const std::string& format) {
    std::string kept = name.substr(0, end);
    const std::size_t last = kept.find_last_not_of(" \t\n\r");
    kept.erase(last == std::string::npos ? 0 : last + 1);
    return FormatText(format, kept + kEllipsis);
}

// The lines of the longest cut of the name that wraps into `maxLines`. More
// characters never make fewer lines, so the cut is searched by halves.
std::vector<std::string> WrapCutName(TextMeasurer& measurer, const std::string& name,
                                     const std::string& format, const std::string& face, int size,
                                     int maxWidth, int maxLines) {
    const std::vector<std::size_t> boundaries = CharacterBoundaries(name);
    const auto lines = static_cast<std::size_t>(maxLines);
    std::vector<std::string> best =
        WrapText(measurer, CutName(name, 0, format), face, size, maxWidth, lines);
    std::size_t low = 1;
    std::size_t high = boundaries.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        std::vector<std::string> wrapped = WrapText(
            measurer, CutName(name, boundaries[middle - 1], format), face, size, maxWidth, lines);
        if (wrapped.size() <= lines) {
            best = std::move(wrapped);
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    best.resize(std::min(best.size(), lines));
    return best;
}

}  // namespace

int DisplayLayout::FitFontSize(TextMeasurer& measurer, const std::string& text,
                               const std::string& face, int maxWidth, int maxHeight,
                               int startSize) {
    return FitDownFrom(measurer, text, face, maxWidth, maxHeight, startSize);
}

// Unchanged input returns the stored size without measuring. Otherwise one probe above the last
// size tells whether the descent can begin there: with a last size of 48 and a start of 64, a text
// too wide at 52 costs two measurements instead of five. A text that fits at 52 may fit higher
// still, so it starts again from 64.
int DisplayLayout::FitFontSizeAgain(TextMeasurer& measurer, const std::string& text,
                                    const std::string& face, int maxWidth, int maxHeight,
                                    int startSize, FitMemo& memo) {
    // A fresh memo has a start size of -1, which matches no real one, so the first call fits from
    // the top.
    const bool sameBounds = memo.face == face && memo.maxWidth == maxWidth &&
                            memo.maxHeight == maxHeight && memo.startSize == startSize;
    if (sameBounds && memo.text == text) {
        return memo.size;
    }
    int size = startSize;
    // The last size is on the same ladder of sizes. When the one above it
    // does not fit the new text, no larger one does: go on down from it.
    if (sameBounds && memo.size < startSize &&
        !Fits(measurer, text, face, maxWidth, maxHeight, memo.size + 4)) {
        size = memo.size;
    }
    size = FitDownFrom(measurer, text, face, maxWidth, maxHeight, size);
    memo = FitMemo{text, face, maxWidth, maxHeight, startSize, size};
    return size;
}

DisplayLayout::NameFit DisplayLayout::FitName(TextMeasurer& measurer, const std::string& name,
                                              const std::string& format, const std::string& face,
                                              int maxWidth, int maxHeight, int startSize,
                                              int floorSize, int maxLines) {
    const std::string text = FormatText(format, name);
    const int oneLine = FitDownFrom(measurer, text, face, maxWidth, maxHeight, startSize);
    // The largest size a line of which is low enough; the floor gives way to it.
    const int lowEnough =
        FitDownFrom(measurer, text, face, std::numeric_limits<int>::max(), maxHeight, startSize);
    const int readable = std::min(floorSize, lowEnough);
    if (oneLine >= readable) {
        return {oneLine, {text}};
    }
    for (int size = startSize; size >= readable; size -= 4) {
        const int lines = LinesThatFit(measurer, text, face, size, maxHeight, maxLines);
        // One line is too wide here, and lines no wider than the bounds hold
        // at most their width's worth of the text (and a space at each break).
        if (lines < 2 || measurer.Measure(size, face, text).width >= lines * (maxWidth + size)) {
            continue;
        }
        std::vector<std::string> wrapped =
            WrapText(measurer, text, face, size, maxWidth, static_cast<std::size_t>(lines));
        if (wrapped.size() <= static_cast<std::size_t>(lines)) {
            return {size, std::move(wrapped)};
        }
    }
    const int lines =
        std::max(1, LinesThatFit(measurer, text, face, readable, maxHeight, maxLines));
    return {readable, WrapCutName(measurer, name, format, face, readable, maxWidth, lines)};
}

std::string DisplayLayout::FitOneLine(TextMeasurer& measurer, const std::string& name,
                                      const std::string& format, const std::string& face, int size,
                                      int maxWidth) {
    const std::string text = FormatText(format, name);
    if (measurer.Measure(size, face, text).width < maxWidth) {
        return text;
    }
    const std::vector<std::string> lines =
        WrapCutName(measurer, name, format, face, size, maxWidth, 1);
    return lines.empty() ? text : lines.front();
}

void DisplayLayout::SetName(const std::string& name, const std::string& format) {
    name_ = name;
    nameFormat_ = format;
    labels[kNameLabel].text = FormatText(format, name);
}

void DisplayLayout::SetSmallLayout(bool small) {
    smallLayout = small;
    const int size = small ? kSmallButtonSize : kNormalButtonSize;
    for (int i = 0; i < kButtonCount; ++i) {
        DisplayButton& button = buttons[i];
        button.SetPicture(std::string(kPictureNames[i]) + (small ? "-24" : ""));
        button.x = 0;
        button.y = 0;
        button.width = size;
        button.height = size;
    }
    SetLabelsShown(kPreviousCaption, kNextNameLabel, !small);
}

int DisplayLayout::TextScalePercent(int height) {
    return std::clamp(height * 100 / kDefaultHeight, 100, kMaxTextScalePercent);
}

void DisplayLayout::FitLabelFonts(TextMeasurer& measurer) {
    DisplayLabel& name = labels[kNameLabel];
    DisplayLabel& status = labels[kStatusLabel];
    name.fontFace = fontFace;
    status.fontFace = fontFace;
    const int maxWidth = smallLayout ? width - 4 : width - 64;
    const int maxHeight = height / 3;
    const int percent = options.scaleText ? TextScalePercent(height) : 100;
    const int largeStart = kNameStartSize * percent / 100;
    const int smallStart = kStatusStartSize * percent / 100;
    const bool large = options.largeCountdown;
    // The name as the large text wraps into lines; as the smaller line it
    // keeps to one, cut where it must be, within the room under it.
    // In the small layout it is the top line, cut to the width at the size
    // the countdown has there (no lines: 0).
    const bool topLine = large && smallLayout;
    const int nameStart = !large ? largeStart : topLine ? kSmallStatusSize : smallStart;
    const int nameLines = !large ? kNameMaxLines : topLine ? 0 : 1;
    const int nameHeight = !large ? maxHeight : height / 7 - 4;
    // Clear of the settings button in the top corner, on either side.
    const int topWidth = width - 2 * (kSmallButtonSize + 12);
    NameMemo& memo = nameFit_;
    if (memo.name != name_ || memo.format != nameFormat_ || memo.face != fontFace ||
        memo.maxWidth != maxWidth || memo.maxHeight != nameHeight || memo.startSize != nameStart ||
        memo.maxLines != nameLines) {
        memo = NameMemo{name_,
                        nameFormat_,
                        fontFace,
                        maxWidth,
                        nameHeight,
                        nameStart,
                        nameLines,
                        topLine ? NameFit{kSmallStatusSize,
                                          {FitOneLine(measurer, name_, nameFormat_, fontFace,
                                                      kSmallStatusSize, topWidth)}}
                                : FitName(measurer, name_, nameFormat_, fontFace, maxWidth,
                                          nameHeight, nameStart, kNameFloorSize, nameLines)};
    }
    name.fontSize = memo.fit.size;
    if (large) {
        status.fontSize = FitFontSizeAgain(measurer, status.text, fontFace, maxWidth, maxHeight,
                                           largeStart, statusFit_);
        return;
    }
    status.fontSize = smallLayout ? kSmallStatusSize
                                  : FitFontSizeAgain(measurer, status.text, fontFace, maxWidth,
                                                     maxHeight, smallStart, statusFit_);
}

void DisplayLayout::ApplySizeThresholds() {
    const bool belowThreshold = width < kSmallWidth || height < kSmallHeight;
    if (belowThreshold != smallLayout) {
        SetSmallLayout(belowThreshold);
    }
    // Decided by the size alone: a window resized or restored low, with no
    // pointer over it since, is compact all the same.
    compactLayout = height < kCompactHeight;
    if (compactLayout) {
        controlsShown = false;
    }
}

void DisplayLayout::PositionLabels(TextMeasurer& measurer) {
    DisplayLabel& name = labels[kNameLabel];
    DisplayLabel& status = labels[kStatusLabel];
    // The name's lines as one block, each line centred on its own.
    const std::vector<std::string>& lines =
        nameFit_.fit.lines.empty() ? std::vector<std::string>{name.text} : nameFit_.fit.lines;
    nameLines.assign(lines.size(), name);
    TextSize nameSize;
    std::vector<int> lineWidths;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        nameLines[i].text = lines[i];
        const TextSize line = MeasureLabel(measurer, nameLines[i]);
        lineWidths.push_back(line.width);
        nameSize.width = std::max(nameSize.width, line.width);
        nameSize.height = std::max(nameSize.height, line.height);
    }
    const int lineHeight = nameSize.height;
    nameSize.height *= static_cast<int>(lines.size());
    statusSize = MeasureLabel(measurer, status);
    name.x = (width - nameSize.width) / 2;
    status.x = (width - statusSize.width) / 2;
    name.visible = true;
    const bool large = options.largeCountdown;
    if (!compactLayout) {
        const int upper = (height / 6) * 2;
        const int lower = smallLayout ? 4 : (height / 7) * 6;
        name.y = large ? lower : upper;
        status.y = large ? upper : lower;
    } else if (large) {
        // The name on the top line, the countdown in the room below; too
        // low for both, the countdown alone.
        name.y = 4;
        const int top = nameSize.height + 8;
        const int room = height - 4 - statusSize.height - top;
        name.visible = room >= 0;
        status.y = name.visible ? room / 2 + top : (height - statusSize.height) / 2;
    } else {
        status.y = 4;
        const int top = status.visible ? statusSize.height + 8 : 0;
        const int margin = status.visible ? 4 : 0;
        const int room = height - 2 * margin - nameSize.height - top;
        name.y = room / 2 + top;
        // Too low for both, or for a name as large as the captions: the
        // countdown alone.
        name.visible = (room >= 0 && name.fontSize >= kCaptionSize) || !status.visible;
    }
    for (std::size_t i = 0; i < nameLines.size(); ++i) {
        nameLines[i].x = (width - lineWidths[i]) / 2;
        nameLines[i].y = name.y + static_cast<int>(i) * lineHeight;
        nameLines[i].visible = name.visible;
    }
}

void DisplayLayout::LayoutButtons(TextMeasurer& measurer, const DisplaySession& session,
                                  bool shown) {
    for (DisplayButton& button : buttons) {
        button.visible = shown;
    }
    SetLabelsShown(kPreviousCaption, kNextNameLabel, shown && !smallLayout);
    if (!shown) {
        return;
    }

    // The buttons follow the display's menu: a command the menu leaves out
    // has no button, except previous, which keeps its place greyed so the
    // row does not shift between the first activity and the second.
    const SessionCommandStates commands = session.Commands();
    const bool reminder = commands.markCompleted;
    const bool withCaption = !smallLayout;
    buttons[kPlay].visible = commands.unpause;
    buttons[kPause].visible = commands.pause;
    buttons[kRestart].visible = commands.restart;
    buttons[kCompleted].visible = commands.markCompleted;
    buttons[kNext].visible = commands.next;
    EnableButtons(session);
    labels[kPlayCaption].visible = buttons[kPlay].visible && withCaption;
    labels[kPauseCaption].visible = buttons[kPause].visible && withCaption;
    labels[kRestartCaption].visible = buttons[kRestart].visible && withCaption;
    labels[kCompletedCaption].visible = buttons[kCompleted].visible && withCaption;
    labels[kNextCaption].visible = buttons[kNext].visible && withCaption;
    labels[kNextCaption].text = !commands.nextFinishes
                                    ? Tr(kCaptions[kNext])
                                    // TRANSLATORS: caption under the display's next button on
                                    // the last activity: it finishes the session.
                                    : Tr("Finish");

    const int gap = smallLayout ? 4 : 16;
    const int buttonWidth = buttons[kPlay].width;
    const int y = (height / 6) * 4;
    const int x0 = (width - (5 * buttonWidth + 4 * gap)) >> 1;
    const int half = (gap + buttonWidth) / 2;
    auto place = [&](int button, int x) {
        buttons[button].x = x;
        buttons[button].y = y;
        PlaceCaption(measurer, button, kPreviousCaption + button);
    };

    place(kPrevious, x0);
    const int x1 = x0 + buttonWidth + gap + half;
    int x2 = x1 + half;
    if (!reminder) {
        place(kPlay, x1);
        place(kPause, x1);
        x2 = x1 + gap + buttonWidth;
    }
    place(kRestart, x2);
    place(kCompleted, x2);
    const int x3 = x2 + gap + buttonWidth + half + (reminder ? half : 0);
    place(kNext, x3);
    buttons[kSettings].x = width - buttonWidth - 8;
    buttons[kSettings].y = 8;
    PlaceCaption(measurer, kSettings, kSettingsCaption);

    PlacePreviousAndNextLabels(measurer, session);
}

void DisplayLayout::EnableButtons(const DisplaySession& session) {
    buttons[kPrevious].enabled = session.Commands().previous;
}

void DisplayLayout::PlacePreviousAndNextLabels(TextMeasurer& measurer,
                                               const DisplaySession& session) {
    DisplayLabel& previous = labels[kPreviousNameLabel];
    DisplayLabel& next = labels[kNextNameLabel];
    // Each keeps to its half of the bottom edge, 8 from the side, 8 apart,
    // and 8 above the progress when it shows.
    const int neighbourWidth = width / 2 - 12;
    const int bottom = progressTrack.visible ? progressTrack.y : height;
    previous.visible = !session.previousName.empty() && !smallLayout;
    if (previous.visible) {
        // TRANSLATORS: bottom left of the display; %s is the previous activity's name.
        previous.text = FitOneLine(measurer, session.previousName, Tr("Previous %s"),
                                   previous.fontFace, previous.fontSize, neighbourWidth);
        const TextSize size = MeasureLabel(measurer, previous);
        previous.x = 8;
        previous.y = bottom - size.height - 8;
    }
    next.visible = !session.nextName.empty() && !smallLayout;
    if (next.visible) {
        // TRANSLATORS: bottom right of the display; %s is the next activity's name.
        next.text = FitOneLine(measurer, session.nextName, Tr("Next %s"), next.fontFace,
                               next.fontSize, neighbourWidth);
        const TextSize size = MeasureLabel(measurer, next);
        next.x = width - size.width - 8;
        next.y = previous.visible ? previous.y : bottom - size.height - 8;
    }
}

void DisplayLayout::PlaceCaption(TextMeasurer& measurer, int button, int label) {
    const DisplayButton& owner = buttons[button];
    DisplayLabel& caption = labels[label];
    const TextSize size = MeasureLabel(measurer, caption);
    caption.y = owner.y + owner.height + 7;
    // Centres the caption in a strip reaching 32 pixels beyond the button on both sides. At width
    // 800 the settings button is at 728, so a caption 92 wide gets 728 - 32 + 18 = 714 and is then
    // moved to 708. One wider than the window starts at 0.
    caption.x = owner.x - 32 + (owner.width + 64 - size.width) / 2;
    // A caption wider than its button's room (a longer language) is pushed
    // back inside the window rather than cut at its edge.
    caption.x = std::max(0, std::min(caption.x, width - size.width));
    // Copied at placing time, so a later change of the button's colour reaches the caption at the
    // next layout.
    caption.colour = owner.colour;
}

DisplayLayout::Bar DisplayLayout::ProgressTrack(int width, int height) {
    const int thickness = std::clamp(height / 60, 4, 24);
    return Bar{0, height - thickness, width, thickness, true};
}

DisplayLayout::Bar DisplayLayout::ProgressFill(const Bar& track, int secondsLeft,
                                               int plannedSeconds, bool rightToLeft) {
    Bar fill = track;
    const std::int64_t left = std::clamp(secondsLeft, 0, std::max(0, plannedSeconds));
    fill.width =
        plannedSeconds > 0
            ? static_cast<int>(static_cast<std::int64_t>(track.width) * left / plannedSeconds)
            : 0;
    if (rightToLeft) {
        fill.x = track.x + track.width - fill.width;
    }
    return fill;
}

void DisplayLayout::PlaceProgress(const DisplaySession& session) {
    progressTrack = ProgressTrack(width, height);
    progressTrack.visible = options.showProgress && session.hasCurrentActivity && session.timer;
    progressFill =
        ProgressFill(progressTrack, session.secondsLeft, session.plannedSeconds, rightToLeft);
    progressFill.visible = progressTrack.visible && progressFill.width > 0;
}

void DisplayLayout::PlaceExtras(TextMeasurer& measurer, const DisplaySession& session) {
    PlaceProgress(session);
    const DisplayLabel& status = labels[kStatusLabel];
    const int bottom = progressTrack.visible ? progressTrack.y : height;
    const int lineSize = std::max(kCaptionSize, status.fontSize / 2);

    // The end time right under the countdown, when there is room for it.
    endTimeLabel.fontFace = fontFace;
    endTimeLabel.fontSize = lineSize;
    endTimeLabel.visible = options.showEndTime && !compactLayout && status.visible &&
                           session.hasCurrentActivity && !endTimeLabel.text.empty();
    // Whether a box is clear of the buttons and the texts around them.
    auto clearOfControls = [&](int x, int y, int w, int h) {
        auto apart = [&](int otherX, int otherY, int otherW, int otherH) {
            return x + w <= otherX || otherX + otherW <= x || y + h <= otherY ||
                   otherY + otherH <= y;
        };
        for (const DisplayButton& button : buttons) {
            if (button.visible && !apart(button.x, button.y, button.width, button.height)) {
                return false;
            }
        }
        for (int i = kPreviousCaption; i < kLabelCount; ++i) {
            const TextSize size =
                labels[i].visible ? MeasureLabel(measurer, labels[i]) : TextSize{};
            if (labels[i].visible && !apart(labels[i].x, labels[i].y, size.width, size.height)) {
                return false;
            }
        }
        return true;
    };
    if (endTimeLabel.visible) {
        endTimeSize = MeasureLabel(measurer, endTimeLabel);
        endTimeLabel.x = (width - endTimeSize.width) / 2;
        endTimeLabel.y = status.y + statusSize.height;
        endTimeLabel.visible =
            endTimeLabel.y + endTimeSize.height <= bottom && endTimeSize.width < width &&
            clearOfControls(endTimeLabel.x, endTimeLabel.y, endTimeSize.width, endTimeSize.height);
    }

    // The place in the corner where reading starts; beside the settings
    // button when that stands in the same corner.
    placeLabel.fontFace = fontFace;
    placeLabel.fontSize = lineSize;
    placeLabel.visible = options.showProgress && !compactLayout && session.hasCurrentActivity &&
                         session.activityCount > 0 && !placeLabel.text.empty();
    if (!placeLabel.visible) {
        return;
    }
    const TextSize place = MeasureLabel(measurer, placeLabel);
    const int margin = smallLayout ? 4 : 8;
    placeLabel.y = margin;
    placeLabel.x = margin;
    if (rightToLeft) {
        const DisplayButton& settings = buttons[kSettings];
        placeLabel.x = (settings.visible ? settings.x : width) - margin - place.width;
    }
    // Never over the other lines: a narrow window's top line has no room.
    auto overlaps = [&](int x, int y, int w, int h) {
        return placeLabel.x < x + w && x < placeLabel.x + place.width && placeLabel.y < y + h &&
               y < placeLabel.y + place.height;
    };
    const DisplayLabel& name = labels[kNameLabel];
    int nameHeight = 0;
    for (const DisplayLabel& line : nameLines) {
        nameHeight += MeasureLabel(measurer, line).height;
    }
    const int nameWidth = width - 2 * name.x;
    placeLabel.visible =
        placeLabel.x >= 0 &&
        clearOfControls(placeLabel.x, placeLabel.y, place.width, place.height) &&
        !(status.visible && overlaps(status.x, status.y, statusSize.width, statusSize.height)) &&
        !(name.visible && overlaps(name.x, name.y, nameWidth, nameHeight)) &&
        !(endTimeLabel.visible &&
          overlaps(endTimeLabel.x, endTimeLabel.y, endTimeSize.width, endTimeSize.height));
}

bool DisplayLayout::UpdateHotZone(int x, int y) {
    compactLayout = false;
    if (height < kCompactHeight) {
        // With the controls off here, a later call that finds the pointer in a zone of a taller
        // window reports them as newly on.
        controlsShown = false;
        compactLayout = true;
        return false;
    }
    const bool wasShown = controlsShown;
    auto inside = [x, y](int left, int top, int zoneWidth, int zoneHeight) {
        // The left and top edges belong to a zone, the right and bottom ones do not: at width 800
        // the left quarter ends with x = 199.
        return left <= x && x < left + zoneWidth && top <= y && y < top + zoneHeight;
    };
    controlsShown = inside(0, height / 2, width, height / 2) || inside(0, 0, width / 4, height) ||
                    inside((width / 4) * 3, 0, width / 4, height);
    return controlsShown && !wasShown;
}

// Both ends are included, so the range relies on the order of LabelIndex.
void DisplayLayout::SetLabelsShown(int first, int last, bool shown) {
    for (int i = first; i <= last; ++i) {
        labels[i].visible = shown;
    }
}

TextSize DisplayLayout::MeasureLabel(TextMeasurer& measurer, const DisplayLabel& label) const {
    return measurer.Measure(label.fontSize, label.fontFace, label.text);
}

}  // namespace quillmark
