#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <memory>
#include <string>

#include "model/Activity.h"
#include "model/ActivityColour.h"

class wxColourPickerCtrl;
class wxSpinCtrlDouble;
class wxTextCtrl;

namespace quillmark {

class Messages;

// Edits a timer: name, duration and display colours. Also the Quick Timer's
// form. The dialog never changes an activity: after wxID_OK the caller reads
// the accepted values from the getters.
class WndEditActivityTimer : public wxDialog {
public:
    enum Id {
        ID_TIMER_NAME = 10099,
        ID_TIMER_OK = 10100,
        ID_TIMER_HOURS = 10101,
        ID_TIMER_MINUTES = 10102,
        ID_TIMER_SECONDS = 10103,
    };

    // A new timer: "Untitled Activity", 30 minutes, white on a random colour.
    WndEditActivityTimer(wxWindow* parent, Messages& messages);
    // An existing timer, or with `quickTimer` the activity of a Quick Timer.
    WndEditActivityTimer(wxWindow* parent, Messages& messages, bool quickTimer,
                         std::shared_ptr<const Activity> activity);

    // Named apart from wxWindow's own GetName and colour getters.
    const std::string& GetActivityName() const { return name_; }
    std::int32_t GetDuration() const { return duration_; }
    const ActivityColour& GetActivityForeground() const { return foreground_; }
    const ActivityColour& GetActivityBackground() const { return background_; }

    void OnOK(wxCommandEvent& event);

private:
    void Build(const std::string& explanation);

    Messages& messages_;
    wxTextCtrl* nameCtrl_ = nullptr;
    std::string name_;
    std::int32_t duration_ = 0;
    ActivityColour foreground_;
    ActivityColour background_;
    wxSpinCtrlDouble* hoursCtrl_ = nullptr;
    wxSpinCtrlDouble* minutesCtrl_ = nullptr;
    wxSpinCtrlDouble* secondsCtrl_ = nullptr;
    wxColourPickerCtrl* foregroundPicker_ = nullptr;
    wxColourPickerCtrl* backgroundPicker_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace quillmark
