/*
 * Describes a list control's rows to assistive technology without keeping a copy of them. The
 * toolkit's events only make rows_ announce that the rows or their states changed; the answers are
 * read from the list itself through ChildCount, Child and FocusedChild. The announcement of
 * changed rows is put off until the event is over, so it can come after this object's end, which
 * alive_ guards against.
 */
#include "ui/ListAccessible.h"

#include <wx/listctrl.h>

#include "display/WidgetAccessible.h"

namespace quillmark {

namespace {

// The window of the toolkit's generic list that draws the rows and takes
// the focus; the list itself when it is not made of two. That window's class
// is private to the toolkit, a wxWindow as its only base: its address is its
// wxWindow's.
wxWindow& RowWindow(wxListCtrl& list) {
    const void* rows = list.m_mainWin;
    for (wxWindow* child : list.GetChildren()) {
        if (static_cast<const void*>(child) == rows) {
            return *child;
        }
    }
    return list;
}

}  // namespace

ListAccessible::ListAccessible(wxListCtrl& list, const std::string& name) : list_(list) {
    wxWindow& rows = RowWindow(list);
    // rows_ gets this object as the source of its children and outer_ gets none, so the rows are
    // reported under the window that takes the focus.
    rows_ = std::make_unique<WidgetAccessible>(rows, AccessibleRole::List, this);
    rows_->SetName(name);
    if (&rows != &list) {
        outer_ = std::make_unique<WidgetAccessible>(list, AccessibleRole::Panel);
        outer_->SetName(name);
    }
    for (const auto type : {wxEVT_LIST_INSERT_ITEM, wxEVT_LIST_DELETE_ITEM,
                            wxEVT_LIST_DELETE_ALL_ITEMS}) {
        list.Bind(type, &ListAccessible::OnRowsChanged, this);
    }
    for (const auto type : {wxEVT_LIST_ITEM_SELECTED, wxEVT_LIST_ITEM_DESELECTED,
                            wxEVT_LIST_ITEM_FOCUSED}) {
        list.Bind(type, &ListAccessible::OnStatesChanged, this);
    }
    // Focus events do not travel up to a parent window, so they are bound on the window that takes
    // the focus, not on the list.
    for (const auto type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS}) {
        rows.Bind(type, &ListAccessible::OnStatesChanged, this);
    }
}

// The list lives on after this object, so each handler bound to it is taken off again, from the
// same windows as in the constructor.
ListAccessible::~ListAccessible() {
    wxWindow& rows = RowWindow(list_);
    for (const auto type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS}) {
        rows.Unbind(type, &ListAccessible::OnStatesChanged, this);
    }
    for (const auto type : {wxEVT_LIST_ITEM_SELECTED, wxEVT_LIST_ITEM_DESELECTED,
                            wxEVT_LIST_ITEM_FOCUSED}) {
        list_.Unbind(type, &ListAccessible::OnStatesChanged, this);
    }
    for (const auto type : {wxEVT_LIST_INSERT_ITEM, wxEVT_LIST_DELETE_ITEM,
                            wxEVT_LIST_DELETE_ALL_ITEMS}) {
        list_.Unbind(type, &ListAccessible::OnRowsChanged, this);
    }
}

int ListAccessible::ChildCount() const { return list_.GetItemCount(); }

AccessibleItem ListAccessible::Child(int index) const {
    AccessibleItem item;
    item.role = AccessibleRole::ListItem;
    item.name = namer_ ? namer_(index) : RowName(list_, index);
    item.enabled = list_.IsEnabled();
    item.selectable = true;
    item.focusable = true;
    item.selected = list_.GetItemState(index, wxLIST_STATE_SELECTED) != 0;
    item.focused = index == FocusedChild();
    return item;
}

// The list can keep a focused row while the focus is elsewhere, so that row counts only while the
// list has the focus. Otherwise the result is -1, which matches no row in Child.
int ListAccessible::FocusedChild() const {
    if (!ListHasFocus()) {
        return -1;
    }
    return static_cast<int>(list_.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
}

// Cells "Stretch", "" and "5 min" give "Stretch, 5 min"; a row with only empty cells gives an
// empty name.
std::string ListAccessible::RowName(const wxListCtrl& list, long row) {
    std::string name;
    for (int column = 0; column < list.GetColumnCount(); ++column) {
        const std::string text = list.GetItemText(row, column).utf8_string();
        if (text.empty()) {
            continue;
        }
        name += (name.empty() ? "" : ", ") + text;
    }
    return name;
}

bool ListAccessible::ListHasFocus() const {
    const wxWindow* focus = wxWindow::FindFocus();
    return focus != nullptr && (focus == &list_ || focus->GetParent() == &list_);
}

void ListAccessible::OnRowsChanged(wxEvent& event) {
    event.Skip();
    // The list counts a row it tells of only after this event.
    list_.CallAfter([this, alive = std::weak_ptr<bool>(alive_)] {
        // Once this object is gone its alive_ has expired, and rows_ must not be touched.
        if (!alive.expired()) {
            rows_->ChildrenChanged();
        }
    });
}

void ListAccessible::OnStatesChanged(wxEvent& event) {
    event.Skip();
    rows_->ChildStatesChanged();
}

}  // namespace quillmark
