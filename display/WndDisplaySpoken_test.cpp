/*
 * Checks what the display window hands to a screen reader while a session runs on a fake clock. A
 * recording function takes the place of the toolkit's announcement call and appends to one global
 * list, which the fixture empties before it builds the window. The test compares the recorded
 * texts in order, then reads the live region through ATK: its text and name must match the last
 * announcement although it sent no insertion signal.
 */
#include <atk/atk.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/WidgetAccessible.h"
#include "display/WndDisplay.h"
#include "session/SteadyClock.h"
#include "store/Settings.h"
#include "tests/GuiTesting.h"
#include "tests/SessionRig.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

using testing::RunEventsUntil;
using testing::SessionRig;

struct Announced {
    // Kept without a reference, so it serves only for comparing addresses.
    AtkObject* object;
    std::string text;
};
// Global because the recorder is a plain function with no argument through which a fixture could
// be passed.
std::vector<Announced> announced;

void RecordAnnouncement(AtkObject* object, const char* text) {
    announced.push_back({object, text});
}

void CountInsert(AtkObject*, gint, gint, gchar*, gpointer count) { ++*static_cast<int*>(count); }

// The display over a real session on the fake clock, as the application
// wires it, with the toolkit's announcement call replaced by one that
// records what it is given.
class WndDisplaySpokenTest : public ::testing::Test {
protected:
    WndDisplaySpokenTest() : settings(dir.File("Settings.xml"), 1280, 1024, "Sans", rig.wallClock) {
        announced.clear();
        // Set before the window exists, so that its first announcement is recorded too.
        WidgetAccessible::SetAnnouncementForTesting(&RecordAnnouncement);
        display = new WndDisplay(nullptr, "Display Window", wxPoint(100, 100), wxSize(800, 600),
                                 rig.session, rig.commands, settings, fadeClock, nullptr);
        rig.onStatus = [this](const std::string& name, const std::string& status, bool mark) {
            display->UpdateStatus(name, status, mark);
        };
        rig.commands.onShowDisplay = [this](bool show) { display->Show(show); };
    }
    ~WndDisplaySpokenTest() override {
        // Destroy leaves a top-level window to be deleted at idle time, so the idle pass runs
        // here, while the session and settings it was given still exist. The recorder goes last,
        // as the window may speak until then.
        display->Destroy();
        wxTheApp->ProcessIdle();
        WidgetAccessible::SetAnnouncementForTesting(nullptr);
    }

    // The surface's accessible children, the live region last.
    AtkObject* Surface() {
        // The surface has to stay the display's first child for this lookup to hold.
        wxWindow* surface = display->GetChildren().GetFirst()->GetData();
        return gtk_widget_get_accessible(surface->GetConnectWidget());
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Announced& a : announced) {
            texts.push_back(a.text);
        }
        return texts;
    }

    testing::TempDir dir;
    SessionRig rig;
    SteadyClock fadeClock;
    Settings settings;
    WndDisplay* display = nullptr;
    wxUIActionSimulator simulator;
};

// Where the toolkit can announce, the live region's text follows what is
// said but tells no change of it: the reader hears each thing once.
TEST_F(WndDisplaySpokenTest, TheAnnouncementCallSaysEachMomentOnceWhereTheToolkitHasIt) {
    rig.Start({SessionRig::Timer("Stretch", 70), SessionRig::Reminder("Water the plants")});
    rig.commands.ShowDisplay(true);
    ASSERT_TRUE(RunEventsUntil([&] { return display->GetPaintCount() > 0; }));
    ASSERT_EQ(std::vector<std::string>{"Stretch, 1 minute, 10 seconds"}, Texts());

    AtkObject* surface = Surface();
    // This returns a new reference, given back at the end of the test.
    AtkObject* live =
        atk_object_ref_accessible_child(surface, atk_object_get_n_accessible_children(surface) - 1);
    ASSERT_NE(nullptr, live);
    EXPECT_EQ(live, announced.front().object);
    EXPECT_EQ(ATK_ROLE_LABEL, atk_object_get_role(live));
    int inserts = 0;
    // Connected after the first announcement, so the count covers the later ones.
    g_signal_connect(live, "text-insert", G_CALLBACK(CountInsert), &inserts);

    // 70 - 11 leaves 59 seconds: the run passes the one-minute mark, which is spoken by itself,
    // and the key typed below asks for the time left. The fake clock stands still while the focus
    // is awaited, so the answer stays 59.
    rig.Run(11);
    gdk_window_focus(gtk_widget_get_window(display->GetHandle()), GDK_CURRENT_TIME);
    display->SetFocus();
    ASSERT_TRUE(RunEventsUntil([&] { return wxWindow::FindFocus() != nullptr; }, 5000));
    simulator.Char('t');
    EXPECT_TRUE(RunEventsUntil([&] { return announced.size() == 3; }, 5000));
    rig.commands.NextActivity();
    EXPECT_EQ((std::vector<std::string>{"Stretch, 1 minute, 10 seconds", "1 minute left",
                                        "59 seconds left", "Water the plants, reminder"}),
              Texts());
    EXPECT_EQ("Water the plants, reminder", display->GetLastSpoken());
    // The text read below did change, so zero means that it changed silently.
    EXPECT_EQ(0, inserts);
    gchar* text = atk_text_get_text(ATK_TEXT(live), 0, -1);
    EXPECT_STREQ("Water the plants, reminder", text);
    g_free(text);
    EXPECT_STREQ("Water the plants, reminder", atk_object_get_name(live));

    AtkAttributeSet* attributes = atk_object_get_attributes(live);
    std::vector<std::string> pairs;
    for (GSList* item = attributes; item != nullptr; item = item->next) {
        const auto* attribute = static_cast<AtkAttribute*>(item->data);
        pairs.push_back(std::string(attribute->name) + ":" + attribute->value);
    }
    atk_attribute_set_free(attributes);
    for (const char* expected :
         {"live:polite", "container-live:polite", "atomic:true", "container-atomic:true"}) {
        EXPECT_NE(pairs.end(), std::find(pairs.begin(), pairs.end(), expected)) << expected;
    }
    // Not a button: pressing it opens nothing.
    EXPECT_EQ(0, atk_action_get_n_actions(ATK_ACTION(live)));
    g_object_unref(live);
}

}  // namespace
}  // namespace quillmark
