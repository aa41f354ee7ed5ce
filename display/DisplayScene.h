#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "display/ColourFade.h"
#include "display/DisplayLayout.h"
#include "display/RenderItem.h"
#include "display/Repaint.h"
#include "session/SessionEndTime.h"
#include "util/TimeOfDayText.h"

namespace quillmark {

class Clock;
class SessionCommands;
class SessionManager;
class TimeZone;
class WallClock;
struct DisplaySession;

// What the standard theme shows and how it reacts, without a toolkit: the
// status lines, the colour fades, the layout pass that turns a client size
// into a display list, and the picture buttons that turn clicks into session
// commands. The session manager, commands and clock are not owned and must
// outlive the scene.
class DisplayScene {
public:
    static constexpr std::uint32_t kPauseFadeMs = 200;
    static constexpr std::uint32_t kActivityFadeMs = 800;
    static constexpr std::uint32_t kControlsFadeMs = 400;
    static constexpr int kMinWidth = 168;
    static constexpr int kMinHeight = 48;

    DisplayScene(const SessionManager& session, SessionCommands& commands, Clock& clock,
                 const std::string& interfaceFace);

    // The name and status lines; a paused session's name reads "… (Paused)"
    // and a reminder awaiting completion shows a prompt. True when what the
    // lines show changed.
    bool SetStatus(const std::string& name, const std::string& statusText, bool canMarkCompleted);

    // A status change of the session: the lines, and when the session is
    // changing activity, buttons that lose hover and press and a new
    // background fade at the next paint. A countdown that only moves on
    // leaves just the status line to repaint.
    Repaint UpdateStatus(const std::string& name, const std::string& statusText,
                         bool canMarkCompleted);

    // The layout pass for a client size: fits and places the texts, steps the
    // colours, places the buttons and rebuilds the display list.
    const std::vector<RenderItem>& Layout(TextMeasurer& measurer, int width, int height);

    // One pointer update at a client position. With `inside` the hot zones
    // and buttons follow the pointer and a completed click runs its command;
    // without, the buttons only lose hover and press. True when something
    // shown changed or a fade is running, i.e. when a repaint is due.
    bool HandleMouse(const PointerState& pointer, bool inside);

    // Hides the controls and forgets hover and press (on show and hide).
    void ResetControls();
    // The user's face for the name and status lines; captions keep theirs.
    void SetFontFace(const std::string& face);
    // What the layout options show from the next layout on.
    void SetOptions(const DisplayLayout::Options& options) { layout_.options = options; }
    const DisplayLayout::Options& GetOptions() const { return layout_.options; }
    void SetRightToLeft(bool rightToLeft) { layout_.rightToLeft = rightToLeft; }
    // Where the end time's line reads the time of day; without, it has none.
    // Not owned; both must outlive the scene.
    void SetEndTimeClock(const WallClock& wallClock, const TimeZone& zone, ClockForm form);
    // Called by the settings button.
    void SetShowMenu(std::function<void()> showMenu) { showMenu_ = std::move(showMenu); }

    // Whether a fade has frames left to show.
    bool IsFading() const;
    int GetMinWidth() const { return minWidth_; }
    int GetMinHeight() const { return minHeight_; }
    const std::vector<RenderItem>& GetRenderItems() const { return renderItems_; }
    const DisplayLayout& GetLayout() const { return layout_; }
    const ColourFade& GetBackgroundFade() const { return backgroundFade_; }

private:
    // Room above and below the status line for glyphs that reach past it.
    static constexpr int kMargin = 2;

    std::uint32_t NowMs() const;
    void StepColours(const DisplaySession& session);
    void UpdateHover();
    bool StepFades();
    bool RunButtons(const PointerState& pointer, const DisplaySession& session);
    void RunCommand(int button);
    void BuildDisplayList();
    // The end time's and the place's texts for the session now.
    void UpdateExtraTexts();
    DisplaySession Snapshot() const;

    const SessionManager& session_;
    SessionCommands& commands_;
    Clock& clock_;
    std::function<void()> showMenu_;
    DisplayLayout layout_;
    ColourFade backgroundFade_;
    ColourFade controlsFade_;
    bool activityChanged_ = false;
    // Whether the countdown was last shown in the colour of the end's warning.
    bool countdownWarned_ = false;
    PointerState lastPointer_;
    bool pointerInside_ = false;
    int minWidth_ = 0;
    int minHeight_ = 0;
    std::vector<RenderItem> renderItems_;
    const WallClock* wallClock_ = nullptr;
    const TimeZone* zone_ = nullptr;
    ClockForm clockForm_ = ClockForm::TwentyFourHour;
    SessionEndTime endTime_;
    // The time left as the last status update told it: what the progress
    // shows until the next, so a paint between two updates draws what the
    // update asked to repaint.
    std::int32_t shownSecondsLeft_ = -1;
    ActivityColour progressFillColour_;
    ActivityColour progressTrackColour_;
};

}  // namespace quillmark
