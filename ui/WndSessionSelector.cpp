#include "ui/WndSessionSelector.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

#include "display/Artwork.h"
#include "display/WidgetAccessible.h"
#include "store/SessionCsvExport.h"
#include "store/Settings.h"
#include "toolkit/CloseOnEscape.h"
#include "toolkit/Messages.h"
#include "toolkit/ToolkitText.h"
#include "ui/HistoryListCtrl.h"
#include "ui/ListMenuPosition.h"
#include "util/FileUtility.h"
#include "util/SaveTarget.h"
#include "util/TextUtility.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// Marked for translation here and translated by Tr where it is shown, in both deletion questions.
constexpr const char* kRemovalCaption = TrLater("Removal Confirmation");
// Below this many sessions a deletion is over before a progress window
// would have been seen.
constexpr std::size_t kProgressFrom = 2000;

}  // namespace

WndSessionSelector::WndSessionSelector(wxWindow* parent, Database& database, Messages& messages,
                                       Settings& settings, ExportPathChooser chooseExportPath)
    : wxDialog(parent, wxID_ANY, _("Session Selector"), wxDefaultPosition, wxSize(640, 400),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      database_(database),
      messages_(messages),
      settings_(settings),
      chooseExportPath_(std::move(chooseExportPath)),
      search_(database) {
    if (!chooseExportPath_) {
        chooseExportPath_ = [this](wxWindow* owner, const std::string& folder,
                                   const std::string& name) {
            // No overwrite prompt of the dialog's own: it sees the name as
            // typed, before the extension is added (see SaveTarget).
            wxFileDialog dialog(owner, _("Export Session History"), wxString::FromUTF8(folder),
                                wxString::FromUTF8(name),
                                _("CSV files (*.csv)|*.csv|All files|*"),
                                wxFD_SAVE);
            if (messages_.GetRegistry().ShowModal(dialog) != wxID_OK) {
                return std::string();
            }
            return dialog.GetPath().utf8_string();
        };
    }
    SetIcons(GetAppIcons());

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // Enter runs the filter itself, at once: through the default button the
    // toolkit would press it a quarter of a second later, and keys typed in
    // between (Tab to the rows) would be undone by the focus coming back.
    filterText_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_PROCESS_ENTER);
    // TRANSLATORS: the hint in the empty search field of the session
    // selector; the dates are typed as they are stored (2025-03-01).
    filterText_->SetHint(_("Date, list name, or date, list name"));
    WidgetAccessible::Name(*filterText_, Tr("Filter"));
    top->Add(filterText_, 1, wxALL | wxEXPAND, 2);
    auto* filterButton = new wxButton(this, ID_SELECTOR_FILTER, _("&Filter"));
    filterButton->SetDefault();
    top->Add(filterButton, 0, wxALL, 2);

    columns_ = HistoryColumns::FromText(settings_.GetHistoryColumns());
    // In the order the user sorted in last; the newest first until then.
    HistoryColumn sortColumn = search_.GetSortColumn();
    bool sortAscending = search_.IsSortAscending();
    if (HistorySortFromText(settings_.GetHistorySort(), sortColumn, sortAscending) &&
        (sortColumn != search_.GetSortColumn() || sortAscending != search_.IsSortAscending())) {
        wxBusyCursor busy;  // a sum reads the whole history once
        search_.SortBy(sortColumn, sortAscending);
    }
    sessionList_ = new HistoryListCtrl(
        this, ID_SELECTOR_LIST,
        [this](long row, long column) {
            const std::vector<HistoryColumn> shown = columns_.Shown();
            if (row < 0 || row >= static_cast<long>(search_.GetResults().size()) || column < 0 ||
                column >= static_cast<long>(shown.size())) {
                return std::string();
            }
            return search_.CellText(static_cast<std::size_t>(row),
                                    shown[static_cast<std::size_t>(column)],
                                    columns_.IsCompact());
        },
        [](long) { return 0; });
    sessionList_->SetAccessibleName(Tr("Sessions"));
    imageList_ = std::make_unique<wxImageList>(16, 16, true);
    imageList_->Add(GetArtwork(Artwork::StoredSession, wxSize(16, 16)).GetBitmap(wxSize(16, 16)));
    sessionList_->SetImageList(imageList_.get(), wxIMAGE_LIST_SMALL);
    ShowColumns();

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    // Read, never typed in: a label, out of the Tab order, that a screen
    // reader finds by its name. A long text (a long file's name) ends in an
    // ellipsis rather than widening the window.
    statusText_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    WidgetAccessible::Name(*statusText_, Tr("Status"));
    bottom->Add(statusText_, 1, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, FromDIP(6));
    exportButton_ = new wxButton(this, ID_SELECTOR_EXPORT, _("&Export..."));
    bottom->Add(exportButton_, 0, wxALL, 2);
    viewButton_ = new wxButton(this, ID_SELECTOR_VIEW, _("&View Session"));
    bottom->Add(viewButton_, 0, wxALL, 2);

    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(top, 0, wxALL | wxEXPAND, 2);
    main->Add(sessionList_, 1, wxLEFT | wxRIGHT | wxEXPAND, 2);
    main->Add(bottom, 0, wxALL | wxEXPAND, 2);
    SetSizer(main);
    // The status stays whole for a long history, in every language.
    statusText_->SetMinSize(wxSize(
        statusText_->GetTextExtent(wxString::FromUTF8(SessionSearch::StatusText(88888))).x, -1));
    const wxSize least = FromDIP(wxSize(400, 250));
    SetMinSize(wxSize(std::max(least.x, GetBestSize().x), least.y));
    Centre(wxBOTH);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ApplyFilter(); }, ID_SELECTOR_FILTER);
    filterText_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { ApplyFilter(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ViewSelected(); }, ID_SELECTOR_VIEW);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ExportListed(); }, ID_SELECTOR_EXPORT);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ViewSelected(); }, ID_SELECTOR_VIEW);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { DeleteSelected(); }, ID_SELECTOR_DELETE_SELECTED);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { DeleteAllListed(); }, ID_SELECTOR_DELETE_ALL);
    sessionList_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { ViewSelected(); });
    BindListContextMenu(*sessionList_,
                        [this](const wxPoint& pointer) { ShowListMenu(pointer); });
    sessionList_->Bind(wxEVT_LIST_KEY_DOWN, &WndSessionSelector::OnListKey, this);
    sessionList_->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) {
        const std::vector<HistoryColumn> shown = columns_.Shown();
        if (event.GetColumn() >= 0 && event.GetColumn() < static_cast<int>(shown.size())) {
            SortBy(shown[static_cast<std::size_t>(event.GetColumn())]);
        }
    });
    // The heading's menu chooses the columns.
    sessionList_->Bind(wxEVT_LIST_COL_RIGHT_CLICK, [this](wxListEvent&) {
        wxMenu menu;
        AppendColumnChoices(menu);
        PopupMenu(&menu);
    });
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        SortBy(HistoryColumns::All()[static_cast<std::size_t>(event.GetId() - ID_SELECTOR_SORT_FIRST)]);
    }, ID_SELECTOR_SORT_FIRST, ID_SELECTOR_SORT_LAST);
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        ToggleColumn(
            HistoryColumns::All()[static_cast<std::size_t>(event.GetId() - ID_SELECTOR_COLUMN_FIRST)]);
    }, ID_SELECTOR_COLUMN_FIRST, ID_SELECTOR_COLUMN_LAST);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { SetCompact(!columns_.IsCompact()); },
        ID_SELECTOR_COMPACT);
    Bind(wxEVT_SIZE, &WndSessionSelector::OnSize, this);
    // No Close button: Escape ends the dialog as its close box does.
    CloseOnEscape(*this);

    // The keyboard starts in the filter field, as its hint invites: keys
    // typed at once search rather than reach the rows' type-ahead (where
    // Enter would view a session and end the selector). The newest session
    // is selected all the same; Down goes to it.
    filterText_->Bind(wxEVT_KEY_DOWN, &WndSessionSelector::OnFilterKey, this);
    UpdateResults(0, false);
    filterText_->SetFocus();
}

