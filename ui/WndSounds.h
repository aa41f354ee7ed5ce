#pragma once

#include <wx/dialog.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "session/SoundChoice.h"
#include "session/SoundEffect.h"

class wxCheckBox;
class wxChoice;
class wxSlider;
class wxStaticText;

namespace quillmark {

class Messages;
class Settings;
class SoundPlayer;

// Settings › Sounds: for each event the session sounds, what it plays (the
// program's own sound, one of the desktop theme's, a sound file the user
// picks, or none) with a Play button to hear it; the volume of all of the
// program's sounds; and whether a timer's completion sound repeats while
// the session waits after it. A picked file is read whole at once: one that
// cannot be played is said so and not kept. OK writes the choices into the
// settings (the caller saves them); Cancel and Escape leave them as they were.
class WndSounds : public wxDialog {
public:
    enum Id {
        ID_SOUNDS_CHOICE = 9400,  // + the event's value
        ID_SOUNDS_PLAY = 9420,    // + the event's value
        ID_SOUNDS_VOLUME = 9440,
        ID_SOUNDS_VOLUME_TEXT = 9441,
        ID_SOUNDS_REPEAT = 9442,
    };

    // Asks for a sound file; empty when the user cancelled.
    using FileChooser = std::function<std::string(wxWindow* owner)>;

    // Null `chooseFile`: the toolkit's file chooser.
    WndSounds(wxWindow* parent, Settings& settings, SoundPlayer& sounds, Messages& messages,
              FileChooser chooseFile = nullptr);

    // The events listed, in the order shown.
    const std::vector<SoundEffect>& GetEvents() const { return events_; }
    SoundChoice GetChoice(SoundEffect effect) const;
    int GetVolume() const;
    bool GetRepeatCompletion() const;

private:
    // One event's row: what each entry of its list stands for, in order;
    // the entry at `pickIndex` is "Sound File...", which picks a file and is
    // not a choice itself. `lastSelection` is the entry selected before the
    // last change, which a refused or cancelled pick goes back to.
    struct Row {
        wxChoice* choice = nullptr;
        std::vector<SoundChoice> offered;
        int pickIndex = -1;
        int lastSelection = 0;
    };

    void FillRow(Row& row, const SoundChoice& current);
    void OnChoice(int event);
    // Offers the chooser; keeps the file only when it can be played.
    void PickFile(int event);
    void OnPlay(int event);
    void OnVolume();
    void OnOk(wxCommandEvent& event);

    Settings& settings_;
    SoundPlayer& sounds_;
    Messages& messages_;
    FileChooser chooseFile_;
    std::vector<SoundEffect> events_;
    std::array<Row, kSoundEffectCount> rows_;
    wxSlider* volume_ = nullptr;
    wxStaticText* volumeText_ = nullptr;
    wxCheckBox* repeat_ = nullptr;
};

}  // namespace quillmark
