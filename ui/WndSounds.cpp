#include "ui/WndSounds.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <utility>

#include "display/WidgetAccessible.h"
#include "session/SoundPlayer.h"
#include "store/Settings.h"
#include "toolkit/Messages.h"
#include "toolkit/ModalDialogRegistry.h"
#include "toolkit/ToolkitText.h"
#include "ui/AcceptDialog.h"
#include "ui/MnemonicTarget.h"
#include "util/FileUtility.h"
#include "util/TextUtility.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// The label of an event's row, with its mnemonic.
wxString RowLabel(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::Start:
            // TRANSLATORS: the events of the sounds window, each with its list of sounds.
            return _("&Session start or resume:");
        case SoundEffect::Stop:
            return _("Session s&top or pause:");
        case SoundEffect::Complete:
            return _("Timer co&mplete:");
        case SoundEffect::Next:
            return _("&Next activity:");
        case SoundEffect::Previous:
            return _("&Previous activity:");
        case SoundEffect::MarkCompleted:
            return _("Marked comp&leted:");
        case SoundEffect::Warning:
            return _("&Warning before the end:");
        case SoundEffect::StartReminder:
            return _("Start &reminder:");
    }
    return wxString();
}

wxString ChoiceText(const SoundChoice& choice) {
    switch (choice.source) {
        case SoundChoice::Source::Own:
            // TRANSLATORS: in the sounds window's lists: the sound the program comes with.
            return _("Quillmark's Own Sound");
        case SoundChoice::Source::None:
            // TRANSLATORS: in the sounds window's lists: no sound at all.
            return _("No Sound");
        case SoundChoice::Source::Theme:
            for (const ThemeSound& sound : GetThemeSounds()) {
                if (choice.name == sound.eventId) {
                    return ToToolkitText(Tr(sound.name));
                }
            }
            return ToToolkitText(choice.name);
        case SoundChoice::Source::File:
            // TRANSLATORS: in the sounds window's lists: a sound file of the
            // user's; %s is the file's name.
            return ToToolkitText(FormatText(Tr("File: %s"), FileNameOf(choice.name)));
    }
    return wxString();
}

std::string ProblemText(SoundBackend::FileProblem problem, const std::string& path) {
    const std::string name = FileNameOf(path);
    switch (problem) {
        case SoundBackend::FileProblem::None:
            break;
        case SoundBackend::FileProblem::Unreadable:
            // TRANSLATORS: a sound file picked in the sounds window; %s is its name.
            return FormatText(Tr("The file \"%s\" cannot be read."), name);
        case SoundBackend::FileProblem::NotASound:
            return FormatText(Tr("The file \"%s\" cannot be played: it is not a WAV, OGG or FLAC "
                                 "sound, or it is damaged."),
                              name);
        case SoundBackend::FileProblem::Silent:
            return FormatText(Tr("The file \"%s\" holds no sound."), name);
    }
    return std::string();
}

}  // namespace

