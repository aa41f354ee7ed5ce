#pragma once

#include <wx/gdicmn.h>

class wxListCtrl;

namespace quillmark {

// Where a list's context menu opens, in the list's client coordinates. A
// right click gives `screenPosition` and the menu opens at the pointer; from
// the keyboard (the Menu key, Shift+F10) the toolkit gives wxDefaultPosition
// and the menu opens over `row`, or in the middle of the list when `row` is
// -1 or scrolled out of sight.
wxPoint ListMenuPosition(wxListCtrl& list, const wxPoint& screenPosition, int row);

// The row under a point on the screen, -1 for none.
int ListRowAt(wxListCtrl& list, const wxPoint& screenPosition);

}  // namespace quillmark
