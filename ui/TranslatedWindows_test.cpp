// The main frame, its list panel, the editors, the session launcher, the
// shortcuts window and the tray menu in German and in French, with the
// catalogs the build compiles from po/: every mnemonic is unique
// within its menu bar, menu or dialog, and no label, button or column header
// is cut, at the window's first size and at its smallest.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/Activity.h"
#include "session/SoundPlayer.h"
#include "store/Settings.h"
#include "tests/DialogRig.h"
#include "tests/FakeSoundBackend.h"
#include "tests/FakeWallClock.h"
#include "tests/MainFrameRig.h"
#include "tests/RecordingFrameActions.h"
#include "tests/ScopedLanguage.h"
#include "tests/TempDir.h"
#include "toolkit/ToolkitTranslator.h"
#include "ui/TrayMenuEntries.h"
#include "ui/WndEditActivityReminder.h"
#include "ui/WndEditActivityTimer.h"
#include "ui/WndEditTaskList.h"
#include "ui/WndFontFace.h"
#include "ui/WndFrame.h"
#include "ui/WndKeyboardShortcuts.h"
#include "ui/WndMainList.h"
#include "ui/WndSessionLauncher.h"
#include "ui/WndReminder.h"
#include "ui/WndSounds.h"
#include "util/Translation.h"

