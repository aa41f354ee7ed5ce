// The history windows and the maintenance dialogs in German and in French,
// with the catalogs the build compiles from po/: every label keeps the room
// it needs at the window's first size and at its smallest, and no two
// controls of a window share a mnemonic letter.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "maintenance/HtmlWindow.h"
#include "maintenance/UpdateSource.h"
#include "maintenance/WndAbout.h"
#include "maintenance/WndBackup.h"
#include "maintenance/WndUpgrade.h"
#include "model/TaskListManager.h"
#include "store/Database.h"
#include "store/Settings.h"
#include "tests/DialogRig.h"
#include "tests/FakeWallClock.h"
#include "tests/HistoryRows.h"
#include "tests/ScopedLanguage.h"
#include "tests/SessionRig.h"
#include "tests/TempDir.h"
#include "toolkit/ToolkitTranslator.h"
#include "ui/FrameTools.h"
#include "ui/StatisticsTexts.h"
#include "ui/WndSessionSelector.h"
#include "ui/WndSessionViewer.h"
#include "ui/WndStatistics.h"
#include "util/LocaleForms.h"
#include "util/Translation.h"

namespace quillmark {
namespace {

// The shipped catalog of `language`, and the toolkit's own, installed for
// one test as the program installs them.
class InLanguage {
public:
    explicit InLanguage(const std::string& language)
        : scoped_(language.c_str(), language == "de" ? "de_DE.UTF-8" : "fr_FR.UTF-8"),
          translator_({QUILLMARK_BUILD_CATALOGS, "/usr/share/locale/"}) {
        // In any other language the windows would be measured with the wrong texts and might still
        // fit.
        EXPECT_EQ(language, translator_.Language());
    }

private:
    // Declared before translator_, so the language is set before the translator is built and stays
    // until it is destroyed.
    testing::ScopedLanguage scoped_;
    ToolkitTranslator translator_;
};

// The viewer's constructor wants a FrameTools; with no main frame here there is nothing to update.
class NoTools : public FrameTools {
public:
    void UpdateTools() override {}
};

// Each shown button, label and choice of `window` gets at least the size it
// asks for, inside the window; and the mnemonics differ.
void ExpectLaidOutForItsTexts(wxWindow* window, const std::string& where) {
    SCOPED_TRACE(where);
    testing::SyncWithServer();
    const wxSize client = window->GetClientSize();
    // Lower-case mnemonic letter to the label that uses it. One map serves the whole window, so
    // two controls in different panels clash as well.
    std::map<wxChar, wxString> mnemonics;
    // A std::function rather than auto, because the lambda calls itself by name to go down the
    // window tree.
    std::function<void(wxWindow*)> visit = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
            // Skips the hidden child's whole subtree too, since the recursion comes after this
            // check.
            if (!child->IsShown()) {
                continue;
            }
            // Comes before the type check, so that panels and other containers, which are not
            // measured themselves, still have their contents visited.
            visit(child);
            const bool labelled = dynamic_cast<wxButton*>(child) != nullptr ||
                                  dynamic_cast<wxStaticText*>(child) != nullptr;
            if (!labelled && dynamic_cast<wxChoice*>(child) == nullptr) {
                continue;
            }
            // A choice shows its items and not a label, so its name identifies it in a failure
            // message.
            const wxString text = labelled ? child->GetLabel() : child->GetName();
            const wxSize size = child->GetSize();
            const wxSize best = child->GetBestSize();
            EXPECT_GE(size.x, best.x) << text;
            EXPECT_GE(size.y, best.y) << text;
            // A child's position is relative to its own parent. Going through screen coordinates
            // gives its place in the top window at whatever depth it is nested.
            const wxRect place(window->ScreenToClient(child->GetScreenPosition()), size);
            EXPECT_LE(place.GetRight(), client.x) << text;
            EXPECT_LE(place.GetBottom(), client.y) << text;
            if (!labelled) {
                continue;
            }
            const wxString label = child->GetLabel();
            // Stopping one short of the end lets label[i + 1] be read for each i, and an empty
            // label is passed over. A doubled ampersand is a literal one and both are stepped
            // over: in "Save && &Close" the pair at 5 and 6 is skipped, and the ampersand at 8
            // gives the letter c.
            for (size_t i = 0; i + 1 < label.length(); ++i) {
                if (label[i] == '&' && label[i + 1] == '&') {
                    ++i;
                } else if (label[i] == '&') {
                    // Alt with a letter ignores case, so "&Save" and "&search" would clash.
                    const wxChar letter = wxTolower(label[i + 1]);
                    EXPECT_EQ(0u, mnemonics.count(letter))
                        << "\"" << label << "\" and \"" << mnemonics[letter] << "\"";
                    mnemonics[letter] = label;
                }
            }
        }
    };
    visit(window);
}