WndSessionSelector::~WndSessionSelector() {
    // The rows read the search: they go first. The toolkit's window, ended
    // after the members, would otherwise tell the focused list it lost the
    // focus, and its accessible rows would read a search already gone.
    DestroyChildren();
}

void WndSessionSelector::ApplyFilter() {
    search_.Apply(filterText_->GetValue().utf8_string());
    // The first found is selected, but the keyboard stays in the filter
    // field (or comes back to it from the Filter button), to refine it.
    UpdateResults(0, false);
    filterText_->SetFocus();
}

void WndSessionSelector::UpdateResults(long select, bool focusRows) {
    filterText_->ChangeValue(wxString::FromUTF8(search_.GetFilter()));
    const bool any = !search_.GetResults().empty();
    sessionList_->ShowRows(static_cast<long>(search_.GetResults().size()), select, focusRows);
    viewButton_->Enable(any);
    exportButton_->Enable(any);
    statusText_->SetLabelText(wxString::FromUTF8(search_.GetStatusText()));
}

void WndSessionSelector::ViewSelected() {
    const long row = sessionList_->GetSelectedRow();
    if (row < 0 || row >= static_cast<long>(search_.GetResults().size())) {
        return;
    }
    selectedSessionGuid_ = search_.GetResults()[static_cast<std::size_t>(row)].guid;
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}

