/*
 * Drives the sound settings dialog as a user would, with simulated keys or selections, and checks
 * three things against each other: what the controls show, what reaches the sound backend and what
 * ends up in the settings. Each test stores its starting choices, opens the dialog on them, acts,
 * and then reads the settings to see that OK wrote the changes and Escape did not. Input and
 * redrawing go through the event loop, so nearly every step is followed by a wait for its visible
 * effect. Backend calls, the file chooser's answer and message boxes are recorded or supplied by
 * the fixture, so no sound is played and no box waits for a click.
 */
#include "ui/WndSounds.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <vector>

#include "session/SoundPlayer.h"
#include "store/Settings.h"
#include "tests/DialogRig.h"
#include "tests/FakeSoundBackend.h"
#include "tests/FakeWallClock.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

using Calls = std::vector<std::string>;
using testing::RunEventsUntil;
using FileProblem = SoundBackend::FileProblem;

// Holds one dialog together with everything it refers to. The members are built in declaration
// order: the settings need the directory and the clock, and the player needs the backend pointer,
// so those come first.
class SoundsDialogTest : public ::testing::Test {
protected:
    // The dialog has no parent that would delete it, and it keeps references to the settings, the
    // player and the messages. Destroying it in the destructor's body ends it while those members
    // still exist.
    ~SoundsDialogTest() override {
        if (dialog != nullptr) {
            testing::DestroyNow(dialog);
        }
    }

    // Can be called again within a test: the earlier dialog is destroyed first, so that two never
    // share the same control ids. Store the starting choices before calling it, because the dialog
    // is to show them from the moment it opens.
    void Open() {
        if (dialog != nullptr) {
            testing::DestroyNow(dialog);
        }
        // Cleared before the dialog is built, so whatever is recorded afterwards comes from this
        // dialog, including anything its constructor might play.
        backend->calls.clear();
        // The chooser reads `picked` when it is called, not when the dialog is made, so a test may
        // change the answer while the dialog is open.
        dialog = new WndSounds(nullptr, settings, player, rig.messages,
                               [this](wxWindow*) { return picked; });
        testing::ShowAndSettle(dialog);
    }
    // Null when the event has no row, since the cast of a null window is null. Shown() and
    // Select() dereference the result, so they are only for events that are listed.
    wxChoice* Choice(SoundEffect effect) {
        return dynamic_cast<wxChoice*>(
            dialog->FindWindow(WndSounds::ID_SOUNDS_CHOICE + static_cast<int>(effect)));
    }
    wxString Shown(SoundEffect effect) { return Choice(effect)->GetStringSelection(); }
    wxSlider* Volume() {
        return dynamic_cast<wxSlider*>(dialog->FindWindow(WndSounds::ID_SOUNDS_VOLUME));
    }
    bool Focused(wxWindow* window) { return wxWindow::FindFocus() == window; }
    // Selects `entry` of the event's list as a click on it would.
    void Select(SoundEffect effect, const wxString& entry) {
        // Setting the selection from code sends no event, so the choice event is built and sent by
        // hand, with the index the dialog would get from a click. The assertion leaves only this
        // helper, not the test that called it.
        wxChoice* choice = Choice(effect);
        ASSERT_NE(wxNOT_FOUND, choice->FindString(entry)) << entry;
        choice->SetStringSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(choice->GetSelection());
        choice->GetEventHandler()->ProcessEvent(event);
    }
    // An ended dialog is hidden but not yet deleted, so its return code can still be read
    // afterwards.
    bool Ended() { return !dialog->IsShown(); }

    testing::TempDir dir;
    testing::FakeWallClock wallClock;
    Settings settings{dir.File("Settings.xml"), 1280, 800, "Sans", wallClock};
    testing::FakeSoundBackend* backend = new testing::FakeSoundBackend;  // owned by player
    SoundPlayer player{"/data/", std::unique_ptr<SoundBackend>(backend)};
    testing::DialogRig rig;
    std::string picked;  // what the file chooser answers
    wxUIActionSimulator keyboard;
    WndSounds* dialog = nullptr;
};