WndSounds::WndSounds(wxWindow* parent, Settings& settings, SoundPlayer& sounds,
                     Messages& messages, FileChooser chooseFile)
    // TRANSLATORS: title of the window that chooses the program's sounds.
    : wxDialog(parent, wxID_ANY, _("Sounds"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      settings_(settings),
      sounds_(sounds),
      messages_(messages),
      chooseFile_(std::move(chooseFile)) {
    if (!chooseFile_) {
        chooseFile_ = [this](wxWindow* owner) {
            // TRANSLATORS: title of the file chooser for a sound of the user's.
            wxFileDialog dialog(owner, _("Choose a Sound File"), wxEmptyString, wxEmptyString,
                                // TRANSLATORS: the file chooser's filter for sound files.
                                _("Sound files (*.wav, *.ogg, *.oga, *.flac)|"
                                  "*.wav;*.WAV;*.ogg;*.OGG;*.oga;*.OGA;*.flac;*.FLAC|All files|*"),
                                wxFD_OPEN | wxFD_FILE_MUST_EXIST);
            if (messages_.GetRegistry().ShowModal(dialog) != wxID_OK) {
                return std::string();
            }
            return dialog.GetPath().utf8_string();
        };
    }
    for (int value = 0; value < kSoundEffectCount; ++value) {
        if (IsSoundEffectRaised(static_cast<SoundEffect>(value))) {
            events_.push_back(static_cast<SoundEffect>(value));
        }
    }

    auto* body = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(3, FromDIP(6), FromDIP(8));
    grid->AddGrowableCol(1, 1);
    for (const SoundEffect effect : events_) {
        const int value = static_cast<int>(effect);
        Row& row = rows_[static_cast<std::size_t>(value)];
        auto* label = new wxStaticText(this, wxID_ANY, RowLabel(effect));
        row.choice = new wxChoice(this, ID_SOUNDS_CHOICE + value);
        FillRow(row, GetChosenSound(settings_, effect));
        SetMnemonicTarget(*label, *row.choice);
        const std::string name = Trim(wxStripMenuCodes(label->GetLabel()).utf8_string(), ": ");
        WidgetAccessible::Name(*row.choice, name);
        // TRANSLATORS: the button beside each event of the sounds window.
        auto* play = new wxButton(this, ID_SOUNDS_PLAY + value, _("Play"));
        // TRANSLATORS: what a screen reader says for a Play button of the
        // sounds window; %s is the event's name ("Timer complete").
        WidgetAccessible::Name(*play, FormatText(Tr("Play: %s"), name));
        grid->Add(label, 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(row.choice, 1, wxEXPAND);
        grid->Add(play, 0);
        row.choice->Bind(wxEVT_CHOICE, [this, value](wxCommandEvent&) { OnChoice(value); });
        play->Bind(wxEVT_BUTTON, [this, value](wxCommandEvent&) { OnPlay(value); });
    }
    body->Add(grid, 0, wxEXPAND | wxALL, 10);

    // TRANSLATORS: the option under the sounds, for a timer's completion.
    repeat_ = new wxCheckBox(this, ID_SOUNDS_REPEAT, _("&Repeat Until I Move On"));
    repeat_->SetValue(settings_.GetRepeatCompletionSound());
    // TRANSLATORS: the tooltip of the repeat option of the sounds window.
    repeat_->SetToolTip(_("While the session pauses between activities, the timer's completion "
                          "sound repeats every 30 seconds, at most 10 times."));
    body->Add(repeat_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

    auto* volumeLine = new wxBoxSizer(wxHORIZONTAL);
    // TRANSLATORS: label of the volume of all of the program's sounds.
    auto* volumeLabel = new wxStaticText(this, wxID_ANY, _("&Volume:"));
    volume_ = new wxSlider(this, ID_SOUNDS_VOLUME, settings_.GetSoundVolume(), 0, 100,
                           wxDefaultPosition, FromDIP(wxSize(200, -1)));
    volume_->SetPageSize(10);
    SetMnemonicTarget(*volumeLabel, *volume_);
    WidgetAccessible::Name(*volume_, Trim(wxStripMenuCodes(volumeLabel->GetLabel()).utf8_string(), ": "));
    volumeText_ = new wxStaticText(this, ID_SOUNDS_VOLUME_TEXT, wxEmptyString);
    volumeLine->Add(volumeLabel, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 8);
    volumeLine->Add(volume_, 1, wxALIGN_CENTRE_VERTICAL);
    volumeLine->Add(volumeText_, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 8);
    body->Add(volumeLine, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    OnVolume();
    // Room for "100 %" in any language, so the slider does not jump.
    volumeText_->SetMinSize(volumeText_->GetTextExtent("100 %") + FromDIP(wxSize(8, 0)));
    volume_->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { OnVolume(); });

    body->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(body);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &WndSounds::OnOk, this, wxID_OK);
    // The first list takes the keyboard once the window is up; the toolkit
    // would give it to the default button.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown() && !events_.empty()) {
            CallAfter([this] { rows_[static_cast<std::size_t>(events_.front())].choice->SetFocus(); });
        }
    });
}

