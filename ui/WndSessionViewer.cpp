#include "ui/WndSessionViewer.h"

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <stdexcept>

#include "display/Artwork.h"
#include "display/ThemeColours.h"
#include "display/WidgetAccessible.h"
#include "display/WindowPlacement.h"
#include "session/SessionCommands.h"
#include "store/Database.h"
#include "store/Settings.h"
#include "toolkit/Messages.h"
#include "toolkit/ToolkitText.h"
#include "ui/FrameTools.h"
#include "ui/HistoryListCtrl.h"
#include "ui/SessionResultRows.h"
#include "ui/WndSessionSelector.h"
#include "util/DetailedError.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

std::string PickWithSelector(wxWindow* parent, Database& database, Messages& messages,
                             Settings& settings) {
    WndSessionSelector selector(parent, database, messages, settings);
    if (messages.GetRegistry().ShowModal(selector) != wxID_OK) {
        return std::string();
    }
    return selector.GetSelectedSessionGuid();
}

wxString NoSessionHint() { return _("No session chosen yet: press Select Session"); }

}  // namespace

long WndSessionViewer::StyleFor(bool maximized) {
    return wxCAPTION | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER |
           wxCLIP_CHILDREN | wxBORDER_SUNKEN | (maximized ? wxMAXIMIZE : 0);
}

WndSessionViewer::WndSessionViewer(wxWindow* parent, const wxPoint& position, const wxSize& size,
                                   long style, Settings& settings, Database& database,
                                   Messages& messages, SessionCommands& commands, FrameTools& frame,
                                   SessionPicker pick)
    : wxDialog(parent, wxID_ANY, _("Session Viewer"), position, size, style, "dialog"),
      settings_(settings),
      database_(database),
      messages_(messages),
      commands_(commands),
      frame_(frame),
      pick_(pick ? std::move(pick) : SessionPicker([this](wxWindow* owner) {
          return PickWithSelector(owner, database_, messages_, settings_);
      })) {
    SetIcons(GetAppIcons());
    SetMinSize(wxSize(400, 150));

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // The heading is read, not typed in: a label the keyboard passes by. A
    // long list name is cut in the middle, its whole name in the tooltip and
    // read by a screen reader.
    headerText_ =
        new wxStaticText(this, ID_VIEWER_HEADER, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                         wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
    // A translated hint (shown before a session is chosen) is longer than
    // the English one the window's smallest size was made for: in another
    // language the heading is as wide as its hint. The English window keeps
    // its smallest size, and with it the sizes users have it remember.
    const int hintWidth = headerText_->GetTextExtent(NoSessionHint()).x;
    headerText_->SetMinSize(
        wxSize(TranslationLanguage().empty() ? std::min(hintWidth, FromDIP(200)) : hintWidth, -1));
    top->Add(headerText_, 1, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    // No label before it: read as "Session", then the list and the start.
    WidgetAccessible::Name(*headerText_, Tr("Session"));
    selectButton_ = new wxButton(this, ID_VIEWER_SELECT, _("&Select Session"));
    // At least as wide as its text, which is longer in some languages.
    selectButton_->SetMinSize(wxSize(std::max(FromDIP(120), selectButton_->GetBestSize().x), -1));
    top->Add(selectButton_, 0, wxALL | wxEXPAND, 4);

    resultList_ = new HistoryListCtrl(
        this, ID_VIEWER_LIST,
        [this](long row, long column) {
            const SessionResult& result = results_[static_cast<std::size_t>(row)];
            return column == 0 ? result.activityName : PercentText(result.percentCompleted);
        },
        [this](long row) {
            return static_cast<int>(
                PictureForPercent(results_[static_cast<std::size_t>(row)].percentCompleted));
        });
    resultList_->AppendColumn(_("Activity"), wxLIST_FORMAT_LEFT, 100);
    // TRANSLATORS: the column with the percentage of an activity completed.
    resultList_->AppendColumn(_("Completion %"), wxLIST_FORMAT_LEFT, 100);
    resultList_->SetAccessibleName(Tr("Activity results"));
    imageList_ = std::make_unique<wxImageList>(16, 16, true);
    for (const Artwork picture :
         {Artwork::ResultCompleted, Artwork::ResultMissed, Artwork::ResultPartial}) {
        imageList_->Add(GetArtwork(picture, wxSize(16, 16)).GetBitmap(wxSize(16, 16)));
    }
    resultList_->SetImageList(imageList_.get(), wxIMAGE_LIST_SMALL);

    // The notices the desktop did not take (no notification server), such
    // as a timer's completion; hidden while there are none.
    noticeText_ = new wxStaticText(this, ID_VIEWER_NOTICE, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxST_ELLIPSIZE_END);
    noticeText_->Hide();

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    deleteButton_ = new wxButton(this, ID_VIEWER_DELETE, _("&Delete Session Data"));
    bottom->Add(deleteButton_, 1, wxALL | wxEXPAND, 4);
    bottom->Add(new wxButton(this, ID_VIEWER_CLOSE, _("&Close")), 0, wxALL | wxEXPAND, 4);

    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(top, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 4);
    main->Add(noticeText_, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 8);
    main->Add(resultList_, 1, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 4);
    main->Add(bottom, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 4);
    FillList();
    SetSizer(main);
    wxSize fitting = GetMinSize();
    fitting.IncTo(main->GetMinSize());
    SetMinSize(fitting);
    normalPlacement_ = {position, size};
    placement_.Apply(normalPlacement_, *this);
    RefreshHeader();

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SelectSession(); }, ID_VIEWER_SELECT);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteShownSession(); }, ID_VIEWER_DELETE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, ID_VIEWER_CLOSE);
    SetEscapeId(ID_VIEWER_CLOSE);  // Escape closes it like the "Close" button
    selectButton_->SetFocus();
    Bind(wxEVT_CLOSE_WINDOW, &WndSessionViewer::OnClose, this);
    Bind(wxEVT_MOVE, &WndSessionViewer::OnMove, this);
    Bind(wxEVT_SIZE, &WndSessionViewer::OnSize, this);
}

