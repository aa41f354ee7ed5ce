/*
 * Lets the user edit a list's schedule as rows of controls, one row for each rule. The rules in
 * rules_ are the state that counts: a control's event writes into them, and ShowRule writes a rule
 * back into its row where one control affects another. Handlers know their rule by its index, so
 * adding or removing a rule goes through Rebuild, which makes all rows anew. The checkbox at the
 * top decides whether the rules apply at all, and onOff_, when set, is called after the schedule
 * is turned on or off.
 */
#include "ui/ScheduleEditor.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include <cstdio>

#include "display/WidgetAccessible.h"
#include "ui/ScheduleFields.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

using schedule_fields::QuickDays;

// Shows the spin button's value with two digits ("07", "05").
gboolean ShowTwoDigits(GtkSpinButton* spin, gpointer) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", gtk_spin_button_get_value_as_int(spin));
    // Text that is already right is left alone, as setting it would send another change signal to
    // the handlers that read the time.
    if (g_strcmp0(gtk_entry_get_text(GTK_ENTRY(spin)), text) != 0) {
        gtk_entry_set_text(GTK_ENTRY(spin), text);
    }
    // TRUE tells GTK that the text has been set, so it doesn't write its own form without the
    // leading zero.
    return TRUE;
}

void UseTwoDigits(wxSpinCtrl* spin) {
    g_signal_connect(spin->m_widget, "output", G_CALLBACK(&ShowTwoDigits), nullptr);
    // The handler runs when GTK next writes the value; the direct call below makes the starting
    // value show two digits at once.
    gtk_spin_button_update(GTK_SPIN_BUTTON(spin->m_widget));
    ShowTwoDigits(GTK_SPIN_BUTTON(spin->m_widget), nullptr);
}

// "Rule 2: Hour": what a screen reader says for a control of a row.
std::string RowName(std::size_t index, const std::string& what) {
    // TRANSLATORS: %d is the number of a rule of the schedule, %s what the
    // control of its row is ("Hour", "Monday").
    return FormatText(Tr("Rule %d: %s"), static_cast<int>(index + 1), what);
}

}  // namespace

ScheduleEditor::ScheduleEditor(wxWindow* parent, const Schedule& schedule, ClockForm form,
                               bool startsByItself)
    : wxPanel(parent, wxID_ANY), form_(form), rules_(schedule) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    on_ = new wxCheckBox(this, ID_SCHEDULE_ON, _("&Remind me of this list on a schedule"));
    // A list without rules opens unticked; there is no separate stored switch.
    on_->SetValue(!rules_.empty());
    on_->Bind(wxEVT_CHECKBOX, &ScheduleEditor::OnToggleOn, this);
    top->Add(on_, wxSizerFlags().Border(wxBOTTOM, FromDIP(6)));
    rowsSizer_ = new wxBoxSizer(wxVERTICAL);
    top->Add(rowsSizer_, wxSizerFlags().Expand());
    add_ = new wxButton(this, ID_SCHEDULE_ADD, _("&Add Rule"));
    add_->Bind(wxEVT_BUTTON, &ScheduleEditor::OnAdd, this);
    top->Add(add_, wxSizerFlags().Left().Border(wxTOP, FromDIP(6)));
    startsByItself_ =
        new wxCheckBox(this, wxID_ANY, _("Start the list by &itself, after a 10-second notice"));
    startsByItself_->SetValue(startsByItself);
    top->Add(startsByItself_, wxSizerFlags().Border(wxTOP, FromDIP(10)));
    SetSizer(top);
    // Comes last, because it uses the rows' sizer, Add Rule and both checkboxes.
    Rebuild();
}

// Unticking hands out an empty schedule but keeps rules_, so ticking again in the same editor
// brings the rules back.
Schedule ScheduleEditor::GetSchedule() const { return on_->GetValue() ? rules_ : Schedule{}; }

bool ScheduleEditor::GetStartsByItself() const { return startsByItself_->GetValue(); }

// Works on GetSchedule, so an unticked editor passes whatever its hidden rules hold. A rule whose
// seven toggles are all off fails.
bool ScheduleEditor::EveryRuleHasADay() const {
    for (const auto& rule : GetSchedule()) {
        if ((rule.days & ScheduleRule::kEveryDay) == 0) {
            return false;
        }
    }
    return true;
}

