#pragma once

#include <wx/listctrl.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ui/ListAccessible.h"

namespace quillmark {

// A report list that asks for its rows instead of holding them, so ten years
// of history list at once: the window reads only the rows on screen. Rows are
// striped in the theme's colours (ThemeRowStripes), followed when the theme
// changes; column borders cannot be dragged unless AllowColumnResize says so.
class HistoryListCtrl : public wxListCtrl {
public:
    // UTF-8 text of `column` of `row`.
    using TextSource = std::function<std::string(long row, long column)>;
    // Image list index of `row`'s picture.
    using PictureSource = std::function<int(long row)>;

    HistoryListCtrl(wxWindow* parent, wxWindowID id, TextSource text, PictureSource picture);

    // Tells the list it now has `count` rows and repaints them; selects and
    // shows `select` when it is one of them, and then takes the keyboard
    // unless `focus` is false.
    void ShowRows(long count, long select, bool focus = true);
    // The selected row, or -1.
    long GetSelectedRow() const;
    // The name an assistive technology reads for the list.
    void SetAccessibleName(const std::string& name);
    // Lets the user drag the columns' borders.
    void AllowColumnResize(bool allow) { resizable_ = allow; }
    // Picture index of `row` in `column` (the row's picture in the first
    // column when none is given).
    using ColumnPictureSource = std::function<int(long row, long column)>;
    void SetColumnPictures(ColumnPictureSource pictures) { columnPictures_ = std::move(pictures); }
    // The picture index shown in a cell, -1 for none.
    int GetCellPicture(long row, long column) const { return OnGetItemColumnImage(row, column); }
    // A tooltip over one column's heading, in UTF-8; empty for none.
    void SetColumnToolTip(int column, const std::string& tip);
    // The window of the columns' headings, null when the list has none.
    wxWindow* HeaderWindow() const;

private:
    void TakeThemeColours();
    wxString OnGetItemText(long row, long column) const override;
    int OnGetItemImage(long row) const override;
    int OnGetItemColumnImage(long row, long column) const override;
    wxItemAttr* OnGetItemAttr(long row) const override;

    TextSource text_;
    PictureSource picture_;
    ColumnPictureSource columnPictures_;
    bool resizable_ = false;
    std::map<int, std::string> columnTips_;
    mutable wxItemAttr oddRow_;
    mutable wxItemAttr evenRow_;
    std::unique_ptr<ListAccessible> accessible_;
};

}  // namespace quillmark
