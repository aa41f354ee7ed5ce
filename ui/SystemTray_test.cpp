#include "ui/SystemTray.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <wx/menu.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "store/Settings.h"
#include "tests/MainFrameRig.h"
#include "tests/RecordingFrameActions.h"
#include "ui/WndFrame.h"

namespace quillmark {
namespace {

using testing::MainFrameRig;
using testing::SessionRig;

// The first toplevel GTK widget of a type, by its type's name.
GtkWidget* FindToplevel(const char* typeName) {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr && found == nullptr; item = item->next) {
        if (g_strcmp0(G_OBJECT_TYPE_NAME(item->data), typeName) == 0) {
            found = GTK_WIDGET(item->data);
        }
    }
    g_list_free(windows);
    return found;
}

// The text of the first label with text inside `widget`.
std::string LabelText(GtkWidget* widget) {
    if (GTK_IS_LABEL(widget)) {
        return gtk_label_get_text(GTK_LABEL(widget));
    }
    std::string text;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* item = children; item != nullptr && text.empty(); item = item->next) {
            text = LabelText(GTK_WIDGET(item->data));
        }
        g_list_free(children);
    }
    return text;
}

// What the X11 icon's tooltip shows when the pointer rests on it now.
std::string AskToolTip(GtkWidget* icon) {
    GList* before = gtk_window_list_toplevels();
    auto* tooltip = static_cast<GtkTooltip*>(g_object_new(GTK_TYPE_TOOLTIP, nullptr));
    gboolean handled = FALSE;
    g_signal_emit_by_name(icon, "query-tooltip", 2, 2, FALSE, tooltip, &handled);
    std::string text = handled ? "" : "(not handled)";
    GList* after = gtk_window_list_toplevels();
    for (GList* item = after; item != nullptr; item = item->next) {
        if (g_list_find(before, item->data) == nullptr) {
            text += LabelText(GTK_WIDGET(item->data));  // the tooltip's own window
        }
    }
    g_list_free(after);
    g_list_free(before);
    g_object_unref(tooltip);
    return text;
}

// The tray over a real main frame, with the session commands recorded. The
// desktop under test has no tray host and no StatusNotifierWatcher, so this is
// the toolkit's tray icon with nothing to show it.
class SystemTrayTest : public ::testing::Test {
protected:
    SystemTrayTest() {
        frame = new WndFrame("Quillmark", wxPoint(40, 30), wxSize(520, 420), wxDEFAULT_FRAME_STYLE,
                             rig.context, actions);
        testing::ShowAndSettle(frame);
    }
    ~SystemTrayTest() override { testing::DestroyNow(frame); }

    SystemTray& Tray() { return frame->GetTray(); }

    MainFrameRig rig;
    WndFrame* frame = nullptr;
    testing::RecordingFrameActions actions;
};

TEST_F(SystemTrayTest, MenuCommandsReachTheSessionCommands) {
    rig.session.Start({SessionRig::Timer("One", 60), SessionRig::Timer("Two", 60),
                       SessionRig::Timer("Three", 60)});
    const struct {
        int id;
        const char* call;
    } cases[] = {
        {ID_TRAY_NEXT, "NextActivity"},
        {ID_TRAY_PREVIOUS, "PreviousActivity"},
        {ID_TRAY_RESTART, "RestartActivity"},
        {ID_TRAY_PAUSE, "TogglePause"},
        {ID_TRAY_UNPAUSE, "TogglePause"},
        {ID_TRAY_MARK_COMPLETED, "MarkActivityCompleted"},
        {ID_TRAY_ADD_MINUTE, "AddMinute"},
        {ID_TRAY_DISPLAY_WINDOW, "ShowDisplay 1"},
        {ID_TRAY_STOP, "StopSession"},
    };
    for (const auto& c : cases) {
        Tray().RunCommand(c.id);
        EXPECT_EQ(std::vector<std::string>{c.call}, rig.session.commands.Take()) << c.call;
    }
}

TEST_F(SystemTrayTest, MainWindowItemTogglesTheFrameAndExitAsksNothingWhenIdle) {
    EXPECT_TRUE(Tray().GetState().frameShown);
    Tray().RunCommand(ID_TRAY_MAIN_WINDOW);
    EXPECT_FALSE(frame->IsShown());
    EXPECT_FALSE(Tray().GetState().frameShown);
    Tray().RunCommand(ID_TRAY_MAIN_WINDOW);
    EXPECT_TRUE(frame->IsShown());
    Tray().RunCommand(ID_TRAY_STATISTICS);
    EXPECT_EQ(std::vector<std::string>{"statistics"}, actions.windows);
    Tray().RunCommand(ID_TRAY_EXIT);
    EXPECT_EQ(1, actions.exits);
}

