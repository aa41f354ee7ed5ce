#include "display/DisplayScene.h"

#include <algorithm>

#include "display/Contrast.h"
#include "display/DisplayColours.h"
#include "display/DisplaySession.h"
#include "session/Clock.h"
#include "session/SessionCommands.h"
#include "session/SessionManager.h"
#include "util/Translation.h"
#include "util/WallClock.h"

namespace quillmark {

DisplayScene::DisplayScene(const SessionManager& session, SessionCommands& commands, Clock& clock,
                           const std::string& interfaceFace)
    : session_(session), commands_(commands), clock_(clock), layout_(interfaceFace) {
    // The first fade step copies `to` into `current`, so the first session
    // after start-up fades in from red.
    backgroundFade_.from = DisplayColours::kFirstBackground;
    backgroundFade_.to = DisplayColours::kFirstBackground;
}

bool DisplayScene::SetStatus(const std::string& name, const std::string& statusText,
                             bool canMarkCompleted) {
    DisplayLabel& nameLabel = layout_.labels[DisplayLayout::kNameLabel];
    DisplayLabel& statusLabel = layout_.labels[DisplayLayout::kStatusLabel];
    const DisplayLabel oldName = nameLabel;
    const DisplayLabel oldStatus = statusLabel;

    // TRANSLATORS: the display's activity name while the session is paused; %s is the name.
    layout_.SetName(name, session_.IsPaused() ? Tr("%s (Paused)") : std::string("%s"));
    statusLabel.text = canMarkCompleted
                           // TRANSLATORS: shown on the display for a reminder; "Complete" is the
                           // caption of the button that marks it completed.
                           ? Tr("Mark \"Complete\" or Continue...")
                           : statusText;
    statusLabel.visible = !(canMarkCompleted && layout_.smallLayout);

    return nameLabel.text != oldName.text || statusLabel.text != oldStatus.text ||
           statusLabel.visible != oldStatus.visible;
}

void DisplayScene::SetEndTimeClock(const WallClock& wallClock, const TimeZone& zone,
                                   ClockForm form) {
    wallClock_ = &wallClock;
    zone_ = &zone;
    clockForm_ = form;
}

void DisplayScene::UpdateExtraTexts() {
    std::int64_t ends = 0;
    if (wallClock_ != nullptr && zone_ != nullptr) {
        ends = endTime_.Steady(SessionEndTime::EndsAt(session_, *wallClock_));
    }
    layout_.endTimeLabel.text =
        ends != 0 ? SessionEndTime::Line(ends, session_.IsPaused(), *zone_, clockForm_) : "";
    layout_.placeLabel.text = session_.IsRunning()
                                  // TRANSLATORS: the display's top corner: the current activity's
                                  // place in the session, %1$d of %2$d activities ("3 of 7").
                                  ? FormatText(Tr("%1$d of %2$d"), session_.GetCurrentIndex() + 1,
                                               session_.GetActivityCount())
                                  : "";
}

DisplaySession DisplayScene::Snapshot() const {
    DisplaySession session = DisplaySession::From(session_);
    if (shownSecondsLeft_ >= 0) {
        session.secondsLeft = shownSecondsLeft_;
    }
    return session;
}

Repaint DisplayScene::UpdateStatus(const std::string& name, const std::string& statusText,
                                   bool canMarkCompleted) {
    const DisplayLabel oldName = layout_.labels[DisplayLayout::kNameLabel];
    const DisplayLabel oldStatus = layout_.labels[DisplayLayout::kStatusLabel];
    const std::string oldEndTime = layout_.endTimeLabel.text;
    const DisplayLayout::Bar oldFill = layout_.progressFill;
    bool changed = SetStatus(name, statusText, canMarkCompleted);
    // The countdown's colour changes at the end's warning.
    changed = changed || session_.IsEndWarned() != countdownWarned_;
    countdownWarned_ = session_.IsEndWarned();
    UpdateExtraTexts();
    shownSecondsLeft_ = session_.GetSecondsLeftNow();
    if (session_.IsChangingActivity()) {
        HandleMouse(PointerState{}, false);
        return Repaint::All();
    }
    Repaint repaint = Repaint::None();
    if (layout_.width > 0) {
        layout_.PlaceProgress(Snapshot());
        const DisplayLayout::Bar& fill = layout_.progressFill;
        if (fill != oldFill && layout_.progressTrack.visible) {
            // The strip between the two ends of the fill that moved.
            const int from = oldFill.x == fill.x ? fill.x + std::min(oldFill.width, fill.width)
                                                 : std::min(oldFill.x, fill.x);
            const int to = oldFill.x == fill.x ? fill.x + std::max(oldFill.width, fill.width)
                                               : std::max(oldFill.x, fill.x);
            const DisplayLayout::Bar& track = layout_.progressTrack;
            repaint.Add(from, track.y, to - from, track.height);
        }
    }
    if (layout_.endTimeLabel.text != oldEndTime && layout_.endTimeLabel.visible) {
        // Its row across the window: the new text may be wider than the old.
        repaint.Add(0, layout_.endTimeLabel.y - kMargin, layout_.width,
                    layout_.endTimeSize.height + 2 * kMargin);
    }
    if (!changed) {
        return repaint;
    }
    const DisplayLabel& newName = layout_.labels[DisplayLayout::kNameLabel];
    const DisplayLabel& newStatus = layout_.labels[DisplayLayout::kStatusLabel];
    // A countdown that only moves on keeps its length, so its fitted size,
    // height and centre: its line, widened by half a line height on each
    // side for digits of other widths, is all that changes.
    const bool onlyTheCountdown = newName.text == oldName.text && oldStatus.visible &&
                                  newStatus.visible &&
                                  newStatus.text.size() == oldStatus.text.size() &&
                                  layout_.statusSize.height > 0 && !IsFading();
    if (onlyTheCountdown) {
        const TextSize line = layout_.statusSize;
        const int side = line.height / 2;
        repaint.Add(newStatus.x - side, newStatus.y - kMargin, line.width + 2 * side,
                    line.height + 2 * kMargin);
        return repaint;
    }
    return Repaint::All();
}

const std::vector<RenderItem>& DisplayScene::Layout(TextMeasurer& measurer, int width, int height) {
    layout_.width = width;
    layout_.height = height;
    layout_.FitLabelFonts(measurer);
    layout_.ApplySizeThresholds();
    layout_.PositionLabels(measurer);
    const DisplaySession session = Snapshot();
    if (session.hasCurrentActivity) {
        layout_.PlaceProgress(session);
        layout_.LayoutButtons(measurer, session, layout_.controlsShown);
        layout_.PlaceExtras(measurer, session);
        UpdateHover();
        StepColours(session);
        minWidth_ = kMinWidth;
        minHeight_ = kMinHeight;
    } else {
        layout_.endTimeLabel.visible = false;
        layout_.placeLabel.visible = false;
        layout_.progressTrack.visible = false;
        layout_.progressFill.visible = false;
    }
    BuildDisplayList();
    return renderItems_;
}

void DisplayScene::StepColours(const DisplaySession& session) {
    // Bring the fades up to now first: a fade that has just ended must count
    // as having reached its target, not restart from where the last frame was.
    StepFades();
    const std::uint32_t now = NowMs();
    const ActivityColour target = session.Background();
    const std::uint32_t duration = session.paused ? kPauseFadeMs : kActivityFadeMs;
    if (activityChanged_ ||
        (!backgroundFade_.IsRunning(now) && target != backgroundFade_.current)) {
        backgroundFade_.Start(Opaque(backgroundFade_.current), target, now, duration);
        if (layout_.controlsShown) {
            controlsFade_.Start(session.Foreground(), session.Foreground(), now, 0);
        }
    }
    activityChanged_ = false;
    StepFades();

    auto& labels = layout_.labels;
    labels[DisplayLayout::kNameLabel].colour = session.Foreground();
    labels[DisplayLayout::kStatusLabel].colour = session.CountdownColour();
    labels[DisplayLayout::kStatusLabel].visible =
        !(session.canMarkCompleted && layout_.smallLayout);
    layout_.endTimeLabel.colour = session.Foreground();
    layout_.placeLabel.colour = session.Foreground();
    // The progress in tints of the ground it stands on: the fill stands out
    // from it as a graphic must (3:1), the track only just.
    const ActivityColour ground = Opaque(backgroundFade_.current);
    const Rgb groundRgb{ground.red, ground.green, ground.blue};
    const Rgb extreme = contrast::ExtremeAgainst(groundRgb);
    auto colour = [](Rgb rgb) { return ActivityColour{rgb.red, rgb.green, rgb.blue, 255}; };
    progressFillColour_ = colour(contrast::TintReaching(groundRgb, extreme, contrast::kGraphic));
    progressTrackColour_ = colour(contrast::TintReaching(groundRgb, extreme, 1.25));
    const ActivityColour controls = Opaque(controlsFade_.current);
    for (int i = DisplayLayout::kPreviousCaption; i < DisplayLayout::kLabelCount; ++i) {
        labels[i].colour = controls;
    }
    const ActivityColour dimmed = Dimmed(controls, Opaque(backgroundFade_.current));
    for (int i = 0; i < DisplayLayout::kButtonCount; ++i) {
        DisplayButton& button = layout_.buttons[i];
        button.colour = !button.enabled  ? dimmed
                        : button.hovered ? DisplayColours::kHighlight
                                         : controls;
        labels[DisplayLayout::kPreviousCaption + i].colour = button.colour;
    }
}

void DisplayScene::UpdateHover() {
    // Buttons that just appeared or moved under a pointer that did not move
    // are hovered all the same: there may be no mouse event for a while.
    for (int i = 0; i < DisplayLayout::kButtonCount; ++i) {
        DisplayButton& button = layout_.buttons[i];
        button.hovered = pointerInside_ && button.visible && button.enabled &&
                         button.Contains(lastPointer_.x, lastPointer_.y);
    }
}

bool DisplayScene::StepFades() {
    // Both results are stored before they are combined; calling the second step inside the `||`
    // would skip it whenever the background moved.
    const bool background = backgroundFade_.Step(NowMs());
    const bool controls = controlsFade_.Step(NowMs());
    return background || controls;
}

bool DisplayScene::IsFading() const {
    const std::uint32_t now = NowMs();
    return backgroundFade_.IsRunning(now) || controlsFade_.IsRunning(now);
}

bool DisplayScene::HandleMouse(const PointerState& pointer, bool inside) {
    const DisplaySession session = DisplaySession::From(session_);
    lastPointer_ = pointer;
    pointerInside_ = inside;
    const bool wasShown = layout_.controlsShown;
    const bool wasCompact = layout_.compactLayout;
    bool changed = false;
    // The hot zone is updated even without an activity, but only with one do the controls start to
    // rise, from the background colour to the text colour.
    if (inside && layout_.UpdateHotZone(pointer.x, pointer.y) && session.hasCurrentActivity) {
        controlsFade_.Start(session.Background(), session.Foreground(), NowMs(), kControlsFadeMs);
    }
    if (session.changingActivity) {
        activityChanged_ = true;
        changed = true;
    }
    if (inside) {
        // RunButtons stands first so that it runs even when `changed` is already true; otherwise
        // clicks would be lost. StepFades leads the return for the same reason.
        changed = RunButtons(pointer, session) || changed;
    } else {
        for (DisplayButton& button : layout_.buttons) {
            // Only a lost hover counts as a change here; a press is dropped without asking for a
            // repaint.
            changed = changed || button.hovered;
            button.hovered = false;
            button.pressed = false;
        }
    }
    changed = changed || wasShown != layout_.controlsShown || wasCompact != layout_.compactLayout;
    return StepFades() || changed;
}

bool DisplayScene::RunButtons(const PointerState& pointer, const DisplaySession& session) {
    // The session may have moved on since the last layout.
    layout_.EnableButtons(session);
    bool changed = false;
    for (int i = 0; i < DisplayLayout::kButtonCount; ++i) {
        DisplayButton& button = layout_.buttons[i];
        const bool wasHovered = button.hovered && button.visible;
        if (button.UpdateMouse(pointer)) {
            RunCommand(i);
            activityChanged_ = true;
            changed = true;
        }
        changed = changed || wasHovered != (button.hovered && button.visible);
    }
    return changed;
}

void DisplayScene::RunCommand(int button) {
    switch (button) {
        case DisplayLayout::kPrevious:
            commands_.PreviousActivity();
            break;
        case DisplayLayout::kNext:
            commands_.NextActivity();
            break;
        case DisplayLayout::kPlay:
        case DisplayLayout::kPause:
            commands_.TogglePause();
            break;
        case DisplayLayout::kRestart:
            commands_.RestartActivity();
            break;
        case DisplayLayout::kCompleted:
            commands_.MarkActivityCompleted();
            break;
        case DisplayLayout::kSettings:
            // Calling an empty std::function would throw, so without a handler the click does
            // nothing here.
            if (showMenu_) {
                showMenu_();
            }
            break;
    }
}

// Takes effect on the buttons at once, but the display list keeps its old items until the next
// Layout.
void DisplayScene::ResetControls() {
    layout_.controlsShown = false;
    for (DisplayButton& button : layout_.buttons) {
        button.hovered = false;
        button.pressed = false;
        button.visible = false;
    }
}

void DisplayScene::SetFontFace(const std::string& face) { layout_.fontFace = face; }

void DisplayScene::BuildDisplayList() {
    renderItems_.clear();
    renderItems_.push_back(RenderItem::Rectangle(0, 0, layout_.width, layout_.height,
                                                 Opaque(backgroundFade_.current)));
    auto bar = [this](const DisplayLayout::Bar& strip, ActivityColour colour) {
        if (strip.visible) {
            renderItems_.push_back(
                RenderItem::Rectangle(strip.x, strip.y, strip.width, strip.height, colour));
        }
    };
    bar(layout_.progressTrack, progressTrackColour_);
    bar(layout_.progressFill, progressFillColour_);
    for (const DisplayButton& button : layout_.buttons) {
        button.Draw(renderItems_);
    }
    auto draw = [this](const DisplayLabel& label) {
        if (label.visible) {
            renderItems_.push_back(RenderItem::Text(label.x, label.y, label.text, label.colour,
                                                    label.fontSize, label.fontFace));
        }
    };
    // A timer run past its time shows its count up inverted, the text in
    // the background's colour on a band of the text's: the same two colours,
    // so as readable, and plain to see from afar. The band stays inside the
    // area a moving countdown repaints.
    const DisplayLabel& status = layout_.labels[DisplayLayout::kStatusLabel];
    const bool overtime = status.visible && layout_.statusSize.height > 0 &&
                          session_.IsInOvertime();
    for (int i = 0; i < DisplayLayout::kLabelCount; ++i) {
        if (i == DisplayLayout::kStatusLabel && overtime) {
            const int side = layout_.statusSize.height / 4;
            renderItems_.push_back(RenderItem::Rectangle(
                status.x - side, status.y - kMargin, layout_.statusSize.width + 2 * side,
                layout_.statusSize.height + 2 * kMargin, status.colour));
            DisplayLabel inverted = status;
            inverted.colour = Opaque(backgroundFade_.current);
            draw(inverted);
            continue;
        }
        if (i != DisplayLayout::kNameLabel) {
            draw(layout_.labels[i]);
            continue;
        }
        for (DisplayLabel line : layout_.nameLines) {
            line.colour = layout_.labels[i].colour;  // stepped after the placing
            draw(line);
        }
    }
    draw(layout_.endTimeLabel);
    draw(layout_.placeLabel);
}

// In 32 bits the milliseconds wrap after about 49.7 days; the value serves only to time fades.
std::uint32_t DisplayScene::NowMs() const {
    return static_cast<std::uint32_t>(clock_.NowMilliseconds());
}

}  // namespace quillmark
