/*
 * Presents the display to assistive technologies through two widget accessibles, one for the frame
 * and one for the surface, whose children are supplied here. Update compares the session with what
 * was last told and last heard, and passes on only the differences. Child, in contrast, works out
 * the time left and the buttons from the session at each request, so they need no update. Press
 * turns a child index back into a menu command for the callback.
 */
#include "display/DisplayAccessible.h"

#include "display/DisplayLayout.h"
#include "display/DisplayMenuEntries.h"
#include "display/DisplaySession.h"
#include "display/WidgetAccessible.h"
#include "session/SessionManager.h"

namespace quillmark {

namespace {

// The time-left label comes first, then the buttons, then the live region.
constexpr int kTimeLeft = 0;
// With seven buttons, the label is child 0, the buttons are 1 to 7 and the live region is 8, which
// makes nine children.
constexpr int kSpoken = 1 + DisplayLayout::kButtonCount;

}  // namespace

DisplayAccessible::DisplayAccessible(wxWindow& frame, wxWindow& surface,
                                     const SessionManager& session, PressFunction press)
    : session_(session),
      press_(std::move(press)),
      frame_(std::make_unique<WidgetAccessible>(frame, AccessibleRole::Frame)),
      surface_(std::make_unique<WidgetAccessible>(surface, AccessibleRole::Panel, this)) {
    // Needs both accessibles, so it comes after the initialisers have made them.
    Tell();
}

// Defined here because the unique_ptr members need the full WidgetAccessible type to delete it,
// and the header only declares it.
DisplayAccessible::~DisplayAccessible() = default;

void DisplayAccessible::Update() {
    if (!told_.SameAs(session_)) {
        Tell();
    }
    // The new moment is compared with the last one before it replaces it; storing it first would
    // leave no change to find.
    SpokenCountdown::Moment now = SpokenCountdown::Moment::Of(session_);
    const std::string text = SpokenCountdown::Between(heard_, now);
    heard_ = std::move(now);
    if (!text.empty()) {
        Speak(text);
    }
}

void DisplayAccessible::SpeakTimeLeft() {
    Speak(SpokenCountdown::TimeLeft(SpokenCountdown::Moment::Of(session_)));
}

void DisplayAccessible::Speak(const std::string& text) {
    // Stored before the surface is told, so Child already gives the new text if it is asked for
    // during the call.
    spoken_ = text;
    surface_->Speak(kSpoken, text);
}

void DisplayAccessible::Tell() {
    told_ = DisplayAccessibleState::From(session_);
    for (WidgetAccessible* accessible : {frame_.get(), surface_.get()}) {
        accessible->SetName(told_.Name());
        accessible->SetDescription(told_.Description());
    }
}

int DisplayAccessible::ChildCount() const { return kSpoken + 1; }

AccessibleItem DisplayAccessible::Child(int index) const {
    if (index == kSpoken) {
        AccessibleItem region;
        region.role = AccessibleRole::Label;
        region.name = spoken_;
        region.live = true;
        return region;
    }
    if (index == kTimeLeft) {
        AccessibleItem label;
        label.role = AccessibleRole::Label;
        label.name = DisplayAccessibleState::TimeLeft(session_);
        label.description = endTimeLine_ ? endTimeLine_() : std::string();
        return label;
    }
    const DisplaySession session = DisplaySession::From(session_);
    const auto buttons =
        DisplayAccessibleState::Buttons(DisplayMenuEntries(DisplayMenuOptions{}, session), session);
    // Child 3 is button 2, for instance. An index outside the known children makes at() throw.
    return buttons.at(static_cast<std::size_t>(index - 1));
}

void DisplayAccessible::Press(int index) {
    // The label and the live region cannot be pressed, and without a callback a press does
    // nothing.
    if (index > kTimeLeft && index < kSpoken && press_) {
        press_(DisplayAccessibleState::ButtonCommand(index - 1));
    }
}

}  // namespace quillmark