// The tray's menu is not the only way to its commands: on a desktop with no
// tray each one it offers, idle or in a session, is in the frame's menus
// too, and enabled there (the session commands are the display's, from the
// entries the two menus share).
TEST_F(SystemTrayTest, EveryTrayCommandIsInTheFramesMenusToo) {
    const std::map<int, int> inFrameMenus = {
        {ID_TRAY_DISPLAY_WINDOW, WndFrame::ID_FRAME_DISPLAY_WINDOW},
        {ID_TRAY_SESSION_HISTORY, WndFrame::ID_FRAME_SESSION_RESULTS},
        {ID_TRAY_STATISTICS, WndFrame::ID_FRAME_STATISTICS},
        {ID_TRAY_QUICK_TIMER, WndFrame::ID_FRAME_QUICK_TIMER},
        {ID_TRAY_EXIT, WndFrame::ID_FRAME_EXIT},
    };
    const std::set<int> sessionCommands = {ID_TRAY_PAUSE,         ID_TRAY_UNPAUSE,  ID_TRAY_RESTART,
                                           ID_TRAY_STOP,          ID_TRAY_PREVIOUS, ID_TRAY_NEXT,
                                           ID_TRAY_MARK_COMPLETED, ID_TRAY_ADD_MINUTE};
    std::set<int> seen;
    std::function<void(const std::vector<MenuEntry>&)> check =
        [&](const std::vector<MenuEntry>& entries) {
            for (const MenuEntry& entry : entries) {
                SCOPED_TRACE(entry.label);
                if (entry.kind == MenuEntry::Kind::Submenu) {
                    check(entry.items);
                    continue;
                }
                if (entry.kind == MenuEntry::Kind::Separator || entry.id == ID_TRAY_MAIN_WINDOW ||
                    sessionCommands.count(entry.id) != 0) {
                    continue;
                }
                const auto found = inFrameMenus.find(entry.id);
                ASSERT_NE(inFrameMenus.end(), found) << "a tray command of its own";
                const wxMenuItem* item = frame->GetMenuBar()->FindItem(found->second);
                ASSERT_NE(nullptr, item);
                EXPECT_EQ(entry.enabled, item->IsEnabled());
                seen.insert(entry.id);
            }
        };
    frame->UpdateTools();
    check(TrayMenuEntries(Tray().GetState()));
    rig.session.Start({SessionRig::Timer("One", 60), SessionRig::Timer("Two", 60)});
    frame->UpdateTools();
    check(TrayMenuEntries(Tray().GetState()));
    EXPECT_EQ(inFrameMenus.size(), seen.size());
}

bool AnyEnabled(const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& entry : entries) {
        if ((entry.enabled && entry.kind != MenuEntry::Kind::Separator) ||
            AnyEnabled(entry.items)) {
            return true;
        }
    }
    return false;
}

// While a box is open the menu keeps its items, greyed out, and an item sent
// from a menu shown before (a panel's) does nothing.
TEST_F(SystemTrayTest, AMessageBoxOrDialogGreysTheMenuAndHoldsItsCommands) {
    ModalDialogRegistry& dialogs = rig.dialogs.registry;
    {
        ModalDialogRegistry::Scope box(dialogs, nullptr);
        EXPECT_TRUE(Tray().GetState().modalDialogOpen);
        const std::vector<MenuEntry> menu = TrayMenuEntries(Tray().GetState());
        EXPECT_FALSE(menu.empty());
        EXPECT_FALSE(AnyEnabled(menu));
        Tray().RunCommand(ID_TRAY_MAIN_WINDOW);
        Tray().RunCommand(ID_TRAY_EXIT);
        EXPECT_TRUE(frame->IsShown());
        EXPECT_EQ(0, actions.exits);
    }
    EXPECT_FALSE(Tray().GetState().modalDialogOpen);
    EXPECT_TRUE(AnyEnabled(TrayMenuEntries(Tray().GetState())));
    Tray().RunCommand(ID_TRAY_EXIT);
    EXPECT_EQ(1, actions.exits);
}