WndSessionViewer::~WndSessionViewer() {
    // The rows read their texts from results_: they go first, while it is
    // still there (a row that has the focus as the window goes is read once
    // more when it loses it).
    DestroyChildren();
}

void WndSessionViewer::SetSession(const std::string& sessionGuid, const std::string& listName,
                                  const std::vector<SessionResult>& results) {
    sessionGuid_ = sessionGuid;
    listName_ = listName;
    results_ = results;
    RefreshHeader();
}

void WndSessionViewer::Clear() {
    sessionGuid_.clear();
    results_.clear();
    listName_.clear();
    RefreshHeader();
}

void WndSessionViewer::ShowNotice(const std::string& text) {
    noticeText_->SetLabelText(ToToolkitText(text));
    noticeText_->SetToolTip(ToToolkitText(text));
    noticeText_->Show(!text.empty());
    Layout();
}

wxString WndSessionViewer::GetNotice() const {
    return noticeText_->IsShown() ? noticeText_->GetLabelText() : wxString();
}

void WndSessionViewer::RefreshHeader() {
    deleteButton_->Enable(!sessionGuid_.empty());
    // Before a session is chosen the heading says what to do, greyed as a
    // hint; as text, an ampersand in a list name is no mnemonic.
    const bool chosen = !sessionGuid_.empty();
    const wxString heading = chosen ? ToToolkitText(listName_) : NoSessionHint();
    headerText_->SetForegroundColour(chosen ? wxNullColour : ThemeHintText(*this));
    headerText_->SetLabelText(heading);
    headerText_->SetToolTip(chosen ? heading : wxString());
    FillList();
}

void WndSessionViewer::FillList() {
    resultList_->ShowRows(static_cast<long>(results_.size()), results_.empty() ? -1 : 0);
    ResizeColumns(GetSize().GetWidth());
}

