#include "display/DisplayScene.h"

#include "display/DisplayColours.h"
#include "display/DisplaySession.h"
#include "session/Clock.h"
#include "session/SessionCommands.h"
#include "session/SessionManager.h"
#include "util/Translation.h"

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

Repaint DisplayScene::UpdateStatus(const std::string& name, const std::string& statusText,
                                   bool canMarkCompleted) {
    const DisplayLabel oldName = layout_.labels[DisplayLayout::kNameLabel];
    const DisplayLabel oldStatus = layout_.labels[DisplayLayout::kStatusLabel];
    const bool changed = SetStatus(name, statusText, canMarkCompleted);
    if (session_.IsChangingActivity()) {
        HandleMouse(PointerState{}, false);
        return Repaint::All();
    }
    if (!changed) {
        return Repaint::None();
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
        return Repaint::Area(newStatus.x - side, newStatus.y - kMargin, line.width + 2 * side,
                             line.height + 2 * kMargin);
    }
    return Repaint::All();
}

const std::vector<RenderItem>& DisplayScene::Layout(TextMeasurer& measurer, int width, int height) {
    layout_.width = width;
    layout_.height = height;
    layout_.FitLabelFonts(measurer);
    layout_.ApplySizeThresholds();
    layout_.PositionLabels(measurer);
    const DisplaySession session = DisplaySession::From(session_);
    if (session.hasCurrentActivity) {
        layout_.LayoutButtons(measurer, session, layout_.controlsShown);
        UpdateHover();
        StepColours(session);
        minWidth_ = kMinWidth;
        minHeight_ = kMinHeight;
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
    labels[DisplayLayout::kStatusLabel].colour = session.Foreground();
    labels[DisplayLayout::kStatusLabel].visible =
        !(session.canMarkCompleted && layout_.smallLayout);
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
    if (inside && layout_.UpdateHotZone(pointer.x, pointer.y) && session.hasCurrentActivity) {
        controlsFade_.Start(session.Background(), session.Foreground(), NowMs(), kControlsFadeMs);
    }
    if (session.changingActivity) {
        activityChanged_ = true;
        changed = true;
    }
    if (inside) {
        changed = RunButtons(pointer, session) || changed;
    } else {
        for (DisplayButton& button : layout_.buttons) {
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
            if (showMenu_) {
                showMenu_();
            }
            break;
    }
}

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
}

std::uint32_t DisplayScene::NowMs() const {
    return static_cast<std::uint32_t>(clock_.NowMilliseconds());
}

}  // namespace quillmark
