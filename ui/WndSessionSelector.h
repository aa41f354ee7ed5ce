#pragma once

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <string>

#include "toolkit/DesktopFolders.h"
#include "ui/SessionSearch.h"

class wxButton;
class wxImageList;
class wxListEvent;
class wxMenu;
class wxStaticText;
class wxTextCtrl;

namespace quillmark {

class Database;
class HistoryListCtrl;
class Messages;
class Settings;

// The modal dialog in which the user searches the stored sessions, picks one
// to view, deletes sessions or exports them for a spreadsheet. It ends with
// wxID_OK only when a session was picked.
class WndSessionSelector : public wxDialog {
public:
    enum Id {
        ID_SELECTOR_LIST = 14101,
        ID_SELECTOR_FILTER = 14102,
        ID_SELECTOR_EXPORT = 14103,
        ID_SELECTOR_VIEW = 14104,
        ID_SELECTOR_DELETE_SELECTED = 14105,
        ID_SELECTOR_DELETE_ALL = 14106,
        // Sort by the column of that place in HistoryColumns::All().
        ID_SELECTOR_SORT_FIRST = 14110,
        ID_SELECTOR_SORT_LAST = 14114,
        // Show or hide the column of that place.
        ID_SELECTOR_COLUMN_FIRST = 14120,
        ID_SELECTOR_COLUMN_LAST = 14124,
        ID_SELECTOR_COMPACT = 14130,
    };

    // Asks where to export, opening in `folder` and suggesting `name`;
    // empty when the user cancelled.
    using ExportPathChooser = std::function<std::string(
        wxWindow* parent, const std::string& folder, const std::string& name)>;

    // The database, messages and settings (which remember the folder
    // exported into) are not owned and must outlive the dialog. Without a
    // chooser the toolkit's file dialog asks. The chooser opens in the
    // folder last exported into, else in the desktop's Documents or home
    // folder.
    WndSessionSelector(wxWindow* parent, Database& database, Messages& messages,
                       Settings& settings, ExportPathChooser chooseExportPath = nullptr);
    ~WndSessionSelector() override;

    // The session picked with "View Session"; empty until then.
    const std::string& GetSelectedSessionGuid() const { return selectedSessionGuid_; }

    void ApplyFilter();
    void ViewSelected();
    void DeleteSelected();
    void DeleteAllListed();
    void ExportListed();
    // Sorts by the column as a click on its heading does: the same column
    // again reverses the order. The selected session stays selected.
    void SortBy(HistoryColumn column);
    // Shows or hides a column, or the compact history, and remembers it.
    void ToggleColumn(HistoryColumn column);
    void SetCompact(bool compact);

private:
    // Shows the search's results with `select` selected; the rows take the
    // keyboard unless `focusRows` is false.
    void UpdateResults(long select, bool focusRows = true);
    // The menu of the list's commands: at the pointer after a right click;
    // from the keyboard (the Menu key, Shift+F10) at the selected row, or
    // at the list's centre when no row is selected.
    void ShowListMenu(const wxPoint& pointer);
    void OnListKey(wxListEvent& event);
    // Down in the filter field goes to the rows, on the selected one.
    void OnFilterKey(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    // The columns as chosen, their headings, widths and the sort's mark.
    void ShowColumns();
    void FitColumns(int width);
    // The menu of the columns' choice, at the heading or in the rows' menu.
    void AppendColumnChoices(wxMenu& menu) const;
    void AppendSortChoices(wxMenu& menu) const;
    void RememberColumns();
    // Keeps `folder` as the one the next export opens in.
    void RememberFolder(const std::string& folder);

    Database& database_;
    Messages& messages_;
    Settings& settings_;
    ExportPathChooser chooseExportPath_;
    DesktopFolders folders_;
    SessionSearch search_;
    HistoryColumns columns_;
    std::string selectedSessionGuid_;
    wxTextCtrl* filterText_ = nullptr;
    wxStaticText* statusText_ = nullptr;
    wxButton* viewButton_ = nullptr;
    wxButton* exportButton_ = nullptr;
    HistoryListCtrl* sessionList_ = nullptr;
    std::unique_ptr<wxImageList> imageList_;
};

}  // namespace quillmark