void WndSessionViewer::ResizeColumns(int outerWidth) {
    const bool overflow = resultList_->GetCountPerPage() < resultList_->GetItemCount();
    const ResultColumnWidths widths = ResultColumnsFor(outerWidth, overflow);
    resultList_->SetColumnWidth(0, widths.activity);
    resultList_->SetColumnWidth(1, widths.completion);
}

void WndSessionViewer::SelectSession() {
    const std::string picked = pick_(this);
    if (!picked.empty()) {
        commands_.ShowSessionResults(picked);
    }
    // The selector deletes sessions too, the one shown here among them.
    ForgetDeletedSession();
}

bool WndSessionViewer::ForgetDeletedSession() {
    std::string listName;
    if (sessionGuid_.empty() || database_.GetSessionListName(sessionGuid_, listName)) {
        return false;
    }
    Clear();
    return true;
}

void WndSessionViewer::DeleteShownSession() {
    if (sessionGuid_.empty() || ForgetDeletedSession() ||
        !messages_.AskYesNoDefaultNo(
            Tr("Removal Confirmation"),
            Tr("Are you sure you'd like to permanently remove this saved session data?"), this)) {
        return;
    }
    try {
        database_.DeleteSession(sessionGuid_);
    } catch (const std::runtime_error& error) {
        messages_.ShowError(Tr("Application Error"),
                            Tr("Unable to delete session data.  The session history was left as "
                               "it was."),
                            DetailOf(error), this);
        return;
    }
    // The delete button goes grey with nothing left to delete; the focus
    // must not go with it.
    const bool focused = deleteButton_->HasFocus();
    Clear();
    if (focused) {
        selectButton_->SetFocus();
    }
}

bool WndSessionViewer::Show(bool show) {
    if (show && !IsShown()) {
        focusReturn_.Remember(this);
    }
    if (show && !IsShown() && !IsMaximized()) {
        // Each time at the placement stored last: without a place of its own
        // at the moment it is mapped, the toolkit centres a dialog on its
        // parent.
        placement_.Apply(normalPlacement_, *this);
    }
    return wxDialog::Show(show);
}

void WndSessionViewer::SaveGeometry() {
    const WindowPlacement placement = placement_.ToStore(WindowPlacement::Of(*this));
    SavePlacement(IsMaximized(), wxRect(placement.position, placement.clientSize));
}

void WndSessionViewer::SavePlacement(bool maximized, const wxRect& normal) {
    settings_.SetSessionWindowMaximized(maximized);
    if (!maximized) {
        normalPlacement_ = {normal.GetPosition(), normal.GetSize()};
        settings_.SetSessionWindowSizeX(normal.GetWidth());
        settings_.SetSessionWindowSizeY(normal.GetHeight());
        settings_.SetSessionWindowPosX(normal.GetX());
        settings_.SetSessionWindowPosY(normal.GetY());
    }
    geometrySave_.Schedule();
}

void WndSessionViewer::SaveSettings() {
    if (settings_.SaveFailsAnew()) {
        messages_.ShowError(Tr("Application Error"), Tr("Unable to save application settings."),
                            settings_.GetLastErrorDetail(), this);
    }
}

void WndSessionViewer::OnClose(wxCloseEvent& event) {
    if (!event.CanVeto()) {
        Destroy();  // the program is ending
        return;
    }
    event.Veto();
    FlushGeometry();
    Clear();
    Hide();
    frame_.UpdateTools();
    focusReturn_.Restore(GetParent());
}

void WndSessionViewer::OnMove(wxMoveEvent& event) {
    if (IsShown()) {
        SaveGeometry();
    }
    event.Skip();
}

void WndSessionViewer::OnSize(wxSizeEvent& event) {
    ResizeColumns(event.GetSize().GetWidth());
    event.Skip();
    if (IsShown()) {
        SaveGeometry();
    }
}

}  // namespace quillmark