void WndSessionSelector::ShowListMenu(const wxPoint& pointer) {
    if (search_.GetResults().empty()) {
        return;  // nothing to act on
    }
    const wxPoint place = ListMenuPosition(*sessionList_, pointer,
                                           static_cast<int>(sessionList_->GetSelectedRow()));
    wxMenu menu;
    menu.Append(ID_SELECTOR_VIEW, _("&View Session Data"));
    auto* remove = new wxMenu;
    remove->Append(ID_SELECTOR_DELETE_SELECTED, _("&Selected Session"));
    remove->Append(ID_SELECTOR_DELETE_ALL, _("&All Session Results"));
    menu.AppendSubMenu(remove, _("&Delete Session Data"));
    // The headings' choices, for the keyboard.
    menu.AppendSeparator();
    auto* sort = new wxMenu;
    AppendSortChoices(*sort);
    menu.AppendSubMenu(sort, _("Sort &By"));
    auto* columns = new wxMenu;
    AppendColumnChoices(*columns);
    menu.AppendSubMenu(columns, _("C&olumns"));
    PopupMenu(&menu, ScreenToClient(sessionList_->ClientToScreen(place)));
}

void WndSessionSelector::OnListKey(wxListEvent& event) {
    const int key = event.GetKeyCode();
    // Both Delete keys count, and a handled one goes no further. Other keys, and Delete without a
    // selected row, are skipped so that the list treats them as usual.
    if ((key == WXK_DELETE || key == WXK_NUMPAD_DELETE) && sessionList_->GetSelectedRow() >= 0) {
        DeleteSelected();
        return;
    }
    event.Skip();
}

void WndSessionSelector::OnFilterKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if ((key == WXK_DOWN || key == WXK_NUMPAD_DOWN) && event.GetModifiers() == wxMOD_NONE &&
        !search_.GetResults().empty()) {
        if (sessionList_->GetSelectedRow() < 0) {
            sessionList_->ShowRows(static_cast<long>(search_.GetResults().size()), 0, true);
        }
        sessionList_->SetFocus();
        return;
    }
    event.Skip();
}

void WndSessionSelector::DeleteSelected() {
    if (!messages_.AskYesNoDefaultNo(
            Tr(kRemovalCaption),
            Tr("Are you sure you'd like to permanently remove this saved session data?"), this)) {
        return;
    }
    // DeleteRow fills in the row to select next and, on failure, the error text.
    int select = 0;
    std::string error;
    const bool deleted =
        search_.DeleteRow(static_cast<int>(sessionList_->GetSelectedRow()), select, error);
    // Runs on failure too, and before the message, so the list behind it already matches the
    // search.
    UpdateResults(select);
    if (!deleted) {
        messages_.ShowError(Tr("Application Error"), error, this);
    }
}

