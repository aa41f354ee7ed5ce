#pragma once

#include <functional>
#include <memory>
#include <string>

#include "display/AccessibleChildren.h"
#include "display/DisplayAccessibleState.h"
#include "display/SpokenCountdown.h"

class wxWindow;

namespace quillmark {

class SessionManager;
class WidgetAccessible;

// The display as an assistive technology reads it: the window and its
// surface named after the list, the activity and its state, a label whose
// name is the time left when asked for, the picture buttons as push
// buttons, and last a live region through which the countdown is said at
// its moments (SpokenCountdown). The windows and the session must outlive
// this object.
class DisplayAccessible : public AccessibleChildren {
public:
    // Runs a button's menu command (DisplayAccessibleState::ButtonCommand);
    // 0 opens the display's menu.
    using PressFunction = std::function<void(int command)>;

    DisplayAccessible(wxWindow& frame, wxWindow& surface, const SessionManager& session,
                      PressFunction press);
    ~DisplayAccessible() override;

    // What the time-left label's description reads: the end time's line
    // as shown.
    void SetEndTimeLine(std::function<std::string()> line) { endTimeLine_ = std::move(line); }
    // Tells the name and description anew when the activity or its state
    // changed since they were last told, and says what the session's moment
    // calls for; does nothing otherwise.
    void Update();
    // Says the time left now, as asked for.
    void SpeakTimeLeft();
    // What was said last, or empty text.
    const std::string& LastSpoken() const { return spoken_; }

    int ChildCount() const override;
    AccessibleItem Child(int index) const override;
    void Press(int index) override;

private:
    void Tell();
    void Speak(const std::string& text);

    const SessionManager& session_;
    PressFunction press_;
    std::function<std::string()> endTimeLine_;
    DisplayAccessibleState told_;
    SpokenCountdown::Moment heard_;
    std::string spoken_;
    std::unique_ptr<WidgetAccessible> frame_;
    std::unique_ptr<WidgetAccessible> surface_;
};

}  // namespace quillmark
