#pragma once

#include <wx/gdicmn.h>

#include <functional>

class wxCommandEvent;
class wxKeyEvent;
class wxListCtrl;
class wxListEvent;
class wxMenu;

namespace quillmark {

class Messages;
class TaskListManager;
class WndMainList;

// The context menu of the list panel's rows, and the rows' own keys. A right
// click, the Menu key or Shift+F10 opens the menu of a row; its items run the
// panel's activity commands, and Alt+Up and Alt+Down on the rows move the
// selected one. The menu's items carry the ids of WndMainList::Id.
class ActivityRowMenu {
public:
    // Pops a menu up at `position` (the panel's client coordinates) and runs
    // it; replaced in tests.
    using PopupFunction = std::function<void(wxMenu& menu, const wxPoint& position)>;

    // Binds to the panel and its rows. The panel, the rows, the lists and
    // the messages must outlive this object.
    ActivityRowMenu(WndMainList& panel, wxListCtrl& rows, const TaskListManager& lists,
                    Messages& messages);

    ActivityRowMenu(const ActivityRowMenu&) = delete;
    ActivityRowMenu& operator=(const ActivityRowMenu&) = delete;

    // The menu of a row of the chosen list at `position` (the panel's client
    // coordinates): its commands, with the conversion the row allows, each
    // enabled as the panel's command states say (the frame's tools follow
    // the same). No menu without a row.
    void Show(int row, const wxPoint& position);

    void SetPopupFunction(PopupFunction popup) { popup_ = std::move(popup); }

private:
    void OnRowRightClick(wxListEvent& event);
    // The Menu key and Shift+F10 as well as a right click.
    void Open(const wxPoint& pointer);
    void OnRowKey(wxKeyEvent& event);
    void OnMenu(wxCommandEvent& event);

    WndMainList& panel_;
    wxListCtrl& rows_;
    const TaskListManager& lists_;
    Messages& messages_;
    PopupFunction popup_;
};

}  // namespace quillmark