void WndSessionSelector::DeleteAllListed() {
    // Taken before the deletion, as the results change with it. It serves for the question, for
    // the decision on a progress window and as that window's maximum.
    const std::size_t count = search_.GetResults().size();
    if (!messages_.AskYesNoDefaultNo(
            Tr(kRemovalCaption),
            FormatText(TrPlural("Are you sure you'd like to permanently remove ALL (%d) listed "
                                "session results?",
                                "Are you sure you'd like to permanently remove ALL (%d) listed "
                                "session results?",
                                static_cast<unsigned long>(count)),
                       static_cast<int>(count)),
            this)) {
        return;
    }
    // Both stay null for a small deletion: 1999 sessions run without a window, 2000 with one. The
    // registration refers to the window and so must end before it.
    std::unique_ptr<wxProgressDialog> progress;
    std::unique_ptr<ModalDialogRegistry::Scope> registered;
    if (count >= kProgressFrom) {
        progress = std::make_unique<wxProgressDialog>(
            _("Deleting Session Data"), _("Removing the listed sessions..."), static_cast<int>(count),
            this, wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME);
        registered =
            std::make_unique<ModalDialogRegistry::Scope>(messages_.GetRegistry(), progress.get());
    }
    std::string error;
    // Gets the number of sessions done so far and does nothing when there is no window.
    const bool deleted = search_.DeleteAllListed(error, [&progress](std::size_t done) {
        if (progress) {
            progress->Update(static_cast<int>(done));
        }
    });
    // Unregistered first, then destroyed. Both happen before the list is refreshed and an error is
    // shown, so the application-modal window is gone by the time a message needs an answer.
    registered.reset();
    progress.reset();
    UpdateResults(0);
    if (!deleted) {
        messages_.ShowError(Tr("Application Error"), error, this);
    }
}

void WndSessionSelector::ExportListed() {
    // The suggested name is a file name: it stays as it is in every language.
    const SaveTarget target = ChooseSaveTarget(
        folders_.StartFolder(settings_.GetLastExportFolder()), "Session History.csv", ".csv",
        [this](const std::string& folder, const std::string& name) {
            return chooseExportPath_(this, folder, name);
        },
        [this](const SaveTarget& existing) {
            return messages_.AskYesNoDefaultNo(Tr(kReplaceCaption), ReplaceQuestion(existing),
                                               this);
        });
    if (target.path.empty()) {
        return;
    }
    const std::vector<std::string> listed = search_.GetListedGuids();
    std::string reason;
    bool exported = false;
    {
        wxBusyCursor busy;
        exported = ExportSessionsCsv(database_, listed, target.path, &reason);
    }
    if (!exported) {
        messages_.ShowError(Tr("Application Error"), Tr("Unable to export the session history."),
                            FileFailureDetail(target.path, reason), this);
        return;
    }
    // Said where the eye is, with no box to answer; the next filter or
    // deletion shows the count of results again.
    statusText_->SetLabelText(
        wxString::FromUTF8(SessionSearch::ExportedText(listed.size(), target.path)));
    RememberFolder(FolderOf(target.path));
}

void WndSessionSelector::RememberFolder(const std::string& folder) {
    if (folder == settings_.GetLastExportFolder()) {
        return;
    }
    settings_.SetLastExportFolder(folder);
    // Saved on the program's own account, as a window's place is: a folder
    // that refuses the settings is told of once.
    if (settings_.SaveFailsAnew()) {
        messages_.ShowError(Tr("Application Error"), Tr("Unable to save application settings."),
                            settings_.GetLastErrorDetail(), this);
    }
}

void WndSessionSelector::OnSize(wxSizeEvent& event) {
    FitColumns(event.GetSize().GetWidth() - 32);
    event.Skip();
}