// The window opens on what is stored, lists the events the session sounds
// today, and names each list and Play button for a screen reader.
TEST_F(SoundsDialogTest, OpensOnTheStoredChoicesWithEveryControlNamed) {
    // Three events get one choice each of a different kind: theme, none and file. The others stay
    // unset and must show the program's own sound.
    SetChosenSound(settings, SoundEffect::Complete, SoundChoice::Theme("alarm-clock-elapsed"));
    SetChosenSound(settings, SoundEffect::Stop, SoundChoice::None());
    SetChosenSound(settings, SoundEffect::Next, SoundChoice::File("/home/ann/gong.flac"));
    settings.SetSoundVolume(40);
    settings.SetRepeatCompletionSound(true);
    Open();
    EXPECT_EQ("Sounds", dialog->GetTitle());
    EXPECT_EQ((std::vector<SoundEffect>{SoundEffect::Start, SoundEffect::Stop,
                                        SoundEffect::Complete, SoundEffect::Next,
                                        SoundEffect::Previous, SoundEffect::MarkCompleted,
                                        SoundEffect::Warning}),
              dialog->GetEvents());
    EXPECT_EQ("Quillmark's Own Sound", Shown(SoundEffect::Warning));
    // This event exists in the enumeration but is not listed, so it must have no control at all.
    EXPECT_EQ(nullptr, Choice(SoundEffect::StartReminder));
    EXPECT_EQ("Quillmark's Own Sound", Shown(SoundEffect::Start));
    EXPECT_EQ("No Sound", Shown(SoundEffect::Stop));
    EXPECT_EQ("Desktop: Alarm Clock", Shown(SoundEffect::Complete));
    EXPECT_EQ("File: gong.flac", Shown(SoundEffect::Next));
    EXPECT_EQ(40, Volume()->GetValue());
    EXPECT_EQ("40 %", dialog->FindWindow(WndSounds::ID_SOUNDS_VOLUME_TEXT)->GetLabel());
    EXPECT_TRUE(
        dynamic_cast<wxCheckBox*>(dialog->FindWindow(WndSounds::ID_SOUNDS_REPEAT))->GetValue());
    testing::SaveScreenshot("sounds");

    // Reads the name from the toolkit's accessibility object, which is what a screen reader gets,
    // rather than from the label drawn beside the control.
    const auto name = [](wxWindow* window) {
        return std::string(atk_object_get_name(gtk_widget_get_accessible(window->GetConnectWidget())));
    };
    EXPECT_EQ("Timer complete", name(Choice(SoundEffect::Complete)));
    EXPECT_EQ("Play: Timer complete",
              name(dialog->FindWindow(WndSounds::ID_SOUNDS_PLAY +
                                      static_cast<int>(SoundEffect::Complete))));
    EXPECT_EQ("Volume", name(Volume()));
}

// The keyboard alone: a row's mnemonic reaches its list, the arrows change
// it, Tab reaches its Play button, Space plays what is chosen at the volume
// set, Enter stores. Nothing is stored before OK.
TEST_F(SoundsDialogTest, KeysChooseASoundPlayItAndStoreIt) {
    settings.SetSoundVolume(50);
    Open();
    // Keys go to whatever has the focus when they arrive. Each step therefore waits for the focus
    // or value it expects before the next key is sent; without that, a slow window would pass a
    // key to the wrong control.
    ASSERT_TRUE(RunEventsUntil([&] { return Focused(Choice(SoundEffect::Start)); }, 5000));
    keyboard.Char('m', wxMOD_ALT);
    ASSERT_TRUE(RunEventsUntil([&] { return Focused(Choice(SoundEffect::Complete)); }, 5000));
    keyboard.Char(WXK_DOWN);
    keyboard.Char(WXK_DOWN);
    ASSERT_TRUE(RunEventsUntil([&] { return Shown(SoundEffect::Complete) == "Desktop: Bell"; }, 5000));
    keyboard.Char(WXK_TAB);
    wxWindow* play = dialog->FindWindow(WndSounds::ID_SOUNDS_PLAY + static_cast<int>(SoundEffect::Complete));
    ASSERT_TRUE(RunEventsUntil([&] { return Focused(play); }, 5000));
    keyboard.Char(' ');
    ASSERT_TRUE(RunEventsUntil([&] { return !backend->calls.empty(); }, 5000));
    // The level shows that the percentage is not a plain amplitude factor: half the amplitude
    // would be about -6 dB, while 0.5 cubed is 0.125, and 20 * log10(0.125) is about -18.1 dB.
    EXPECT_EQ(Calls({"play theme bell #1 at -18.1 dB"}), backend->calls);
    EXPECT_EQ("", settings.GetSoundChoice(static_cast<int>(SoundEffect::Complete)));

    keyboard.Char('v', wxMOD_ALT);
    ASSERT_TRUE(RunEventsUntil([&] { return Focused(Volume()); }, 5000));
    keyboard.Char(WXK_HOME);
    ASSERT_TRUE(RunEventsUntil([&] { return Volume()->GetValue() == 0; }, 5000));
    ASSERT_TRUE(RunEventsUntil(
        [&] { return dialog->FindWindow(WndSounds::ID_SOUNDS_VOLUME_TEXT)->GetLabel() == "0 %"; }));
    keyboard.Char('r', wxMOD_ALT);
    auto* repeat = dynamic_cast<wxCheckBox*>(dialog->FindWindow(WndSounds::ID_SOUNDS_REPEAT));
    ASSERT_TRUE(RunEventsUntil([&] { return repeat->GetValue(); }, 5000));
    // At 0 % the Play button plays nothing.
    testing::PressButton(dialog, play->GetId());
    // Still the single call made by the space key above.
    EXPECT_EQ(1u, backend->calls.size());

    keyboard.Char(WXK_RETURN);
    ASSERT_TRUE(RunEventsUntil([&] { return Ended(); }, 5000));
    EXPECT_EQ(wxID_OK, dialog->GetReturnCode());
    EXPECT_EQ("theme:bell", settings.GetSoundChoice(static_cast<int>(SoundEffect::Complete)));
    EXPECT_EQ(0, settings.GetSoundVolume());
    EXPECT_TRUE(settings.GetRepeatCompletionSound());
    // What was left as it was is not written.
    EXPECT_EQ("", settings.GetSoundChoice(static_cast<int>(SoundEffect::Start)));
}