void WndSounds::FillRow(Row& row, const SoundChoice& current) {
    row.offered.clear();
    row.offered.push_back(SoundChoice::Own());
    for (const ThemeSound& sound : GetThemeSounds()) {
        row.offered.push_back(SoundChoice::Theme(sound.eventId));
    }
    // A theme's sound of a name this window does not list stays offered.
    bool listed = false;
    for (const SoundChoice& offered : row.offered) {
        listed = listed || offered == current;
    }
    if (current.source == SoundChoice::Source::File ||
        (current.source == SoundChoice::Source::Theme && !listed)) {
        row.offered.push_back(current);
    }
    row.pickIndex = static_cast<int>(row.offered.size());
    row.offered.push_back(SoundChoice::Own());  // the entry that picks a file
    row.offered.push_back(SoundChoice::None());

    row.choice->Clear();
    int selected = 0;
    for (std::size_t i = 0; i < row.offered.size(); ++i) {
        if (static_cast<int>(i) == row.pickIndex) {
            // TRANSLATORS: the entry of the sounds window's lists that picks a file.
            row.choice->Append(_("Sound File..."));
            continue;
        }
        row.choice->Append(ChoiceText(row.offered[i]));
        if (row.offered[i] == current && selected == 0) {
            selected = static_cast<int>(i);
        }
    }
    row.choice->SetSelection(selected);
    row.lastSelection = selected;
}

SoundChoice WndSounds::GetChoice(SoundEffect effect) const {
    const int value = static_cast<int>(effect);
    if (value < 0 || value >= kSoundEffectCount) {
        return SoundChoice::Own();
    }
    const Row& row = rows_[static_cast<std::size_t>(value)];
    if (row.choice == nullptr) {
        return GetChosenSound(settings_, effect);
    }
    const int selected = row.choice->GetSelection();
    if (selected < 0 || selected >= static_cast<int>(row.offered.size()) ||
        selected == row.pickIndex) {
        return SoundChoice::Own();
    }
    return row.offered[static_cast<std::size_t>(selected)];
}

int WndSounds::GetVolume() const { return volume_->GetValue(); }

bool WndSounds::GetRepeatCompletion() const { return repeat_->GetValue(); }

void WndSounds::OnChoice(int event) {
    Row& row = rows_[static_cast<std::size_t>(event)];
    if (row.choice->GetSelection() == row.pickIndex) {
        // After the list's own change is done: picking fills the list anew.
        CallAfter([this, event] { PickFile(event); });
        return;
    }
    row.lastSelection = row.choice->GetSelection();
}

void WndSounds::PickFile(int event) {
    Row& row = rows_[static_cast<std::size_t>(event)];
    const std::string path = chooseFile_(this);
    const SoundBackend::FileProblem problem =
        path.empty() ? SoundBackend::FileProblem::None : sounds_.CheckFile(path);
    if (path.empty() || problem != SoundBackend::FileProblem::None) {
        row.choice->SetSelection(row.lastSelection);
        if (!path.empty()) {
            // TRANSLATORS: caption of the message about a sound file that cannot be played.
            messages_.ShowError(Tr("Sound File"), ProblemText(problem, path), this);
        }
        row.choice->SetFocus();
        return;
    }
    FillRow(row, SoundChoice::File(path));
    row.choice->SetFocus();
}

void WndSounds::OnPlay(int event) {
    const auto effect = static_cast<SoundEffect>(event);
    sounds_.Play(effect, GetChoice(effect), GetVolume());
}

void WndSounds::OnVolume() {
    // TRANSLATORS: the volume of the sounds window in percent; %d is 0..100.
    volumeText_->SetLabel(ToToolkitText(FormatText(Tr("%d %%"), volume_->GetValue())));
}

void WndSounds::OnOk(wxCommandEvent&) {
    for (const SoundEffect effect : events_) {
        SetChosenSound(settings_, effect, GetChoice(effect));
    }
    settings_.SetSoundVolume(GetVolume());
    settings_.SetRepeatCompletionSound(GetRepeatCompletion());
    AcceptDialog(this);
}

}  // namespace quillmark