// No shown label of `window` cut short with an ellipsis.
void ExpectNoLabelEllipsized(wxWindow* window, const std::string& where) {
    for (wxWindow* child : window->GetChildren()) {
        auto* text = dynamic_cast<wxStaticText*>(child);
        if (text == nullptr || !text->IsShown() || !GTK_IS_LABEL(text->GetHandle())) {
            continue;
        }
        EXPECT_FALSE(pango_layout_is_ellipsized(gtk_label_get_layout(GTK_LABEL(text->GetHandle()))))
            << where << ": \"" << text->GetLabelText() << "\"";
    }
}

// At the first size, then at the smallest the window allows.
void ExpectFitsAtFirstAndSmallestSize(wxWindow* window, const std::string& name,
                                      const std::string& language) {
    testing::ShowAndSettle(window);
    ExpectLaidOutForItsTexts(window, name + " " + language);
    ExpectNoLabelEllipsized(window, name + " " + language);
    testing::SaveScreenshot(name + "-" + language);
    window->SetSize(window->GetMinSize().x, window->GetMinSize().y);
    testing::RunEventsUntil([window] { return window->GetSize() == window->GetMinSize(); });
    ExpectLaidOutForItsTexts(window, name + " smallest " + language);
    ExpectNoLabelEllipsized(window, name + " smallest " + language);
    testing::SaveScreenshot(name + "-smallest-" + language);
    testing::DestroyNow(window);
}

class HistoryTranslationsTest : public ::testing::TestWithParam<const char*> {
protected:
    testing::TempDir dir;
    testing::FakeWallClock wallClock;
    Database database{dir.File("Content.sdb")};
    Settings settings{dir.File("Settings.xml"), 1920, 1080, "DejaVu Sans", wallClock};
    testing::DialogRig rig;
    testing::SessionRig sessions;
    TaskListManager lists;
    NoTools frame;
};

TEST_P(HistoryTranslationsTest, HistoryWindowsFitTheirTexts) {
    const std::string language = GetParam();
    InLanguage installed(language);

    auto* selector = new WndSessionSelector(nullptr, database, rig.messages, settings);
    EXPECT_NE("Session Selector", selector->GetTitle());  // the catalog is in use
    ExpectFitsAtFirstAndSmallestSize(selector, "selector", language);

    auto* viewer = new WndSessionViewer(nullptr, wxPoint(40, 40), wxSize(500, 400),
                                        WndSessionViewer::StyleFor(false), settings, database,
                                        rig.messages, sessions.commands, frame,
                                        [](wxWindow*) { return std::string(); });
    viewer->SetSession("S1", "Morning Routine",
                       {{"Stretch", "", "", 100.0f}, {"Read the news", "", "", 42.0f}});
    ExpectFitsAtFirstAndSmallestSize(viewer, "viewer", language);
    // Before a session is chosen its heading is the longer hint.
    auto* empty = new WndSessionViewer(
        nullptr, wxPoint(40, 40), wxSize(500, 400), WndSessionViewer::StyleFor(false), settings,
        database, rig.messages, sessions.commands, frame, [](wxWindow*) { return std::string(); });
    ExpectFitsAtFirstAndSmallestSize(empty, "empty viewer", language);

    auto* statistics = new WndStatistics(nullptr, database, lists, wallClock);
    statistics->SetSize(statistics->FromDIP(wxSize(900, 600)));
    EXPECT_NE("Statistics", statistics->GetTitle());
    ExpectFitsAtFirstAndSmallestSize(statistics, "statistics", language);
}