namespace quillmark {
namespace {

// The lower-case mnemonic letter of `label` (empty without one); more than
// one mnemonic in a label is a fault of its own.
wxString Mnemonic(const wxString& label) {
    wxString letter;
    // Comparing i + 1 with the length keeps label[i + 1] in range: an empty label never enters the
    // loop, and an "&" at the very end marks nothing.
    for (size_t i = 0; i + 1 < label.length(); ++i) {
        if (label[i] == '&') {
            if (label[i + 1] == '&') {
                // Steps over the second "&" too, or it would be taken as a marker for what follows
                // it. "Cut && &Paste" thus yields "p", not a space.
                ++i;  // a plain "&"
                continue;
            }
            // A failed EXPECT does not return, so the scan goes on and the last mnemonic found is
            // the one handed back.
            EXPECT_TRUE(letter.empty()) << "two mnemonics in " << label;
            // Lower case makes "&Stop" and "&start" clash, as a mnemonic is pressed without regard
            // to case.
            letter = wxString(label[i + 1]).Lower();
        }
    }
    return letter;
}

// Compares the labels of one group only, so the caller decides what shares a scope: one menu
// level, the titles of a menu bar, or a whole dialog. Labels without a mnemonic cannot clash and
// are passed over.
void ExpectUnique(const std::vector<wxString>& labels, const std::string& where) {
    std::map<wxString, wxString> seen;
    for (const wxString& label : labels) {
        const wxString letter = Mnemonic(label);
        if (letter.empty()) {
            continue;
        }
        // emplace leaves an existing entry alone, so on a clash place->second is still the first
        // label with that letter. For "&Open" and then "&Options" the second insertion fails, and
        // the message names both.
        const auto [place, added] = seen.emplace(letter, label);
        EXPECT_TRUE(added) << where << ": \"" << label << "\" and \"" << place->second
                           << "\" share the mnemonic " << letter;
    }
}

// Each level is a group of its own: a submenu's items are compared with each other, not with the
// parent's, while the item that opens the submenu counts among the parent's. GetItemLabel() is
// used because it keeps the "&" markers.
void ExpectUniqueInMenu(const wxMenu& menu, const std::string& where) {
    std::vector<wxString> labels;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (!item->IsSeparator()) {
            labels.push_back(item->GetItemLabel());
        }
        if (item->GetSubMenu() != nullptr) {
            ExpectUniqueInMenu(*item->GetSubMenu(), where);
        }
    }
    ExpectUnique(labels, where);
}

// A callback for gtk_container_forall, which passes `found` through untouched: it points to the
// caller's GtkWidget*, which must start as null. The search goes depth first, and once a label is
// stored the remaining calls do nothing, so the first label wins.
void FindLabel(GtkWidget* widget, gpointer found) {
    auto* label = static_cast<GtkWidget**>(found);
    if (*label == nullptr && GTK_IS_LABEL(widget)) {
        *label = widget;
    } else if (*label == nullptr && GTK_IS_CONTAINER(widget)) {
        gtk_container_forall(GTK_CONTAINER(widget), &FindLabel, found);
    }
}

// What a button shows, with "&" before its mnemonic: a Cancel or Close button
// whose label is the toolkit's own shows the toolkit's words and mnemonic.
wxString ShownLabel(wxButton& button) {
    GtkWidget* label = nullptr;
    FindLabel(button.GetHandle(), &label);
    if (label == nullptr) {
        // Without a GTK label inside, the wx label serves; it already writes its mnemonic with
        // "&".
        return button.GetLabel();
    }
    wxString shown = wxString::FromUTF8(gtk_label_get_label(GTK_LABEL(label)));
    // GTK marks a mnemonic with "_" and writes a plain underscore as "__"; wx uses "&" and "&&".
    // The order matters: plain "&" is doubled before any marker "&" exists, and "__" is parked as
    // \x01 so that the next step does not take it for markers. "_Cut & a__b" becomes "_Cut &&
    // a__b", then "_Cut && a\x01b", "&Cut && a\x01b" and at last "&Cut && a_b".
    shown.Replace("&", "&&");
    shown.Replace("__", "\x01");
    shown.Replace("_", "&");
    shown.Replace("\x01", "_");
    return shown;
}

// The mnemonics of every label and button of a dialog are unique.
void ExpectUniqueInWindow(wxWindow* window, const std::string& where) {
    // Texts, box titles and buttons go into one list, since a label's mnemonic and a button's
    // compete for the same key in a dialog.
    std::vector<wxString> labels;
    for (auto* text : testing::FindChildren<wxStaticText>(window)) {
        labels.push_back(text->GetLabel());
    }
    for (auto* box : testing::FindChildren<wxStaticBox>(window)) {
        labels.push_back(box->GetLabel());
    }
    for (auto* button : testing::FindChildren<wxButton>(window)) {
        labels.push_back(ShownLabel(*button));
    }
    ExpectUnique(labels, where);
}

// No label, box title, button or column header under `window` is cut: each
// control is at least as large as its text needs.
void ExpectNothingCut(wxWindow* window, const std::string& where) {
    // Sizes are only worth reading once the sizers have placed the controls, so the layout is run
    // before anything is measured.
    window->Layout();
    testing::SyncWithServer();
    const auto fits = [&](wxWindow* control, const wxSize& needed) {
        const wxSize size = control->GetSize();
        EXPECT_TRUE(size.x >= needed.x && size.y >= needed.y)
            << where << ": \"" << control->GetLabel() << "\" is " << size.x << "x" << size.y
            << ", needs " << needed.x << "x" << needed.y;
    };
    for (auto* text : testing::FindChildren<wxStaticText>(window)) {
        // A hidden control may never have been given its room, so only shown ones are measured. A
        // caller that wants a certain control checked has to make sure that it is shown.
        if (text->IsShown()) {
            fits(text, text->GetBestSize());
        }
    }
    for (auto* button : testing::FindChildren<wxButton>(window)) {
        if (button->IsShown()) {
            fits(button, button->GetBestSize());
        }
    }
    for (auto* box : testing::FindChildren<wxStaticBox>(window)) {
        if (!box->GetLabel().empty()) {
            // A box is measured by its title alone, with the mnemonic marker stripped because it
            // is not drawn: "&Sound" needs the room of "Sound".
            fits(box, box->GetTextExtent(wxStripMenuCodes(box->GetLabel())));
        }
    }
    for (auto* list : testing::FindChildren<wxListCtrl>(window)) {
        if (!list->HasFlag(wxLC_NO_HEADER)) {
            for (int column = 0; column < list->GetColumnCount(); ++column) {
                wxListItem header;
                // The mask tells GetColumn which fields are wanted; here only the text.
                header.SetMask(wxLIST_MASK_TEXT);
                list->GetColumn(column, header);
                const int needed = list->GetTextExtent(header.GetText()).x;
                // Only the width counts for a header, and a column exactly as wide as its text
                // passes.
                EXPECT_GE(list->GetColumnWidth(column), needed)
                    << where << ": column \"" << header.GetText() << "\"";
            }
        }
    }
}

// A top-level window at the size it opens with, then at its smallest (each
// saved as <language>-<where>-first/-smallest.png for a look).
void ExpectNothingCutAtBothSizes(wxTopLevelWindow* window, const std::string& where) {
    const std::string shot = TranslationLanguage() + "-" + where;
    testing::ShowAndSettle(window);
    ExpectNothingCut(window, where + " (first size)");
    // The index is written 0u because a plain 0 could also mean a null window pointer, which
    // another wxDisplay constructor takes.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    // The rectangle starts at the screen's own corner, so this compares sizes only; where the
    // window manager placed the window plays no part.
    EXPECT_TRUE(screen.Contains(wxRect(screen.GetPosition(), window->GetSize())))
        << where << " is " << window->GetSize().x << "x" << window->GetSize().y
        << ", larger than the screen";
    testing::SaveScreenshot(shot + "-first");
    window->SetSize(window->GetMinSize());
    // Under GTK a resize of a shown window takes effect through events, so they have to run before
    // the controls are measured again.
    testing::RunEventsUntil([window] { return window->GetSize() == window->GetMinSize(); });
    testing::SyncWithServer();
    ExpectNothingCut(window, where + " (smallest size)");
    testing::SaveScreenshot(shot + "-smallest");
}

// Sets up one language for each test, "de" or "fr" by the parameter. Another language needs more
// than a new value: its locale in the constructor, its texts where a test chooses by `german`, and
// an entry in the `morning` map, whose at() throws for an unknown key.
class TranslatedWindowsTest : public ::testing::TestWithParam<std::string> {
protected:
    TranslatedWindowsTest()
        : scoped(GetParam().c_str(), GetParam() == "de" ? "de_DE.UTF-8" : "fr_FR.UTF-8"),
          translator({QUILLMARK_BUILD_CATALOGS, "/usr/share/locale/"}) {
        // Fails at once when the translator has settled on another language, before the window
        // checks run on the wrong texts.
        EXPECT_EQ(GetParam(), translator.Language());
    }

