#include "ui/ActivityRowMenu.h"

#include <wx/listctrl.h>
#include <wx/menu.h>

#include "model/Activity.h"
#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "toolkit/Messages.h"
#include "ui/ListMenuPosition.h"
#include "ui/WndMainList.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// The frame's command each item runs.
FrameCommandStates::Command CommandOf(int id) {
    using Command = FrameCommandStates::Command;
    switch (id) {
        case WndMainList::ID_MAINLIST_DUPLICATE:
            return Command::DuplicateActivity;
        case WndMainList::ID_MAINLIST_REMOVE:
            return Command::RemoveActivity;
        case WndMainList::ID_MAINLIST_MOVE_UP:
            return Command::MoveUp;
        case WndMainList::ID_MAINLIST_MOVE_DOWN:
            return Command::MoveDown;
        case WndMainList::ID_MAINLIST_CONVERT:
            return Command::ConvertActivity;
        case WndMainList::ID_MAINLIST_EDIT:
        default:
            return Command::EditActivity;
    }
}

}  // namespace

ActivityRowMenu::ActivityRowMenu(WndMainList& panel, wxListCtrl& rows, const TaskListManager& lists,
                                 Messages& messages)
    : panel_(panel),
      rows_(rows),
      lists_(lists),
      messages_(messages),
      popup_([this](wxMenu& menu, const wxPoint& position) { panel_.PopupMenu(&menu, position); }) {
    panel_.Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &ActivityRowMenu::OnRowRightClick, this,
                WndMainList::ID_MAINLIST_ACTIVITIES);
    panel_.Bind(wxEVT_MENU, &ActivityRowMenu::OnMenu, this, WndMainList::ID_MAINLIST_EDIT,
                WndMainList::ID_MAINLIST_CONVERT);
    BindListContextMenu(rows_, [this](const wxPoint& pointer) { Open(pointer); });
    rows_.Bind(wxEVT_KEY_DOWN, &ActivityRowMenu::OnRowKey, this);
}

void ActivityRowMenu::Show(int row, const wxPoint& position) {
    const auto list = lists_.GetList(panel_.GetSelectedListIndex());
    const auto activity = list ? list->GetActivity(row) : nullptr;
    if (!activity) {
        return;
    }
    wxMenu menu;
    // The keys shown are the main frame's and the rows' own (OnRowKey).
    // TRANSLATORS: the text after the tab is the key the item shows; keep it
    // as it is.
    menu.Append(WndMainList::ID_MAINLIST_EDIT, _("&Edit Activity\tF2"));
    menu.Append(WndMainList::ID_MAINLIST_DUPLICATE, _("Dup&licate Activity\tCtrl+D"));
    menu.Append(WndMainList::ID_MAINLIST_REMOVE, _("&Remove Activity\tDelete"));
    menu.AppendSeparator();
    menu.Append(WndMainList::ID_MAINLIST_MOVE_UP, _("Move &Up\tAlt+Up"));
    menu.Append(WndMainList::ID_MAINLIST_MOVE_DOWN, _("Move &Down\tAlt+Down"));
    menu.AppendSeparator();
    menu.Append(WndMainList::ID_MAINLIST_CONVERT, activity->GetType() == ActivityType::Timer
                                                      ? _("&Convert To Reminder\tCtrl+T")
                                                      : _("&Convert To Timer\tCtrl+T"));
    // Greyed as the frame's tools are: the first row does not move up.
    const FrameCommandStates states = panel_.GetCommandStates();
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (!item->IsSeparator()) {
            item->Enable(states.IsOpen(CommandOf(item->GetId())));
        }
    }
    popup_(menu, position);
}

void ActivityRowMenu::OnRowRightClick(wxListEvent& event) {
    // The menu that follows (Open) acts on the row clicked.
    const long row = event.GetIndex();
    if (row >= 0 && row != panel_.GetSelectedActivityIndex()) {
        rows_.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
}

void ActivityRowMenu::Open(const wxPoint& pointer) {
    // A click opens the menu of the row under the pointer, none on the empty
    // part of the list; a key the menu of the selected row.
    const int row = pointer == wxDefaultPosition ? panel_.GetSelectedActivityIndex()
                                                 : ListRowAt(rows_, pointer);
    const wxPoint place = ListMenuPosition(rows_, pointer, row);
    Show(row, panel_.ScreenToClient(rows_.ClientToScreen(place)));
}

void ActivityRowMenu::OnRowKey(wxKeyEvent& event) {
    // Moves are keys of the rows only: Alt+Up and Alt+Down open the chooser.
    const FrameCommandStates states = panel_.GetCommandStates();
    if (event.GetModifiers() == wxMOD_ALT && event.GetKeyCode() == WXK_UP) {
        if (states.IsOpen(FrameCommandStates::Command::MoveUp)) {
            panel_.MoveSelectedActivityUp();
        }
    } else if (event.GetModifiers() == wxMOD_ALT && event.GetKeyCode() == WXK_DOWN) {
        if (states.IsOpen(FrameCommandStates::Command::MoveDown)) {
            panel_.MoveSelectedActivityDown();
        }
    } else {
        event.Skip();
    }
}

void ActivityRowMenu::OnMenu(wxCommandEvent& event) {
    if (!panel_.GetCommandStates().IsOpen(CommandOf(event.GetId()))) {
        return;  // the item was greyed, or the state changed since
    }
    switch (event.GetId()) {
        case WndMainList::ID_MAINLIST_EDIT:
            panel_.EditSelectedActivity();
            break;
        case WndMainList::ID_MAINLIST_DUPLICATE:
            panel_.DuplicateSelectedActivity();
            break;
        case WndMainList::ID_MAINLIST_REMOVE:
            panel_.FocusActivityList();  // after the question, whatever the answer
            if (messages_.AskYesNoDefaultNo(
                    Tr("Removal Confirmation"),
                    Tr("Are you sure you'd like to permanently remove this activity?"), &panel_)) {
                panel_.RemoveSelectedActivity();
            }
            break;
        case WndMainList::ID_MAINLIST_MOVE_UP:
            panel_.MoveSelectedActivityUp();
            break;
        case WndMainList::ID_MAINLIST_MOVE_DOWN:
            panel_.MoveSelectedActivityDown();
            break;
        case WndMainList::ID_MAINLIST_CONVERT:
            panel_.ConvertSelectedActivity();
            break;
        default:
            break;
    }
}

}  // namespace quillmark
