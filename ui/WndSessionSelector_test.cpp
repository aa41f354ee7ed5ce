#include "ui/WndSessionSelector.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "store/Database.h"
#include "store/StringRegistry.h"
#include "tests/DialogRig.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

using testing::DialogRig;
using testing::PressButton;

// A session of one visit per activity name, each 25 minutes after the last.
void SaveSession(Database& database, const std::string& guid, const std::string& list,
                 const std::string& started, const std::vector<std::string>& activities) {
    StringRegistry root("metrics_list", "");
    for (const auto& name : activities) {
        auto node = root.AddChild("metrics", "");
        node->AddValue("metrics_session_guid", guid);
        node->AddValue("metrics_tasklist_name", list);
        node->AddValue("metrics_activity_guid", "A-" + name);
        node->AddValue("metrics_activity_name", name);
        node->AddValue("metrics_started", started);
        node->AddValue("metrics_stopped", started);
        node->AddValue("metrics_completed", "100");
    }
    ASSERT_TRUE(database.SaveSession(root));
}

class SessionSelectorTest : public ::testing::Test {
protected:
    void SaveHistory() {
        SaveSession(database, "S1", "Morning Routine", "2019-03-04 07:00:00", {"Stretch", "Read"});
        SaveSession(database, "S2", "Evening Wind-down", "2019-03-20 21:30:00", {"Tidy"});
        SaveSession(database, "S3", "Morning Routine", "2019-05-01 07:05:00", {"Stretch"});
        SaveSession(database, "S4", "Deep Work, \"Focus\"", "2020-01-06 09:00:00",
                    {"Plan", "Write"});
    }

    WndSessionSelector& Open(WndSessionSelector::ExportPathChooser chooser = nullptr) {
        selector = new WndSessionSelector(nullptr, database, rig.messages, std::move(chooser));
        testing::ShowAndSettle(selector);
        return *selector;
    }
    ~SessionSelectorTest() override { testing::DestroyNow(selector); }

    wxListCtrl& List() {
        return *dynamic_cast<wxListCtrl*>(
            selector->FindWindow(WndSessionSelector::ID_SELECTOR_LIST));
    }
    std::string Row(long row) { return List().GetItemText(row).utf8_string(); }
    long Selected() { return List().GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }
    void Select(long row) {
        List().SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    std::string Status() {
        for (wxWindow* child : selector->GetChildren()) {
            auto* text = dynamic_cast<wxTextCtrl*>(child);
            if (text != nullptr && text->GetValue().StartsWith("Session history")) {
                return text->GetValue().utf8_string();
            }
        }
        return "<none>";
    }
    void Filter(const std::string& text) {
        for (wxWindow* child : selector->GetChildren()) {
            auto* field = dynamic_cast<wxTextCtrl*>(child);
            if (field != nullptr && !field->HasFlag(wxTE_READONLY)) {
                field->ChangeValue(wxString::FromUTF8(text));
            }
        }
        PressButton(selector, WndSessionSelector::ID_SELECTOR_FILTER);
    }
    void Menu(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        selector->GetEventHandler()->ProcessEvent(event);
    }

    testing::TempDir dir;
    Database database{dir.File("Content.sdb")};
    DialogRig rig;
    WndSessionSelector* selector = nullptr;
};

TEST_F(SessionSelectorTest, AnEmptyHistoryOffersNothingToView) {
    Open();
    EXPECT_EQ("Session Selector", selector->GetTitle());
    EXPECT_EQ(0, List().GetItemCount());
    EXPECT_EQ("Session history: 0 results found.", Status());
    EXPECT_FALSE(selector->FindWindow(WndSessionSelector::ID_SELECTOR_VIEW)->IsEnabled());
    EXPECT_FALSE(selector->FindWindow(WndSessionSelector::ID_SELECTOR_EXPORT)->IsEnabled());
}

TEST_F(SessionSelectorTest, ListsNewestFirstAndPicksTheSessionViewed) {
    SaveHistory();
    Open();
    ASSERT_EQ(4, List().GetItemCount());
    EXPECT_EQ("2020-01-06 09:00:00 - Deep Work, \"Focus\"", Row(0));
    EXPECT_EQ("Session history: 4 results found.", Status());
    EXPECT_EQ(0, Selected());
    testing::SaveScreenshot("session-selector");

    Filter("2019, morning");
    ASSERT_EQ(2, List().GetItemCount());
    EXPECT_EQ("2019-05-01 07:05:00 - Morning Routine", Row(0));
    EXPECT_EQ("Session history: 2 results found.", Status());

    Select(1);
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, WndSessionSelector::ID_SELECTOR_LIST);
    activated.SetEventObject(&List());
    List().GetEventHandler()->ProcessEvent(activated);
    EXPECT_EQ(wxID_OK, selector->GetReturnCode());
    EXPECT_EQ("S1", selector->GetSelectedSessionGuid());
}