    // Members are built in the order of declaration, so the language is in force before the
    // translator is made, and is given back only after the translator is gone.
    testing::ScopedLanguage scoped;
    ToolkitTranslator translator;
};

TEST_P(TranslatedWindowsTest, TheMainFramesMenusAndRowsKeepUniqueMnemonicsAndFit) {
    testing::MainFrameRig rig;
    testing::RecordingFrameActions actions;
    // The checks below rely on these two rows: a timer in row 0, whose length is expected to be
    // ten minutes, and a reminder in row 1.
    rig.AddList("Morning", {"T:Stretch", "R:Vitamins"});
    auto* frame = new WndFrame("Quillmark", wxPoint(40, 30), wxSize(520, 420),
                               wxDEFAULT_FRAME_STYLE, rig.context, actions);
    WndMainList& panel = *frame->GetListPanel();
    std::vector<wxString> rowMenu;
    // Takes the place of the real popup, so the test gets the menu without one opening and waiting
    // for a choice. It holds rowMenu by reference, which is sound because the frame is destroyed
    // before this function ends.
    panel.SetPopupFunction([&rowMenu](wxMenu& menu, const wxPoint&) {
        ExpectUniqueInMenu(menu, "the rows' menu");
        for (const wxMenuItem* item : menu.GetMenuItems()) {
            if (!item->IsSeparator()) {
                rowMenu.push_back(item->GetItemLabel());
            }
        }
    });

    const wxMenuBar* bar = frame->GetMenuBar();
    // With English texts the other checks could pass and prove nothing about a translation, so the
    // first title must differ from the English one.
    EXPECT_NE("&Activity", bar->GetMenuLabel(0)) << "the catalog is not in use";
    std::vector<wxString> titles;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        // The titles form a group apart from the items: a title may share its letter with an item
        // of a menu, but not with another title.
        titles.push_back(bar->GetMenuLabel(i));
        ExpectUniqueInMenu(*bar->GetMenu(i), bar->GetMenuLabelText(i).utf8_string());
    }
    ExpectUnique(titles, "the menu bar");

    ExpectNothingCutAtBothSizes(frame, "main frame");
    // The menu bar is not among the controls that ExpectNothingCut looks for, so its width is
    // compared here.
    EXPECT_GE(frame->GetMinSize().x, frame->GetMenuBar()->GetBestSize().x)
        << "the menu bar is cut at the smallest size";

    // A timer's length and the list's total, in the language; the length
    // whole in its column.
    const bool german = GetParam() == "de";
    auto* lengths = dynamic_cast<wxListCtrl*>(frame->FindWindow(WndMainList::ID_MAINLIST_ACTIVITIES));
    const wxString length = lengths->GetItemText(0, 1);
    EXPECT_EQ(german ? "10 Min." : "10 min", length.utf8_string());
    EXPECT_GE(lengths->GetColumnWidth(1), lengths->GetTextExtent(length).x);
    EXPECT_EQ(german ? "2 Aktivitäten · 10 Min." : "2 activités · 10 min", panel.GetListTotal());

