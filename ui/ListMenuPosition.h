#pragma once

#include <wx/gdicmn.h>

#include <functional>

class wxListCtrl;

namespace quillmark {

// Where a list's context menu opens, in the list's client coordinates. A
// right click gives `screenPosition` and the menu opens at the pointer; from
// the keyboard (the Menu key, Shift+F10) the toolkit gives wxDefaultPosition
// and the menu opens over `row`, or in the middle of the list when `row` is
// -1 or scrolled out of sight.
wxPoint ListMenuPosition(wxListCtrl& list, const wxPoint& screenPosition, int row);

// Runs `open` with the pointer's place on the screen (wxDefaultPosition from
// the keyboard) once per request for the list's context menu: one right click
// on a report list brings two context-menu events (the rows' own and the
// toolkit's), and the menu opens once, after both.
void BindListContextMenu(wxListCtrl& list, std::function<void(const wxPoint& pointer)> open);

// The row under a point on the screen, -1 for none.
int ListRowAt(wxListCtrl& list, const wxPoint& screenPosition);

}  // namespace quillmark