// The icon's tooltip is made when the desktop asks for it: a running
// countdown hands the tray nothing, and the time shown is the time now.
TEST_F(SystemTrayTest, TheIconsToolTipIsMadeWhenAskedForNeverPushed) {
    rig.session.onStatus = [this](const std::string&, const std::string&, bool) {
        Tray().OnSessionStatus();
    };
    GtkWidget* icon = FindToplevel("GtkTrayIcon");
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ("Quillmark", AskToolTip(icon));

    rig.session.Start({SessionRig::Timer("Stretch", 300), SessionRig::Timer("Read", 60)});
    rig.session.Run(5);
    EXPECT_EQ("Quillmark\nStretch \xE2\x80\x94 00:04:55", AskToolTip(icon));
    gchar* pushed = gtk_widget_get_tooltip_text(icon);
    EXPECT_STREQ("Quillmark", pushed);  // as set once at the start
    g_free(pushed);

    rig.session.clock.AdvanceSeconds(100);  // no tick: asleep, say
    EXPECT_EQ("Quillmark\nStretch \xE2\x80\x94 00:03:15", Tray().GetToolTip());
}

// A stored name may hold bytes that are no UTF-8 and a NUL: the tooltip shows
// them as U+FFFD, as GTK takes nothing else.
TEST_F(SystemTrayTest, TheToolTipShowsABrokenNameWithReplacementCharacters) {
    GtkWidget* icon = FindToplevel("GtkTrayIcon");
    ASSERT_NE(nullptr, icon);
    const std::string stored("Nap\xFF\0!", 6);
    const std::string shown = "Nap\xEF\xBF\xBD\xEF\xBF\xBD!";
    rig.session.Start({SessionRig::Timer(stored, 300)});
    EXPECT_EQ("Quillmark\n" + shown + " \xE2\x80\x94 00:05:00", AskToolTip(icon));
}

// No tray host on this X server and no session bus, so no watcher and no
// notification server: the first close says, in a box of the program's own
// shown before the frame goes, how to bring it back, and the settings file
// keeps that it was said; the next close says nothing.
TEST_F(SystemTrayTest, CloseBoxMinimizesWhileNoIconIsShownAndTellsOnceHowToComeBack) {
    ASSERT_FALSE(Tray().IsIconShown());
    const TrayHosts hosts = SystemTray::FindHosts();
    ASSERT_FALSE(hosts.x11Tray);
    ASSERT_FALSE(hosts.statusNotifierWatcher);
    auto& shown = rig.dialogs.box.shown;
    bool iconizedAtTheBox = true;
    rig.dialogs.box.onShow = [&] { iconizedAtTheBox = frame->IsIconized(); };
    const auto closeFrame = [this] {
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, frame->GetId());
        close.SetCanVeto(true);
        frame->GetEventHandler()->ProcessEvent(close);
        testing::SyncWithServer();
    };

    closeFrame();
    EXPECT_TRUE(frame->IsShown());  // not hidden: there would be no way back
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(NoTrayNotice::Title(), shown[0].caption);
    EXPECT_EQ(NoTrayNotice::Body(), shown[0].message);
    EXPECT_TRUE(shown[0].style & wxICON_INFORMATION);
    EXPECT_EQ(frame, shown[0].parent);
    EXPECT_FALSE(iconizedAtTheBox);
    EXPECT_TRUE(Settings(rig.dir.File("Settings.xml"), 1280, 1024, "Sans", rig.wallClock)
                    .GetNoTrayNoticeShown());

    frame->Iconize(false);
    frame->Raise();
    testing::SyncWithServer();
    closeFrame();
    EXPECT_EQ(1u, shown.size());
}

// trayer, an X11 tray host, on the test's X server; ended (that process
// only) when the object goes.
class TrayHost {
public:
    TrayHost() {
        const char* args[] = {"trayer",        "--edge", "top",           "--align", "left",
                              "--SetDockType", "false",  "--transparent", "false",   nullptr};
        if (posix_spawnp(&pid_, "trayer", nullptr, nullptr, const_cast<char**>(args), environ) !=
            0) {
            pid_ = -1;
        }
    }
    ~TrayHost() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

TEST_F(SystemTrayTest, CloseBoxHidesTheFrameWhileTheIconIsInATray) {
    TrayHost host;
    ASSERT_TRUE(host.Started());
    ASSERT_TRUE(testing::RunEventsUntil([this] { return Tray().IsIconShown(); }, 5000));
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, frame->GetId());
    close.SetCanVeto(true);
    frame->GetEventHandler()->ProcessEvent(close);
    testing::SyncWithServer();
    EXPECT_FALSE(frame->IsShown());
    EXPECT_FALSE(frame->IsBeingDeleted());
    Tray().ShowMainWindow();  // what a left click on the icon does
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(rig.dialogs.box.shown.empty()) << "nothing to tell";
    EXPECT_FALSE(rig.settings.GetNoTrayNoticeShown());
}

}  // namespace
}  // namespace quillmark