void ScheduleEditor::FocusFirst() { on_->SetFocus(); }

// Replaces every row, because the handlers of a row hold its index and would point to the wrong
// rule after a removal. rows_ holds plain pointers to controls inside the panels, so it is emptied
// together with them.
void ScheduleEditor::Rebuild() {
    for (wxWindow* panel : rowPanels_) {
        panel->Destroy();
    }
    rowPanels_.clear();
    rows_.clear();
    rowsSizer_->Clear();
    for (std::size_t index = 0; index < rules_.size(); ++index) {
        auto* panel = new wxPanel(this, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // While MakeRow runs, the row isn't in rows_ yet, which is how ReadTime recognises events
        // from controls still being made. ShowRule needs the row there, so it follows the push.
        rows_.push_back(MakeRow(panel, sizer, index));
        panel->SetSizer(sizer);
        rowsSizer_->Add(panel, wxSizerFlags().Expand().Border(wxTOP | wxBOTTOM, FromDIP(4)));
        rowPanels_.push_back(panel);
        ShowRule(index);
    }
    // The rows come before Add Rule in the keyboard's order.
    for (wxWindow* panel : rowPanels_) {
        // Taken in order, each panel lands directly before Add Rule and so behind the rows moved
        // earlier.
        panel->MoveBeforeInTabOrder(add_);
    }
    // New panels start enabled, so the checkbox's state has to be applied to them again.
    EnableRows();
    Relayout();
}

// Makes the controls of one row and binds them to rules_[index]. The values given here are
// placeholders until ShowRule fills in the rule. The order of creation is also the keyboard's
// order within the row.
ScheduleEditor::Row ScheduleEditor::MakeRow(wxWindow* parent, wxSizer* sizer, std::size_t index) {
    Row row;
    const int gap = FromDIP(6);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    const wxString kinds[] = {_("Start at"), _("Be done by")};
    row.kind = new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, kinds);
    WidgetAccessible::Name(*row.kind, RowName(index, Tr("Start at or be done by")));
    line->Add(row.kind, wxSizerFlags().CenterVertical().Border(wxRIGHT, gap));

    const bool twelve = form_ == ClockForm::TwelveHour;
    // Hours run 1 to 12 or 0 to 23 depending on the clock. Both spin buttons wrap around, each on
    // its own: going up from minute 59 gives 0 and leaves the hour as it is.
    row.hour = new wxSpinCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS | wxSP_WRAP | wxALIGN_RIGHT, twelve ? 1 : 0,
                              twelve ? 12 : 23, 7);
    WidgetAccessible::Name(*row.hour, RowName(index, Tr("Hour")));
    line->Add(row.hour, wxSizerFlags().CenterVertical());
    line->Add(new wxStaticText(parent, wxID_ANY, ":"),
              wxSizerFlags().CenterVertical().Border(wxLEFT | wxRIGHT, FromDIP(2)));
    row.minute = new wxSpinCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS | wxSP_WRAP | wxALIGN_RIGHT, 0, 59, 0);
    WidgetAccessible::Name(*row.minute, RowName(index, Tr("Minute")));
    line->Add(row.minute, wxSizerFlags().CenterVertical());
    // The twelve-hour clock writes its hours without a leading zero, as in "7:05 AM".
    if (!twelve) {
        UseTwoDigits(row.hour);
    }
    UseTwoDigits(row.minute);
    if (twelve) {
        const wxString halves[] = {wxString::FromUTF8(Tr("AM")), wxString::FromUTF8(Tr("PM"))};
        row.halfDay = new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, halves);
        WidgetAccessible::Name(*row.halfDay, RowName(index, Tr("Before or after noon")));
        line->Add(row.halfDay, wxSizerFlags().CenterVertical().Border(wxLEFT, FromDIP(4)));
    }

    const wxString quick[] = {_("Weekdays"), _("Every Day"), _("Weekends"), _("Chosen Days")};
    row.quickDays = new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 4, quick);
    WidgetAccessible::Name(*row.quickDays, RowName(index, Tr("Days")));
    line->Add(row.quickDays, wxSizerFlags().CenterVertical().Border(wxLEFT, gap * 2));
    line->AddStretchSpacer(1);
    sizer->Add(line, wxSizerFlags().Expand());

    // TRANSLATORS: the short names of the weekdays on the schedule's day
    // toggles, Monday first.
    const wxString shortNames[] = {_("Mon"), _("Tue"), _("Wed"), _("Thu"),
                                   _("Fri"), _("Sat"), _("Sun")};
    auto* days = new wxBoxSizer(wxHORIZONTAL);
    for (int day = 0; day < 7; ++day) {
        row.days[day] = new wxToggleButton(parent, wxID_ANY, shortNames[day], wxDefaultPosition,
                                           wxDefaultSize, wxBU_EXACTFIT);
        WidgetAccessible::Name(*row.days[day], RowName(index, WeekdayName(day)));
        days->Add(row.days[day], wxSizerFlags(1).Border(wxRIGHT, FromDIP(2)));
        // Sets or clears this day's bit and leaves the other six. The arithmetic is done in int,
        // hence the cast back to a byte. ShowRule then brings the choice of quick days in line
        // with the new set.
        row.days[day]->Bind(wxEVT_TOGGLEBUTTON, [this, index, day](wxCommandEvent& event) {
            const auto bit = ScheduleRule::DayBit(day);
            rules_[index].days = static_cast<std::uint8_t>(
                event.IsChecked() ? rules_[index].days | bit : rules_[index].days & ~bit);
            ShowRule(index);
        });
    }
    sizer->Add(days, wxSizerFlags().Expand().Border(wxTOP, FromDIP(4)));
    // Made after the days, so the keyboard reaches it last in the row.
    row.remove = new wxButton(parent, wxID_ANY, _("Remove Rule"));
    WidgetAccessible::Name(*row.remove, RowName(index, Tr("Remove Rule")));
    line->Add(row.remove, wxSizerFlags().CenterVertical().Border(wxLEFT, gap));

    // Position 1 is "Be done by", following the order of the kinds array above; ShowRule relies on
    // the same order.
    row.kind->Bind(wxEVT_CHOICE, [this, index](wxCommandEvent& event) {
        rules_[index].kind =
            event.GetSelection() == 1 ? ScheduleRule::Kind::DoneBy : ScheduleRule::Kind::StartAt;
    });
    row.quickDays->Bind(wxEVT_CHOICE, [this, index](wxCommandEvent& event) {
        // The position is cast straight to QuickDays, so the order of the quick array must match
        // that enum. The present days are passed along as well, for a choice that names no set of
        // its own.
        rules_[index].days = schedule_fields::DaysOf(static_cast<QuickDays>(event.GetSelection()),
                                                     rules_[index].days);
        ShowRule(index);
    });
    const auto readTime = [this, index](wxCommandEvent&) { ReadTime(index); };
    // Bound to both events, so that typed digits reach the rule as well as steps made with the
    // arrows.
    row.hour->Bind(wxEVT_SPINCTRL, readTime);
    row.hour->Bind(wxEVT_TEXT, readTime);
    row.minute->Bind(wxEVT_SPINCTRL, readTime);
    row.minute->Bind(wxEVT_TEXT, readTime);
    if (row.halfDay != nullptr) {
        row.halfDay->Bind(wxEVT_CHOICE, readTime);
    }
    row.remove->Bind(wxEVT_BUTTON, [this, index](wxCommandEvent&) { Remove(index); });
    // GTK's own measure leaves the longest choice's text touching its arrow
    // at larger text sizes.
    for (wxChoice* choice : {row.kind, row.quickDays, row.halfDay}) {
        // The choice of AM or PM exists on the twelve-hour clock alone.
        if (choice != nullptr) {
            choice->SetMinSize(choice->GetBestSize() + wxSize(FromDIP(8), 0));
        }
    }
    return row;
}

