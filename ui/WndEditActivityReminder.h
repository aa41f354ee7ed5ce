#pragma once

#include <wx/dialog.h>

#include <memory>
#include <string>

#include "model/Activity.h"
#include "model/ActivityColour.h"

class wxColourPickerCtrl;
class wxTextCtrl;

namespace quillmark {

class Messages;

// Edits a reminder: name and display colours. The dialog never changes an
// activity: after wxID_OK the caller reads the accepted values.
class WndEditActivityReminder : public wxDialog {
public:
    enum Id {
        ID_REMINDER_NAME = 11099,
        ID_REMINDER_OK = 11100,
    };

    // A new reminder: "Untitled Reminder", white on a random colour.
    WndEditActivityReminder(wxWindow* parent, Messages& messages);
    WndEditActivityReminder(wxWindow* parent, Messages& messages,
                            std::shared_ptr<const Activity> activity);

    // Named apart from wxWindow's own GetName and colour getters.
    const std::string& GetActivityName() const { return name_; }
    const ActivityColour& GetActivityForeground() const { return foreground_; }
    const ActivityColour& GetActivityBackground() const { return background_; }

    void OnOK(wxCommandEvent& event);

private:
    void Build();

    Messages& messages_;
    wxTextCtrl* nameCtrl_ = nullptr;
    std::string name_;
    ActivityColour foreground_;
    ActivityColour background_;
    wxColourPickerCtrl* foregroundPicker_ = nullptr;
    wxColourPickerCtrl* backgroundPicker_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace quillmark