// Under a window manager the frame's borders take a part of the window's
// size: the viewer's smallest size still leaves its heading the room for
// the whole hint (it was cut by an ellipsis in German at the first size).
TEST_P(HistoryTranslationsTest, TheHintShowsWholeInsideAWindowManagersFrame) {
    const std::string language = GetParam();
    InLanguage installed(language);
    // A window manager of the test's own on its X server, ended by its id.
    const char* const arguments[] = {"openbox", "--sm-disable", nullptr};
    pid_t openbox = -1;
    ASSERT_EQ(0, posix_spawnp(&openbox, "openbox", nullptr, nullptr,
                              const_cast<char* const*>(arguments), environ));
    // Running once it names itself on the root window.
    ASSERT_TRUE(testing::RunEventsUntil(
        [] {
            return std::system(
                       "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | "
                       "grep -q 'window id'") == 0;
        },
        30000))
        << "openbox did not start";
    auto* viewer = new WndSessionViewer(
        nullptr, wxPoint(40, 40), wxSize(500, 400), WndSessionViewer::StyleFor(false), settings,
        database, rig.messages, sessions.commands, frame, [](wxWindow*) { return std::string(); });
    viewer->Show();
    EXPECT_TRUE(testing::RunEventsUntil(
        [viewer] { return viewer->GetSize().x > viewer->GetClientSize().x; }, 30000))
        << "the window manager did not frame the viewer";
    auto* heading =
        dynamic_cast<wxStaticText*>(viewer->FindWindow(WndSessionViewer::ID_VIEWER_HEADER));
    ASSERT_NE(nullptr, heading);
    const auto ellipsized = [heading] {
        return pango_layout_is_ellipsized(gtk_label_get_layout(GTK_LABEL(heading->GetHandle()))) !=
               FALSE;
    };
    EXPECT_TRUE(testing::RunEventsUntil([&] { return !ellipsized(); }, 10000))
        << heading->GetLabelText() << " in " << heading->GetSize().x << " pixels";
    testing::SaveScreenshot("empty-viewer-framed-" + language);
    testing::DestroyNow(viewer);
    kill(openbox, SIGTERM);
    int status = 0;
    waitpid(openbox, &status, 0);
}

// The export's confirmation in the status line, in the plural form of the
// language (French counts 0 and 1 as one), with room for it.
TEST_P(HistoryTranslationsTest, TheExportIsConfirmedInTheLanguagesPluralForm) {
    const std::string language = GetParam();
    const struct {
        const char* language;
        std::size_t sessions;
        const char* said;
    } cases[] = {
        {"de", 1, "1 Sitzung nach Verlauf.csv exportiert"},
        {"de", 2, "2 Sitzungen nach Verlauf.csv exportiert"},
        {"fr", 1, "1 session exportée vers Verlauf.csv"},
        {"fr", 2, "2 sessions exportées vers Verlauf.csv"},
    };
    InLanguage installed(language);
    std::vector<testing::HistorySession> stored;
    for (const auto& c : cases) {
        if (c.language != language) {
            continue;
        }
        while (stored.size() < c.sessions) {
            stored.push_back({"G" + std::to_string(stored.size()), "Morning",
                              "2021-01-0" + std::to_string(stored.size() + 1) + " 07:00:00", {}});
            ASSERT_TRUE(testing::WriteHistory(dir.File("Content.sdb"), {stored.back()}));
        }
        auto* selector = new WndSessionSelector(
            nullptr, database, rig.messages, settings,
            [this](wxWindow*, const std::string&, const std::string&) {
                ::unlink(dir.File("Verlauf.csv").c_str());  // nothing to replace
                return dir.File("Verlauf");
            });
        testing::ShowAndSettle(selector);
        testing::PressButton(selector, WndSessionSelector::ID_SELECTOR_EXPORT);
        EXPECT_TRUE(rig.box.shown.empty());
        const wxStaticText* status = nullptr;
        for (wxWindow* child : selector->GetChildren()) {
            auto* text = dynamic_cast<wxStaticText*>(child);
            if (text != nullptr && text->GetLabelText().StartsWith(std::to_string(c.sessions))) {
                status = text;
            }
        }
        ASSERT_NE(nullptr, status) << c.said;
        EXPECT_EQ(c.said, status->GetLabelText().utf8_string());
        ExpectLaidOutForItsTexts(selector, std::string("exported ") + c.said);
        testing::SaveScreenshot("selector-exported-" + language);
        testing::DestroyNow(selector);
    }
}