// Copies a rule into its row's controls. With showing_ set, ReadTime ignores the events this
// causes; otherwise changing the hour would store the new hour with the old minute before the
// minute is set.
void ScheduleEditor::ShowRule(std::size_t index) {
    const ScheduleRule rule = rules_[index];
    Row& row = rows_[index];
    // Setting the fields is no edit of them.
    showing_ = true;
    row.kind->SetSelection(rule.kind == ScheduleRule::Kind::DoneBy ? 1 : 0);
    const auto fields = schedule_fields::FieldsOf(rule.minuteOfDay, form_);
    // A field that already shows the value isn't touched, so toggling a day doesn't rewrite the
    // time fields.
    if (row.hour->GetValue() != fields.hour) {
        row.hour->SetValue(fields.hour);
    }
    if (row.minute->GetValue() != fields.minute) {
        row.minute->SetValue(fields.minute);
    }
    if (row.halfDay != nullptr) {
        row.halfDay->SetSelection(fields.pm ? 1 : 0);
    }
    row.quickDays->SetSelection(static_cast<int>(schedule_fields::QuickDaysOf(rule.days)));
    for (int day = 0; day < 7; ++day) {
        row.days[day]->SetValue(rule.HasDay(day));
    }
    showing_ = false;
}

// Takes all the time fields together, whichever of them changed, since the minute of the day
// depends on each. On the 24-hour clock there is no half-day choice and pm stays false.
void ScheduleEditor::ReadTime(std::size_t index) {
    if (showing_ || index >= rows_.size()) {
        return;  // the fields being set, or the row being made
    }
    const Row& row = rows_[index];
    schedule_fields::TimeFields fields;
    fields.hour = row.hour->GetValue();
    fields.minute = row.minute->GetValue();
    fields.pm = row.halfDay != nullptr && row.halfDay->GetSelection() == 1;
    rules_[index].minuteOfDay = schedule_fields::MinuteOfDayOf(fields, form_);
}