    // The rows' menu, of a timer and of a reminder.
    auto* rows = dynamic_cast<wxListCtrl*>(frame->FindWindow(WndMainList::ID_MAINLIST_ACTIVITIES));
    for (int row : {0, 1}) {
        rows->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        // The popup function appends, so without this the reminder's entries would be added to the
        // timer's and the count of six would not tell the two menus apart.
        rowMenu.clear();
        // The event is made by hand, with the default position that a context menu opened from the
        // keyboard has, and sent to the list's own handler.
        wxContextMenuEvent open(wxEVT_CONTEXT_MENU, rows->GetId(), wxDefaultPosition);
        open.SetEventObject(rows);
        rows->GetEventHandler()->ProcessEvent(open);
        EXPECT_TRUE(testing::RunEventsUntil([&rowMenu] { return rowMenu.size() == 6; })) << row;
    }

    // The launch button is wide enough for its label while a session runs.
    rig.session.commands.StartSession("Morning", {rig.lists.GetList(0)->GetActivity(0)});
    panel.RefreshList(-1, -1);
    auto* launch = dynamic_cast<wxButton*>(frame->FindWindow(WndMainList::ID_MAINLIST_LAUNCH));
    EXPECT_NE("Stop", launch->GetLabel());
    ExpectNothingCut(frame, "main frame during a session");
    // The frame was given the rig's context and the actions, both locals here, so it has to go
    // before they do.
    testing::DestroyNow(frame);
}

TEST_P(TranslatedWindowsTest, TheListEditorsLoginNoteFits) {
    testing::DialogRig rig;
    auto list = std::make_shared<TaskList>("Morning");
    // The start time counts minutes from midnight: 7 * 60 = 420 is 07:00.
    list->SetSchedule({{ScheduleRule::kWeekdays, 7 * 60, ScheduleRule::Kind::StartAt}});
    auto* dialog = new WndEditTaskList(nullptr, rig.messages, list);
    dialog->OfferLoginNote({});
    testing::ShowAndSettle(dialog);
    // ExpectNothingCut skips hidden controls, so a note that did not appear would pass unseen
    // without this check.
    EXPECT_TRUE(dialog->GetLoginNote()->IsShownOnScreen());
    EXPECT_NE("Start Quillmark When I &Log In", dialog->GetLoginNoteButton()->GetLabel());
    ExpectNothingCut(dialog, "list editor with its login note");
    testing::SaveScreenshot("list-editor-login-note-" + GetParam());
    testing::DestroyNow(dialog);
}

TEST_P(TranslatedWindowsTest, TheFirstStartsHintFits) {
    testing::MainFrameRig rig;
    testing::RecordingFrameActions actions;
    // No list is added before the frame is made, which is what brings up the hint and its ready
    // routines.
    auto* frame = new WndFrame("Quillmark", wxPoint(40, 30), wxSize(520, 420),
                               wxDEFAULT_FRAME_STYLE, rig.context, actions);
    ExpectNothingCutAtBothSizes(frame, "main frame without lists");

    // A ready routine is made in the language it is offered in.
    const std::map<std::string, std::pair<std::string, std::string>> morning = {
        {"de", {"Morgenroutine", "Ein Glas Wasser trinken"}},
        {"fr", {"Routine du matin", "Boire un verre d'eau"}},
    };
    auto* first = dynamic_cast<wxButton*>(frame->FindWindow(WndMainList::ID_MAINLIST_ROUTINE));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(morning.at(GetParam()).first, first->GetLabel().utf8_string());
    testing::PressButton(frame, WndMainList::ID_MAINLIST_ROUTINE);
    // An ASSERT, since the next lines reach into list 0 and its first activity.
    ASSERT_EQ(1, rig.lists.GetListCount());
    EXPECT_EQ(morning.at(GetParam()).first, rig.lists.GetList(0)->GetName());
    EXPECT_EQ(morning.at(GetParam()).second, rig.lists.GetList(0)->GetActivity(0)->GetName());
    testing::DestroyNow(frame);
}

