#include "ui/ListMenuPosition.h"

#include <wx/listctrl.h>

#include <memory>
#include <utility>

namespace quillmark {

wxPoint ListMenuPosition(wxListCtrl& list, const wxPoint& screenPosition, int row) {
    if (screenPosition != wxDefaultPosition) {
        return list.ScreenToClient(screenPosition);
    }
    const wxRect visible(list.GetClientSize());
    wxRect rect;
    if (row >= 0 && list.GetItemRect(row, rect) && visible.Contains(rect.GetLeftTop())) {
        // Past the kind icon, half-way down the row: the row stays readable.
        return wxPoint(rect.x + list.FromDIP(24), rect.y + rect.height / 2);
    }
    return wxPoint(visible.width / 2, visible.height / 2);
}

void BindListContextMenu(wxListCtrl& list, std::function<void(const wxPoint& pointer)> open) {
    auto pending = std::make_shared<bool>(false);
    list.Bind(wxEVT_CONTEXT_MENU,
              [&list, pending, open = std::move(open)](wxContextMenuEvent& event) {
                  if (*pending) {
                      return;
                  }
                  *pending = true;
                  const wxPoint pointer = event.GetPosition();
                  list.CallAfter([pending, open, pointer] {
                      *pending = false;
                      open(pointer);
                  });
              });
}

int ListRowAt(wxListCtrl& list, const wxPoint& screenPosition) {
    // The rows are drawn by the list's inner window (below the header, if
    // any), which is what HitTest measures from.
    wxWindow* rows = &list;
    for (wxWindow* child : list.GetChildren()) {
        if (static_cast<const void*>(child) == static_cast<const void*>(list.m_mainWin)) {
            rows = child;
        }
    }
    int flags = 0;
    return static_cast<int>(list.HitTest(rows->ScreenToClient(screenPosition), flags));
}

}  // namespace quillmark