TEST_F(SoundsDialogTest, EscapeLeavesTheStoredChoicesAsTheyWere) {
    Open();
    Select(SoundEffect::Start, "No Sound");
    // Moves the slider without an event. The control now differs from the stored 100, so the last
    // check would notice if Escape wrote it.
    Volume()->SetValue(10);
    ASSERT_TRUE(RunEventsUntil([&] { return Focused(Choice(SoundEffect::Start)); }, 5000));
    keyboard.Char(WXK_ESCAPE);
    ASSERT_TRUE(RunEventsUntil([&] { return Ended(); }, 5000));
    EXPECT_NE(wxID_OK, dialog->GetReturnCode());
    EXPECT_EQ("", settings.GetSoundChoice(static_cast<int>(SoundEffect::Start)));
    EXPECT_EQ(100, settings.GetSoundVolume());
}

// A picked file is checked at once: one that plays is listed and chosen,
// one that does not is said so, with its name, and the row goes back to what
// it had; a cancelled chooser changes nothing.
TEST_F(SoundsDialogTest, APickedFileIsKeptOnlyWhenItPlays) {
    const struct Case {
        const char* name;
        std::string picked;
        FileProblem problem;
        std::string message;  // empty: none shown
        wxString shown;
        std::string stored;
    } cases[] = {
        {"plays", "/home/ann/Klänge/gong.flac", FileProblem::None, "", "File: gong.flac",
         "file:/home/ann/Klänge/gong.flac"},
        {"not a sound", "/home/ann/notes.txt", FileProblem::NotASound,
         "The file \"notes.txt\" cannot be played: it is not a WAV, OGG or FLAC sound, or it is "
         "damaged.",
         "Desktop: Bell", "theme:bell"},
        {"unreadable", "/root/secret.wav", FileProblem::Unreadable,
         "The file \"secret.wav\" cannot be read.", "Desktop: Bell", "theme:bell"},
        {"no samples", "/home/ann/empty.wav", FileProblem::Silent,
         "The file \"empty.wav\" holds no sound.", "Desktop: Bell", "theme:bell"},
        {"cancelled", "", FileProblem::None, "", "Desktop: Bell", "theme:bell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ended with OK and stored its result, so the row is put back to the own
        // sound before the next one opens.
        SetChosenSound(settings, SoundEffect::Previous, SoundChoice::Own());
        picked = c.picked;
        backend->problems = {{c.picked, c.problem}};
        backend->checked.clear();
        rig.box.shown.clear();
        Open();
        // Bell is selected but not stored. A refused pick must return to this entry, not to the
        // stored own sound, which tells the two apart.
        Select(SoundEffect::Previous, "Desktop: Bell");
        Select(SoundEffect::Previous, "Sound File...");
        ASSERT_TRUE(RunEventsUntil([&] { return Shown(SoundEffect::Previous) != "Sound File..."; }));
        // Lets late events run, so a change or a message that arrives after the row has settled is
        // caught too.
        testing::RunEventsFor(50);
        EXPECT_EQ(c.shown, Shown(SoundEffect::Previous));
        // A cancelled chooser gives an empty path, which must not be checked as a file.
        EXPECT_EQ(c.picked.empty() ? Calls() : Calls({c.picked}), backend->checked);
        ASSERT_EQ(c.message.empty() ? 0u : 1u, rig.box.shown.size());
        if (!c.message.empty()) {
            EXPECT_EQ(c.message, rig.box.shown[0].message);
            EXPECT_EQ("Sound File", rig.box.shown[0].caption);
        }
        // Play plays the file picked, or what the row went back to.
        testing::PressButton(dialog, WndSounds::ID_SOUNDS_PLAY + static_cast<int>(SoundEffect::Previous));
        ASSERT_FALSE(backend->calls.empty());
        const std::string played = backend->calls.back();
        // The call is compared only up to " #", which cuts off the play number and the level:
        // "play theme bell #1 at ..." becomes "play theme bell".
        EXPECT_EQ(c.problem == FileProblem::None && !c.picked.empty() ? "play " + c.picked
                                                                      : std::string("play theme bell"),
                  played.substr(0, played.find(" #")));
        testing::PressButton(dialog, wxID_OK);
        ASSERT_TRUE(RunEventsUntil([&] { return Ended(); }));
        EXPECT_EQ(c.stored, settings.GetSoundChoice(static_cast<int>(SoundEffect::Previous)));
    }
}

}  // namespace
}  // namespace quillmark