TEST_F(SessionSelectorTest, DeletingSelectsTheRowAboveAndAnsweringNoKeepsAll) {
    SaveHistory();
    Open();
    Select(2);
    rig.box.answers = {wxNO};
    Menu(WndSessionSelector::ID_SELECTOR_DELETE_SELECTED);
    EXPECT_EQ(4, List().GetItemCount());
    EXPECT_EQ("Removal Confirmation", rig.box.shown.at(0).caption);
    EXPECT_EQ("Are you sure you'd like to permanently remove this saved session data?",
              rig.box.shown.at(0).message);
    EXPECT_EQ(wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, rig.box.shown.at(0).style);

    rig.box.answers = {wxYES};
    Menu(WndSessionSelector::ID_SELECTOR_DELETE_SELECTED);
    ASSERT_EQ(3, List().GetItemCount());
    EXPECT_EQ(1, Selected());
    EXPECT_EQ("2019-05-01 07:05:00 - Morning Routine", Row(1));
    EXPECT_EQ("2019-03-04 07:00:00 - Morning Routine", Row(2));

    // The only match of a filter: every session is listed again.
    Filter("2019-05");
    rig.box.answers = {wxYES};
    Menu(WndSessionSelector::ID_SELECTOR_DELETE_SELECTED);
    EXPECT_EQ(2, List().GetItemCount());
    EXPECT_EQ("Session history: 2 results found.", Status());
}

TEST_F(SessionSelectorTest, ARefusedDeletionIsReportedAndTheSessionStaysListed) {
    SaveHistory();
    ASSERT_TRUE(
        database.Execute("create trigger refuse before delete on tb_session_metrics when "
                         "old.c_guid_session='S3' begin select raise(abort, 'refused'); end;"));
    Open();
    Select(1);
    rig.box.answers = {wxYES, wxOK};
    Menu(WndSessionSelector::ID_SELECTOR_DELETE_SELECTED);
    ASSERT_EQ(2u, rig.box.shown.size());
    EXPECT_EQ("Application Error", rig.box.shown[1].caption);
    EXPECT_EQ("Unable to delete session data.  The session history was left as it was.",
              rig.box.shown[1].message);
    EXPECT_EQ(4, List().GetItemCount());
    EXPECT_EQ("2019-05-01 07:05:00 - Morning Routine", Row(1));
    EXPECT_EQ(1, Selected());
    EXPECT_FALSE(rig.registry.HasModalDialog());
}

TEST_F(SessionSelectorTest, DeletingAllListedRemovesOnlyTheFilteredSessions) {
    SaveHistory();
    Open();
    Filter("Morning");
    rig.box.answers = {wxYES};
    Menu(WndSessionSelector::ID_SELECTOR_DELETE_ALL);
    EXPECT_EQ("Are you sure you'd like to permanently remove ALL (2) listed session results?",
              rig.box.shown.at(0).message);
    EXPECT_EQ(wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, rig.box.shown.at(0).style);
    ASSERT_EQ(2, List().GetItemCount());
    EXPECT_EQ("2020-01-06 09:00:00 - Deep Work, \"Focus\"", Row(0));
    EXPECT_EQ("2019-03-20 21:30:00 - Evening Wind-down", Row(1));
}

TEST_F(SessionSelectorTest, ExportsTheListedSessionsToTheChosenFile) {
    SaveHistory();
    std::string asked;
    Open([&](wxWindow*) { return dir.File("history"); });
    Filter("2020");
    PressButton(selector, WndSessionSelector::ID_SELECTOR_EXPORT);
    EXPECT_EQ(
        "session_started,list,activity,started,stopped,percent_completed\r\n"
        "2020-01-06 09:00:00,\"Deep Work, \"\"Focus\"\"\",Plan,2020-01-06 09:00:00,"
        "2020-01-06 09:00:00,100\r\n"
        "2020-01-06 09:00:00,\"Deep Work, \"\"Focus\"\"\",Write,2020-01-06 09:00:00,"
        "2020-01-06 09:00:00,100\r\n",
        testing::ReadBytes(dir.File("history.csv")));
    EXPECT_TRUE(rig.box.shown.empty());
}

}  // namespace
}  // namespace quillmark
