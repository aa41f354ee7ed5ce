/*
 * Builds a form for a timer's name, duration and two colours, and keeps the accepted values apart
 * from what the controls show. Both constructors fill the value members first and then call Build,
 * which creates the controls from them. The OK button leads to OnOK, which checks the name and
 * then the duration, and copies the controls back into the members when both pass. Until then the
 * getters return the values the dialog opened with.
 */
#include "ui/WndEditActivityTimer.h"

#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "toolkit/Messages.h"
#include "ui/AcceptDialog.h"
#include "ui/DurationFields.h"
#include "ui/EditorParts.h"
#include "ui/MnemonicTarget.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// Marked for translation here and translated by Tr in the constructors, since a compile-time
// constant cannot depend on the language in use. The & marks the mnemonic letter.
constexpr const char* kTimerExplanation = TrLater(
    "A timer activity allows you to allocate a block of time to focus on a specific task.\n\n"
    "For example, one might create a timer for 30 minutes per day for 'Quiet Study Time'\n\n"
    "Please enter a &name for the new activity (you can always change this later):");
constexpr const char* kQuickTimerExplanation =
    TrLater("This tool allows you to create a &quick timer.  No session history will be stored.");

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(WndEditActivityTimer, wxDialog)
    EVT_BUTTON(WndEditActivityTimer::ID_TIMER_OK, WndEditActivityTimer::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

WndEditActivityTimer::WndEditActivityTimer(wxWindow* parent, Messages& messages)
    : wxDialog(parent, wxID_ANY, _("Add Timer Activity...")),
      messages_(messages),
      name_(Tr("Untitled Activity")),
      duration_(1800),
      foreground_(editor_parts::NewForeground()),
      background_(editor_parts::NewBackground()) {
    Build(Tr(kTimerExplanation));
}

// The activity must not be null, because the initialisers read through it before the body runs.
// The quickTimer flag changes the explanation alone; title and fields stay the same.
WndEditActivityTimer::WndEditActivityTimer(wxWindow* parent, Messages& messages, bool quickTimer,
                                           std::shared_ptr<const Activity> activity)
    : wxDialog(parent, wxID_ANY, _("Edit Timer Activity...")),
      messages_(messages),
      name_(activity->GetName()),
      duration_(activity->GetDuration()),
      foreground_(activity->GetForegroundColour()),
      background_(activity->GetBackgroundColour()) {
    Build(Tr(quickTimer ? kQuickTimerExplanation : kTimerExplanation));
}

void WndEditActivityTimer::Build(const std::string& explanation) {
    wxStaticBoxSizer* body = editor_parts::CreateBody(this);
    // The controls below are children of the static box, as wxWidgets advises for what a
    // wxStaticBoxSizer holds.
    wxWindow* box = body->GetStaticBox();
    nameCtrl_ = editor_parts::AddNameField(body, explanation, ID_TIMER_NAME, name_);

    body->Add(new wxStaticText(box, wxID_ANY,
                               _("Please specify the time you'd like to associate with this "
                                 "activity:")),
              wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(16)));
    // The default of 1800 seconds is 0 hours, 30 minutes and 0 seconds.
    const DurationFields fields = DurationFields::FromSeconds(duration_);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Puts a label over a spin control and returns the control for the caller to keep. The columns
    // stand from left to right in the order of the calls.
    auto addColumn = [&](const wxString& label, int id, int max, int value) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        auto* text = new wxStaticText(box, wxID_ANY, label);
        column->Add(text, wxSizerFlags().Center().Border(wxALL, FromDIP(2)));
        auto* spin = new wxSpinCtrlDouble(box, id, wxString(), wxDefaultPosition, wxDefaultSize,
                                          wxSP_ARROW_KEYS, 0, max, value, 1);
        spin->SetDigits(0);
        SetMnemonicTarget(*text, *spin);
        column->Add(spin, wxSizerFlags().Center().Border(wxALL, FromDIP(2)));
        row->Add(column, wxSizerFlags(1).Center().Border(wxALL, FromDIP(2)));
        return spin;
    };
    hoursCtrl_ = addColumn(_("&Hours"), ID_TIMER_HOURS, DurationFields::kMaxHours, fields.hours);
    // Minutes and seconds stop at 59, so 90 minutes is entered as 1 hour and 30 minutes.
    minutesCtrl_ = addColumn(_("&Minutes"), ID_TIMER_MINUTES, 59, fields.minutes);
    secondsCtrl_ = addColumn(_("&Seconds"), ID_TIMER_SECONDS, 59, fields.seconds);
    body->Add(row, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12)));

    // The background goes before the foreground here, the reverse of the order in which the
    // members are declared.
    const auto pickers = editor_parts::AddColourGroup(body, background_, foreground_);
    backgroundPicker_ = pickers.background;
    foregroundPicker_ = pickers.foreground;
    editor_parts::FinishLayout(this, body, ID_TIMER_OK, nameCtrl_);
}

void WndEditActivityTimer::OnOK(wxCommandEvent&) {
    // An empty result means the name was refused. Returning leaves the dialog open with the user's
    // input still in the fields.
    const auto name = editor_parts::ReadActivityName(nameCtrl_, messages_, this);
    if (!name) {
        return;
    }
    const std::int32_t duration = DurationFields::ToSeconds(
        hoursCtrl_->GetValue(), minutesCtrl_->GetValue(), secondsCtrl_->GetValue());
    // All three fields at their minimum of 0 give no duration and are refused; a single second is
    // enough to pass.
    if (duration <= 0) {
        messages_.ShowError(Tr(editor_parts::kActivityError),
                            Tr("The time duration provided is insufficient.  Please set a valid "
                               "duration."),
                            this);
        return;
    }
    // Stored after both checks, so a refused OK cannot leave a new name beside an old duration.
    name_ = *name;
    duration_ = duration;
    foreground_ = editor_parts::ReadColour(foregroundPicker_);
    background_ = editor_parts::ReadColour(backgroundPicker_);
    AcceptDialog(this);
}

}  // namespace quillmark
