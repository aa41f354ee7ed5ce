/*
 * Shows a table of any length by asking callbacks for the text and pictures of its cells, so the
 * rows stay with the owner and the list keeps little more than their count and the selection. The
 * owner calls ShowRows when its rows change, and the toolkit calls the OnGetItem overrides as it
 * paints. Row colours are taken at construction and again when the system colours change. Tooltips
 * work apart from this, by following the pointer over the heading window.
 */
#include "ui/HistoryListCtrl.h"

#include <utility>

#include "display/ThemeColours.h"
#include "toolkit/ToolkitText.h"

namespace quillmark {

HistoryListCtrl::HistoryListCtrl(wxWindow* parent, wxWindowID id, TextSource text,
                                 PictureSource picture)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_VIRTUAL),
      text_(std::move(text)),
      picture_(std::move(picture)) {
    TakeThemeColours();
    Bind(wxEVT_LIST_COL_BEGIN_DRAG, [this](wxListEvent& event) {
        if (resizable_) {
            event.Skip();
        } else {
            event.Veto();
        }
    });
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
        TakeThemeColours();
        Refresh();
        event.Skip();
    });
}

void HistoryListCtrl::TakeThemeColours() {
    const RowStripes stripes = ThemeRowStripes();
    evenRow_.SetBackgroundColour(ToColour(stripes.even));
    oddRow_.SetBackgroundColour(ToColour(stripes.odd));
    evenRow_.SetTextColour(ToColour(stripes.text));
    oddRow_.SetTextColour(ToColour(stripes.text));
}

void HistoryListCtrl::ShowRows(long count, long select, bool focus) {
    SetItemCount(count);
    // The selection goes by row number, so the selected row may now hold another entry; it is
    // cleared before the new choice is made.
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        SetItemState(row, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
    if (select >= 0 && select < count) {
        if (focus) {
            SetFocus();
        }
        SetItemState(select, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        EnsureVisible(select);
    }
    // The count may be unchanged while the texts behind it differ; repainting makes the list ask
    // for them again.
    Refresh();
}

wxWindow* HistoryListCtrl::HeaderWindow() const {
    // The toolkit's heading is a child window of a class it keeps to itself:
    // found by its address among the children.
    for (wxWindow* child : GetChildren()) {
        if (static_cast<const void*>(child) == static_cast<const void*>(m_headerWin)) {
            return child;
        }
    }
    return nullptr;
}

void HistoryListCtrl::SetColumnToolTip(int column, const std::string& tip) {
    wxWindow* header = HeaderWindow();
    // An empty map marks the first tip, so one handler serves all columns; it looks the tip up at
    // each motion and so sees later changes.
    if (columnTips_.empty() && header != nullptr) {
        // The heading is one window: its tooltip follows the column under
        // the pointer.
        header->Bind(wxEVT_MOTION, [this, header](wxMouseEvent& event) {
            // Widths are taken off x until it turns negative: with columns of 100 and 50 pixels, x
            // = 120 becomes 20, then -30, which gives column 1. Right of the last column the loop
            // ends at the column count, and without a tip there the text is empty.
            int x = event.GetX();
            int column = 0;
            for (; column < GetColumnCount(); ++column) {
                x -= GetColumnWidth(column);
                if (x < 0) {
                    break;
                }
            }
            const auto tip = columnTips_.find(column);
            const wxString text = tip != columnTips_.end() ? ToToolkitText(tip->second) : wxString();
            if (header->GetToolTipText() != text) {
                header->SetToolTip(text);
            }
            event.Skip();
        });
    }
    columnTips_[column] = tip;
}

void HistoryListCtrl::SetAccessibleName(const std::string& name) {
    accessible_ = std::make_unique<ListAccessible>(*this, name);
}

long HistoryListCtrl::GetSelectedRow() const {
    return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

wxString HistoryListCtrl::OnGetItemText(long row, long column) const {
    return ToToolkitText(text_(row, column));
}

int HistoryListCtrl::OnGetItemImage(long row) const { return picture_ ? picture_(row) : -1; }

int HistoryListCtrl::OnGetItemColumnImage(long row, long column) const {
    // Once set, this source answers for the first column too, and picture_ is not asked here.
    if (columnPictures_) {
        return columnPictures_(row, column);
    }
    return column == 0 ? OnGetItemImage(row) : -1;
}

// Two members serve all rows and stay owned by the list; they are mutable because this const
// method hands out plain pointers to them.
wxItemAttr* HistoryListCtrl::OnGetItemAttr(long row) const {
    return row % 2 == 0 ? &evenRow_ : &oddRow_;
}

}  // namespace quillmark