// The statistics' percentages in the language's form, as the viewer's and
// the selector's: German "91,67 %" with a no-break space, French with its
// narrow one; inside the totals and the activities' lines too.
TEST_P(HistoryTranslationsTest, StatisticsPercentagesAreWrittenAsTheLanguageWritesThem) {
    const std::string language = GetParam();
    InLanguage installed(language);
    SetLocaleForms(LocaleForms::OfLocale(language == "de" ? "de_DE.UTF-8" : "fr_FR.UTF-8"));
    HistoryStatistics statistics;
    statistics.sessions = 3;
    statistics.seconds = 600;
    statistics.visits = 12;
    statistics.completed = 11;
    const ActivityTotal stretch{"Stretch", 12, 11, 600};
    const std::string sign = language == "de" ? "\u00a0%" : "\u202f%";
    EXPECT_EQ("91,67" + sign, RatePercentText(11, 12));
    EXPECT_EQ("60,00" + sign, ShownPercent(60.0));  // as the viewer and the selector show it
    const std::string totals = TotalsText(statistics);
    EXPECT_NE(std::string::npos, totals.find("(91,67" + sign + ")")) << totals;
    EXPECT_EQ(language == "de"
                  ? "Stretch: 91,67" + sign + " erledigt (11 von 12 Durchläufen, 10 Min.)"
                  : "Stretch\u00a0: 91,67" + sign + " terminée (11 sur 12 passages, 10 min)",
              ActivityText(stretch));
    SetLocaleForms(LocaleForms());
}

TEST_P(HistoryTranslationsTest, MaintenanceDialogsFitTheirTexts) {
    const std::string language = GetParam();
    InLanguage installed(language);

    auto* backup =
        new WndBackup(nullptr, dir.File("Content.sdb"), rig.messages, settings, wallClock);
    EXPECT_NE("Database Backup", backup->GetTitle());
    ExpectFitsAtFirstAndSmallestSize(backup, "backup", language);

    auto* upgrade = new WndUpgrade(nullptr, UpdateSource("https://example.org"),
                                   [](const std::string&) {});
    ExpectFitsAtFirstAndSmallestSize(upgrade, "upgrade", language);

    auto* about = new WndAbout(nullptr, QUILLMARK_SOURCE_DIR "/data");
    EXPECT_NE(wxString("About Quillmark"), about->GetPageView().GetOpenedPageTitle());
    ExpectFitsAtFirstAndSmallestSize(about, "about", language);
}

// Runs each test once per code. InLanguage takes every code but "de" for French, so a further
// language needs its locale added there first.
INSTANTIATE_TEST_SUITE_P(GermanAndFrench, HistoryTranslationsTest,
                         ::testing::Values("de", "fr"));

}  // namespace
}  // namespace quillmark
