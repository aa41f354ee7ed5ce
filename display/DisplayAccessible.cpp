#include "display/DisplayAccessible.h"

#include "display/DisplayLayout.h"
#include "display/DisplayMenuEntries.h"
#include "display/DisplaySession.h"
#include "display/WidgetAccessible.h"
#include "session/SessionManager.h"

namespace quillmark {

namespace {

// The time-left label comes first, then the buttons.
constexpr int kTimeLeft = 0;

}  // namespace

DisplayAccessible::DisplayAccessible(wxWindow& frame, wxWindow& surface,
                                     const SessionManager& session, PressFunction press)
    : session_(session),
      press_(std::move(press)),
      frame_(std::make_unique<WidgetAccessible>(frame, AccessibleRole::Frame)),
      surface_(std::make_unique<WidgetAccessible>(surface, AccessibleRole::Panel, this)) {
    Tell();
}

DisplayAccessible::~DisplayAccessible() = default;

void DisplayAccessible::Update() {
    if (!told_.SameAs(session_)) {
        Tell();
    }
}

void DisplayAccessible::Tell() {
    told_ = DisplayAccessibleState::From(session_);
    for (WidgetAccessible* accessible : {frame_.get(), surface_.get()}) {
        accessible->SetName(told_.Name());
        accessible->SetDescription(told_.Description());
    }
}

int DisplayAccessible::ChildCount() const { return 1 + DisplayLayout::kButtonCount; }

AccessibleItem DisplayAccessible::Child(int index) const {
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
    return buttons.at(static_cast<std::size_t>(index - 1));
}

void DisplayAccessible::Press(int index) {
    if (index > kTimeLeft && press_) {
        press_(DisplayAccessibleState::ButtonCommand(index - 1));
    }
}

}  // namespace quillmark