void WndSessionSelector::FitColumns(int width) {
    const std::vector<int> widths = HistoryColumnWidths(columns_.Shown(), width);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        sessionList_->SetColumnWidth(static_cast<int>(i), widths[i]);
    }
}

void WndSessionSelector::ShowColumns() {
    sessionList_->DeleteAllColumns();
    const std::vector<HistoryColumn> shown = columns_.Shown();
    for (const HistoryColumn column : shown) {
        sessionList_->AppendColumn(
            ToToolkitText(columns_.IsCompact() ? CompactHistoryTitle() : HistoryColumnTitle(column)),
            IsNumberColumn(column) ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT, 100);
    }
    sessionList_->RemoveSortIndicator();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!columns_.IsCompact() && shown[i] == search_.GetSortColumn()) {
            sessionList_->ShowSortIndicator(static_cast<int>(i), search_.IsSortAscending());
        }
    }
    FitColumns(GetSize().GetWidth() - 32);
    sessionList_->Refresh();
}

void WndSessionSelector::SortBy(HistoryColumn column) {
    const bool ascending = column == search_.GetSortColumn() ? !search_.IsSortAscending()
                                                             : SortsAscendingFirst(column);
    const long row = sessionList_->GetSelectedRow();
    const std::string selected =
        row >= 0 && row < static_cast<long>(search_.GetResults().size())
            ? search_.GetResults()[static_cast<std::size_t>(row)].guid
            : std::string();
    {
        wxBusyCursor busy;  // a sum reads the whole history once
        search_.SortBy(column, ascending);
    }
    long select = 0;
    for (std::size_t i = 0; i < search_.GetResults().size(); ++i) {
        if (search_.GetResults()[i].guid == selected) {
            select = static_cast<long>(i);
            break;
        }
    }
    ShowColumns();
    UpdateResults(select, sessionList_->HasFocus());
    settings_.SetHistorySort(HistorySortText(column, ascending));
    if (settings_.SaveFailsAnew()) {
        messages_.ShowError(Tr("Application Error"), Tr("Unable to save application settings."),
                            settings_.GetLastErrorDetail(), this);
    }
}

void WndSessionSelector::ToggleColumn(HistoryColumn column) {
    columns_.Toggle(column);
    RememberColumns();
}

void WndSessionSelector::SetCompact(bool compact) {
    columns_.SetCompact(compact);
    RememberColumns();
}

void WndSessionSelector::RememberColumns() {
    ShowColumns();
    settings_.SetHistoryColumns(columns_.ToText());
    if (settings_.SaveFailsAnew()) {
        messages_.ShowError(Tr("Application Error"), Tr("Unable to save application settings."),
                            settings_.GetLastErrorDetail(), this);
    }
}

void WndSessionSelector::AppendSortChoices(wxMenu& menu) const {
    const std::vector<HistoryColumn>& all = HistoryColumns::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int id = ID_SELECTOR_SORT_FIRST + static_cast<int>(i);
        // Ticks, not radio entries: the toolkit sends no event for a radio
        // entry already on, and the same column again reverses the order.
        menu.AppendCheckItem(id, wxString::FromUTF8(HistoryColumnMenuText(all[i])));
        menu.Check(id, all[i] == search_.GetSortColumn());
    }
}

void WndSessionSelector::AppendColumnChoices(wxMenu& menu) const {
    const std::vector<HistoryColumn>& all = HistoryColumns::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int id = ID_SELECTOR_COLUMN_FIRST + static_cast<int>(i);
        menu.AppendCheckItem(id, wxString::FromUTF8(HistoryColumnMenuText(all[i])));
        menu.Check(id, columns_.IsShown(all[i]));
        // The date is always shown.
        menu.Enable(id, all[i] != HistoryColumn::Date);
    }
    menu.AppendSeparator();
    menu.AppendCheckItem(ID_SELECTOR_COMPACT, _("&Compact History"));
    menu.Check(ID_SELECTOR_COMPACT, columns_.IsCompact());
}

}  // namespace quillmark