TEST_P(TranslatedWindowsTest, TheDialogsKeepUniqueMnemonicsAndFit) {
    testing::DialogRig rig;
    testing::TempDir dir;
    testing::FakeWallClock wallClock;
    Settings settings(dir.File("Settings.xml"), 1280, 800, "Sans", wallClock);
    // The longest of the lists' entries: a file of a long name.
    SetChosenSound(settings, SoundEffect::Complete,
                   SoundChoice::File("/home/ann/Glocke vom Kirchturm am Morgen.flac"));
    SoundPlayer sounds("/data/", std::make_unique<testing::FakeSoundBackend>());
    auto quick = std::make_shared<Activity>(ActivityType::Timer, Tr("Quick Timer"), "n/a");
    quick->SetDuration(1800);
    auto reminder = std::make_shared<Activity>(ActivityType::Reminder, "Vitamins", "");
    std::vector<std::shared_ptr<Activity>> run = {quick, reminder};
    // Functions rather than windows, so that each dialog is made only when its turn comes and is
    // gone before the next. They capture this function's locals by reference and must not outlive
    // it.
    const std::vector<std::pair<std::string, std::function<wxTopLevelWindow*()>>> dialogs = {
        {"timer editor", [&] { return new WndEditActivityTimer(nullptr, rig.messages); }},
        {"quick timer",
         [&] { return new WndEditActivityTimer(nullptr, rig.messages, true, quick); }},
        {"reminder editor", [&] { return new WndEditActivityReminder(nullptr, rig.messages); }},
        {"list editor", [&] { return new WndEditTaskList(nullptr, rig.messages); }},
        {"session launcher", [&] { return new WndSessionLauncher(nullptr, "Morning", run); }},
        {"keyboard shortcuts", [&] { return new WndKeyboardShortcuts(nullptr); }},
        {"font chooser",
         [&] {
             return new WndFontFace(nullptr, {"DejaVu Sans", "DejaVu Serif"}, "DejaVu Serif");
         }},
        {"sounds", [&] { return new WndSounds(nullptr, settings, sounds, rig.messages); }},
        {"reminder",
         [&] {
             return new WndReminder(Tr("Morning Routine") + " — 35 min, done by 07:35",
                                    Tr("Start it now?"), [](WndReminder::Answer) {});
         }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        wxTopLevelWindow* dialog = make();
        ExpectUniqueInWindow(dialog, name);
        ExpectNothingCutAtBothSizes(dialog, name);
        testing::DestroyNow(dialog);
    }
    // The context menu is no child window of the launcher, so the loop above does not reach it.
    ExpectUniqueInMenu(*WndSessionLauncher::CreateContextMenu(), "the launcher's menu");
}

TEST_P(TranslatedWindowsTest, TheShortcutsWindowNamesEveryKeyInTheLanguage) {
    auto* shortcuts = new WndKeyboardShortcuts(nullptr);
    std::string shown;
    // All texts are joined into one string, a line each, so the search below need not know which
    // control shows a key.
    for (auto* text : testing::FindChildren<wxStaticText>(shortcuts)) {
        shown += text->GetLabel().utf8_string() + "\n";
    }
    testing::DestroyNow(shortcuts);
    // English key names left in a German window are keys the window's table
    // misses. French writes Ctrl and Alt as English does.
    if (GetParam() == "de") {
        // find() respects case and also matches inside longer words, so a German text that merely
        // contains "Up" would fail here too.
        for (const char* english : {"Ctrl", "Shift", "Enter", "Delete", "Escape", "Space", "Up",
                                    "Down", "Left", "Right", "Menu,"}) {
            EXPECT_EQ(std::string::npos, shown.find(english)) << english << " in\n" << shown;
        }
    }
    // Checked in both languages, unlike the key names above.
    EXPECT_EQ(std::string::npos, shown.find("Main window")) << shown;
}

TEST_P(TranslatedWindowsTest, TheTrayMenuKeepsUniqueMnemonics) {
    TrayState state;
    const std::vector<MenuEntry> entries = TrayMenuEntries(state);
    std::vector<wxString> labels;
    for (const MenuEntry& entry : entries) {
        labels.push_back(wxString::FromUTF8(entry.label));
    }
    // Relies on the main window's entry being the first one for a default state.
    EXPECT_NE("&Main Window", entries.front().label) << "the catalog is not in use";
    ExpectUnique(labels, "the tray menu");
}

// The parameter becomes the end of the test's name, where GoogleTest accepts only letters, digits
// and underscores; a value such as "pt-BR" would need another name.
INSTANTIATE_TEST_SUITE_P(Languages, TranslatedWindowsTest, ::testing::Values("de", "fr"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace quillmark
