#pragma once

#include <wx/dialog.h>

#include <functional>
#include <map>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "display/FittedPlacement.h"
#include "display/WindowPlacement.h"
#include "store/SessionResult.h"
#include "toolkit/DelayedSave.h"
#include "toolkit/FocusReturn.h"

class wxButton;
class wxImageList;
class wxStaticText;

namespace quillmark {

class Database;
class FrameTools;
class HistoryListCtrl;
class Messages;
class SessionCommands;
class Settings;

// The modeless window that shows the results of one stored session: its
// list name and a line that sums it up (day, times, length, visits done),
// and per activity
// visit its kind and status pictures, name, start, planned and real time,
// and a bar of the percentage done beside the number; the columns are
// resized by the user and remembered. From it the user picks another stored session or
// deletes the one shown. It remembers its placement; closing only hides it.
class WndSessionViewer : public wxDialog {
public:
    enum Id {
        ID_VIEWER_LIST = 13100,
        ID_VIEWER_SELECT = 13101,
        ID_VIEWER_DELETE = 13102,
        ID_VIEWER_CLOSE = 13103,
        ID_VIEWER_HEADER = 13104,
        ID_VIEWER_NOTICE = 13105,
        ID_VIEWER_SUMMARY = 13106,
        // The columns' menu: one column (by its place) wider or narrower,
        // or all of them sharing the window again.
        ID_VIEWER_WIDER_FIRST = 13110,
        ID_VIEWER_WIDER_LAST = 13114,
        ID_VIEWER_NARROWER_FIRST = 13120,
        ID_VIEWER_NARROWER_LAST = 13124,
        ID_VIEWER_FIT_COLUMNS = 13130,
    };

    // Lets the user pick a stored session; the GUID, or empty when none.
    using SessionPicker = std::function<std::string(wxWindow* parent)>;

    // The window's style, maximized or not. It has a maximize box, so a
    // maximized state it remembers is one the user can leave again.
    static long StyleFor(bool maximized);

    // Everything handed in is not owned and must outlive the window. Without
    // a picker the session selector asks. `size` is the client area's (see
    // WindowPlacement).
    WndSessionViewer(wxWindow* parent, const wxPoint& position, const wxSize& size, long style,
                     Settings& settings, Database& database, Messages& messages,
                     SessionCommands& commands, FrameTools& frame, SessionPicker pick = nullptr);
    ~WndSessionViewer() override;

    // Shows the window where it stood last (not maximized).
    bool Show(bool show = true) override;

    void SetSession(const std::string& sessionGuid, const std::string& listName,
                    const std::vector<SessionResult>& results);
    void Clear();
    // A line over the results for a notice the desktop did not show; empty
    // hides it.
    void ShowNotice(const std::string& text);
    // The notice shown, empty when none.
    wxString GetNotice() const;
    const std::string& GetSessionGuid() const { return sessionGuid_; }

    // Lets the user pick a session to show; when the shown one was deleted
    // meanwhile (the selector deletes sessions), the window empties.
    void SelectSession();
    // Asks, then deletes the session shown. One that is no longer stored is
    // only forgotten.
    void DeleteShownSession();
    void SaveGeometry();
    // Stores the window's state (`normal`: position and client size): a
    // maximized window keeps the normal placement stored before, so leaving
    // the state returns to it. The file is written once the moves settle (or
    // at FlushGeometry); a file that cannot be written is told of once, not
    // after every move, until a save succeeds again.
    void SavePlacement(bool maximized, const wxRect& normal);
    // Writes a placement still waiting to be saved, now.
    void FlushGeometry() { geometrySave_.Flush(); }
    // A column a step wider (`steps` > 0) or narrower, never narrower than
    // a step; remembered as a dragged width is.
    void ResizeColumn(int column, int steps);
    // Forgets the widths the user gave: the columns share the window again.
    void FitColumnsToWindow();

private:
    // Clears the window when the session shown is no longer stored; true then.
    bool ForgetDeletedSession();
    void RefreshHeader();
    void FillList();
    void ResizeColumns(int outerWidth);
    // Keeps the columns' widths after the user dragged one.
    void RememberColumnWidths();
    // The menu of the columns' widths, for the keyboard as for the pointer:
    // at the pointer after a right click on the rows or the headings; from
    // the keyboard (the Menu key, Shift+F10) at the selected row.
    void ShowColumnMenu(const wxPoint& pointer);
    void OnClose(wxCloseEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnSize(wxSizeEvent& event);
    // Keeps the window from getting smaller than its layout.
    void FitMinimumToLayout();
    void SaveSettings();

    Settings& settings_;
    Database& database_;
    Messages& messages_;
    SessionCommands& commands_;
    FrameTools& frame_;
    SessionPicker pick_;
    // Whether the toolkit draws on Wayland, where no window manager's
    // borders come around the client area.
    bool onWayland_ = false;
    std::string sessionGuid_;
    std::string listName_;
    std::vector<SessionResult> results_;
    DelayedSave geometrySave_{[this] { SaveSettings(); }};
    // Where the window stood last when not maximized; it is shown there.
    WindowPlacement normalPlacement_;
    FittedPlacement placement_;
    // The control that had the focus when the window was shown gets it back
    // when the window closes.
    FocusReturn focusReturn_;
    std::unique_ptr<wxImageList> imageList_;
    // What a row's picture looks like: the kind and status, or the bar's
    // fill and colour.
    struct PictureKey {
        bool bar = false;
        int fill = 0;
        int colour = 0;
        static PictureKey Of(const SessionResult& result, bool bar);
        bool operator<(const PictureKey& other) const {
            return std::tie(bar, fill, colour) < std::tie(other.bar, other.fill, other.colour);
        }
    };
    // The index in the image list of the picture of `key`, drawn at its
    // first use.
    int PictureIndex(const PictureKey& key, const SessionResult& result);
    std::map<PictureKey, int> pictures_;
    // Per row, its kind-and-status picture and its bar.
    std::vector<std::pair<int, int>> rowPictures_;
    HistoryListCtrl* resultList_ = nullptr;
    wxStaticText* headerText_ = nullptr;
    wxStaticText* noticeText_ = nullptr;
    wxStaticText* summaryText_ = nullptr;
    wxButton* selectButton_ = nullptr;
    wxButton* deleteButton_ = nullptr;
};

}  // namespace quillmark