// Greys out the controls without changing any rule.
void ScheduleEditor::EnableRows() {
    const bool on = on_->GetValue();
    for (wxWindow* panel : rowPanels_) {
        panel->Enable(on);
    }
    add_->Enable(on);
    startsByItself_->Enable(on);
}

// The window is fitted again, so it grows and shrinks with the number of rows.
void ScheduleEditor::Relayout() {
    Layout();
    if (wxWindow* top = wxGetTopLevelParent(this)) {
        top->Layout();
        top->Fit();
    }
}

void ScheduleEditor::OnToggleOn(wxCommandEvent&) {
    // Ticking with no rules creates a first one, so that a schedule turned on has something to
    // edit. Rebuild enables the rows itself; the other branch has no rows to make.
    if (on_->GetValue() && rules_.empty()) {
        rules_.push_back(schedule_fields::NewRuleAfter(rules_));
        Rebuild();
    } else {
        EnableRows();
    }
    // Called once rules_ and the controls are settled, so the callback can already read the new
    // schedule.
    if (onOff_) {
        onOff_();
    }
}

void ScheduleEditor::OnAdd(wxCommandEvent&) {
    rules_.push_back(schedule_fields::NewRuleAfter(rules_));
    Rebuild();
    // Rebuild made one row for each rule, so the last row is the new one, and the focus goes to
    // its first control.
    rows_.back().kind->SetFocus();
}

void ScheduleEditor::Remove(std::size_t index) {
    // The row goes after its button's own event is done with it.
    CallAfter([this, index] {
        // Checked when the deferred call runs, as an earlier removal may have shortened the list
        // in the meantime.
        if (index >= rules_.size()) {
            return;
        }
        rules_.erase(rules_.begin() + static_cast<std::ptrdiff_t>(index));
        const bool last = rules_.empty();
        if (last) {
            // Done before Rebuild, which reads the checkbox to enable or disable the controls.
            // Setting the value from code sends no checkbox event, so onOff_ is called by hand
            // below.
            on_->SetValue(false);
        }
        Rebuild();
        if (last && onOff_) {
            onOff_();
        }
        if (rows_.empty()) {
            // With no rule left, Add Rule is disabled too, and the checkbox is the control that
            // can take the focus.
            on_->SetFocus();
        } else {
            // The focus goes to the row that moved up, or to the new last one: removing index 2 of
            // three rules gives min(2, 1) = 1.
            rows_[std::min(index, rows_.size() - 1)].remove->SetFocus();
        }
    });
}

}  // namespace quillmark
