/*
 * Builds either a question with three buttons or a countdown with two, chosen once in the
 * constructor by the seconds given. Each button leads to Reply, which stops the timer, closes the
 * window and passes the answer to the callback. In a countdown, Tick lowers the shared seconds
 * count and rewrites the body text. Reaching zero sends no answer.
 */
#include "ui/WndReminder.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <vector>

#include "toolkit/CloseOnEscape.h"
#include "toolkit/ToolkitText.h"
#include "ui/ReminderTexts.h"
#include "util/Translation.h"

namespace quillmark {

// A negative count is clamped to 0, so -3 gives the plain question with its three buttons.
WndReminder::WndReminder(const std::string& title, const std::string& body, Answered answered,
                         int secondsLeft)
    : wxFrame(nullptr, wxID_ANY, _("Reminder"), wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxCLOSE_BOX | wxSTAY_ON_TOP, "reminder"),
      answered_(std::move(answered)),
      secondsLeft_(secondsLeft > 0 ? secondsLeft : 0) {
    auto* panel = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    title_ = new wxStaticText(panel, wxID_ANY, ToToolkitText(title));
    wxFont bold = title_->GetFont();
    bold.MakeBold();
    title_->SetFont(bold);
    body_ = new wxStaticText(panel, wxID_ANY, ToToolkitText(body));
    column->Add(title_, 0, wxALL, 12);
    column->Add(body_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    struct Choice {
        wxString label;
        Answer answer;
        const char* name;
    };
    const std::vector<Choice> choices =
        secondsLeft_ > 0 ? std::vector<Choice>{{_("&Start"), Answer::Start, "start"},
                                               {_("&Cancel"), Answer::Cancel, "cancel"}}
                         : std::vector<Choice>{{_("&Start"), Answer::Start, "start"},
                                               {_("In &5 minutes"), Answer::Snooze, "snooze"},
                                               {_("S&kip today"), Answer::Skip, "skip"}};
    for (const auto& choice : choices) {
        auto* button = new wxButton(panel, wxID_ANY, choice.label, wxDefaultPosition, wxDefaultSize,
                                    0, wxDefaultValidator, choice.name);
        // The handler outlives the constructor, so it captures a copy of the answer; `choice`
        // refers into a vector that is gone by then.
        const Answer answer = choice.answer;
        button->Bind(wxEVT_BUTTON, [this, answer](wxCommandEvent&) { Reply(answer); });
        buttons->Add(button, 0, wxLEFT, 6);
    }
    column->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    panel->SetSizer(column);
    auto* whole = new wxBoxSizer(wxVERTICAL);
    whole->Add(panel, 1, wxEXPAND);
    SetSizerAndFit(whole);
    CloseOnEscape(*this);
    // In a countdown the text made from the seconds replaces `body`.
    if (secondsLeft_ > 0) {
        // Wide enough for every count from the start: the window keeps its size.
        body_->SetLabel(ToToolkitText(StartsByItselfText(secondsLeft_)));
        Fit();
        countdown_ = new wxTimer(this);
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); }, countdown_->GetId());
        countdown_->Start(1000);
    }
}

// From 10, nine ticks bring the label down to 1; the tenth sets the count to 0 and stops the
// timer, leaving the label as it was.
void WndReminder::Tick() {
    if (secondsLeft_ > 1) {
        --secondsLeft_;
        body_->SetLabel(ToToolkitText(StartsByItselfText(secondsLeft_)));
    } else {
        // The list's start closes the window; until then it says no more.
        secondsLeft_ = 0;
        countdown_->Stop();
    }
}

void WndReminder::SetQuestion(const std::string& title, const std::string& body) {
    title_->SetLabel(ToToolkitText(title));
    body_->SetLabel(ToToolkitText(body));
    Fit();
}

void WndReminder::ShowQuietly() {
    if (IsShown()) {
        return;
    }
    ShowWithoutActivating();
}

void WndReminder::Reply(Answer answer) {
    // A question has no timer, so the pointer stays null there.
    if (countdown_ != nullptr) {
        countdown_->Stop();
    }
    // The answer may withdraw the question, which closes the window: it is
    // told once, and the window goes after the event.
    auto answered = std::move(answered_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; a second
    // Reply then finds nothing to call.
    answered_ = nullptr;
    // Close only schedules a frame's deletion, so the callback below still runs with the window
    // object in existence.
    Close(true);
    if (answered) {
        answered(answer);
    }
}

}  // namespace quillmark
