#include "ui/WndSessionViewer.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <stdexcept>

#include "display/Artwork.h"
#include "display/Desktop.h"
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
#include "ui/HistoryTexts.h"
#include "ui/ListMenuPosition.h"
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

// The width `label` needs to show `text` whole, as the toolkit lays the
// label out: its font and padding, which the text's extent alone leaves
// out, counted in. The label is left empty.
int WholeTextWidth(wxStaticText& label, const wxString& text) {
    GtkWidget* widget = label.GetHandle();
    if (widget == nullptr || !GTK_IS_LABEL(widget)) {
        return label.GetTextExtent(text).x;
    }
    GtkLabel* gtkLabel = GTK_LABEL(widget);
    const PangoEllipsizeMode ellipsize = gtk_label_get_ellipsize(gtkLabel);
    gtk_label_set_ellipsize(gtkLabel, PANGO_ELLIPSIZE_NONE);
    gtk_label_set_text(gtkLabel, text.utf8_str());
    gint natural = 0;
    gtk_widget_get_preferred_width(widget, nullptr, &natural);
    gtk_label_set_text(gtkLabel, "");
    gtk_label_set_ellipsize(gtkLabel, ellipsize);
    return std::max(natural, label.GetTextExtent(text).x);
}

// The columns as the menu of their widths names them, each mnemonic unique.
wxString ColumnMenuText(ResultColumn column) {
    switch (column) {
        case ResultColumn::Activity:
            return _("&Activity");
        case ResultColumn::Started:
            return _("&Started");
        case ResultColumn::Planned:
            return _("&Planned");
        case ResultColumn::RealTime:
            return _("&Real Time");
        default:
            return _("&Completion");
    }
}

// The rows' pictures: a kind and a status picture side by side, or a bar.
constexpr int kPictureWidth = 40;
constexpr int kPictureHeight = 16;

// `picture` (16 x 16) into `image` at `x`, with its transparency.
void Paste(wxImage& image, const wxImage& picture, int x) {
    for (int py = 0; py < picture.GetHeight() && py < image.GetHeight(); ++py) {
        for (int px = 0; px < picture.GetWidth() && x + px < image.GetWidth(); ++px) {
            image.SetRGB(x + px, py, picture.GetRed(px, py), picture.GetGreen(px, py),
                         picture.GetBlue(px, py));
            image.SetAlpha(x + px, py, picture.HasAlpha() ? picture.GetAlpha(px, py) : 255);
        }
    }
}

wxImage Transparent() {
    wxImage image(kPictureWidth, kPictureHeight);
    image.InitAlpha();
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            image.SetAlpha(x, y, 0);
        }
    }
    return image;
}

wxImage PictureOf(Artwork artwork) {
    return GetArtwork(artwork, wxSize(16, 16)).GetBitmap(wxSize(16, 16)).ConvertToImage();
}

// The kind of the visit's activity (none when no list holds it now), then
// how far it got.
wxBitmap KindAndStatus(const SessionResult& result) {
    wxImage image = Transparent();
    if (result.kind != SessionResult::Kind::Unknown) {
        Paste(image,
              PictureOf(result.kind == SessionResult::Kind::Timer ? Artwork::TimerKind
                                                                  : Artwork::ReminderKind),
              0);
    }
    const Artwork status[] = {Artwork::ResultCompleted, Artwork::ResultMissed,
                              Artwork::ResultPartial};
    Paste(image, PictureOf(status[static_cast<int>(PictureForPercent(result.percentCompleted))]),
          20);
    return wxBitmap(image);
}

// A bar as long as the completion, in the activity's colour (the system's
// selection colour when its colour is not known), in a frame of the text's.
wxBitmap CompletionBar(const SessionResult& result) {
    wxImage image = Transparent();
    const wxColour frame = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    const wxColour fill =
        result.hasColour
            ? wxColour(result.colour.red, result.colour.green, result.colour.blue)
            : wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const int left = 1;
    const int right = kPictureWidth - 4;
    const int top = 3;
    const int bottom = kPictureHeight - 4;
    const double done = std::clamp(static_cast<double>(result.percentCompleted), 0.0, 100.0);
    // (right - left - 1) = 34 steps, as PictureKey counts them.
    const int filled = left + 1 + static_cast<int>(done * 0.34 + 0.5);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const bool edge = y == top || y == bottom || x == left || x == right;
            const wxColour& colour = edge ? frame : fill;
            if (edge || x < filled) {
                image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
                image.SetAlpha(x, y, 255);
            }
        }
    }
    return wxBitmap(image);
}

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
    onWayland_ = Desktop::GetFacts().wayland;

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
    const int hintWidth = WholeTextWidth(*headerText_, NoSessionHint());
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
            if (row < 0 || row >= static_cast<long>(results_.size()) || column < 0 ||
                column >= static_cast<long>(ResultColumn::Count)) {
                return std::string();
            }
            return ResultCellText(results_[static_cast<std::size_t>(row)],
                                  static_cast<ResultColumn>(column));
        },
        nullptr);
    // Each row has two pictures of its own: its kind and status before the
    // name, the bar of its completion before the number.
    resultList_->SetColumnPictures([this](long row, long column) {
        if (row < 0 || row >= static_cast<long>(rowPictures_.size())) {
            return -1;
        }
        const auto& pictures = rowPictures_[static_cast<std::size_t>(row)];
        if (column == static_cast<long>(ResultColumn::Activity)) {
            return pictures.first;
        }
        return column == static_cast<long>(ResultColumn::Completion) ? pictures.second : -1;
    });
    resultList_->AppendColumn(_("Activity"), wxLIST_FORMAT_LEFT, 100);
    // TRANSLATORS: the session viewer's column of the clock time a visit began.
    resultList_->AppendColumn(_("Started"), wxLIST_FORMAT_LEFT, 60);
    // TRANSLATORS: the session viewer's column of a timer's length as planned.
    resultList_->AppendColumn(_("Planned"), wxLIST_FORMAT_RIGHT, 60);
    // TRANSLATORS: the session viewer's column of how long a visit really took.
    resultList_->AppendColumn(_("Real Time"), wxLIST_FORMAT_RIGHT, 60);
    // TRANSLATORS: the column with the percentage of an activity completed.
    resultList_->AppendColumn(_("Completion %"), wxLIST_FORMAT_LEFT, 100);
    resultList_->SetColumnToolTip(
        static_cast<int>(ResultColumn::RealTime),
        Tr("How long the activity really ran: the time it stood paused is not counted."));
    resultList_->SetAccessibleName(Tr("Activity results"));
    resultList_->AllowColumnResize(true);
    resultList_->Bind(wxEVT_LIST_COL_END_DRAG, [this](wxListEvent& event) {
        event.Skip();
        // The new width is known once the drag has ended.
        CallAfter([this] { RememberColumnWidths(); });
    });
    // A border cannot be dragged from the keyboard: the rows' and the
    // headings' menu widens and narrows the columns.
    BindListContextMenu(*resultList_, [this](const wxPoint& pointer) { ShowColumnMenu(pointer); });
    resultList_->Bind(wxEVT_LIST_COL_RIGHT_CLICK,
                      [this](wxListEvent&) { ShowColumnMenu(wxGetMousePosition()); });
    imageList_ = std::make_unique<wxImageList>(kPictureWidth, kPictureHeight, true);
    resultList_->SetImageList(imageList_.get(), wxIMAGE_LIST_SMALL);

    // The session summed up under its name: the day, its times, its length
    // and how much was done; hidden while no session is shown.
    summaryText_ = new wxStaticText(this, ID_VIEWER_SUMMARY, wxEmptyString, wxDefaultPosition,
                                    wxDefaultSize, wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    WidgetAccessible::Name(*summaryText_, Tr("Summary"));
    summaryText_->Hide();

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
    main->Add(summaryText_, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 8);
    main->Add(noticeText_, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 8);
    main->Add(resultList_, 1, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 4);
    main->Add(bottom, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 4);
    FillList();
    SetSizer(main);
    FitMinimumToLayout();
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
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) { ResizeColumn(event.GetId() - ID_VIEWER_WIDER_FIRST, 1); },
        ID_VIEWER_WIDER_FIRST, ID_VIEWER_WIDER_LAST);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) {
            ResizeColumn(event.GetId() - ID_VIEWER_NARROWER_FIRST, -1);
        },
        ID_VIEWER_NARROWER_FIRST, ID_VIEWER_NARROWER_LAST);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { FitColumnsToWindow(); }, ID_VIEWER_FIT_COLUMNS);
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
    // The rows first: a layout below reads them, and must find as many as
    // the list counts.
    FillList();
    deleteButton_->Enable(!sessionGuid_.empty());
    // Before a session is chosen the heading says what to do, greyed as a
    // hint; as text, an ampersand in a list name is no mnemonic.
    const bool chosen = !sessionGuid_.empty();
    const wxString heading = chosen ? ToToolkitText(listName_) : NoSessionHint();
    const wxString summary =
        chosen ? ToToolkitText(SummaryLine(std::string(), SummaryOfResults(results_)))
               : wxString();
    summaryText_->SetLabelText(summary);
    summaryText_->SetToolTip(summary);
    headerText_->SetForegroundColour(chosen ? wxNullColour : ThemeHintText(*this));
    headerText_->SetLabelText(heading);
    headerText_->SetToolTip(chosen ? heading : wxString());
    if (summaryText_->IsShown() != chosen) {
        summaryText_->Show(chosen);
        Layout();
        ResizeColumns(GetSize().GetWidth());
    }
}

void WndSessionViewer::FillList() {
    rowPictures_.clear();
    for (const SessionResult& result : results_) {
        rowPictures_.emplace_back(PictureIndex(PictureKey::Of(result, false), result),
                                  PictureIndex(PictureKey::Of(result, true), result));
    }
    resultList_->ShowRows(static_cast<long>(results_.size()), results_.empty() ? -1 : 0);
    ResizeColumns(GetSize().GetWidth());
}

WndSessionViewer::PictureKey WndSessionViewer::PictureKey::Of(const SessionResult& result,
                                                               bool bar) {
    PictureKey key;
    key.bar = bar;
    if (bar) {
        // As many steps as the bar has pixels.
        key.fill = static_cast<int>(
            std::clamp(static_cast<double>(result.percentCompleted), 0.0, 100.0) * 0.34 + 0.5);
        key.colour = result.hasColour ? (result.colour.red << 16 | result.colour.green << 8 |
                                         result.colour.blue)
                                      : -1;
    } else {
        key.fill = static_cast<int>(PictureForPercent(result.percentCompleted));
        key.colour = static_cast<int>(result.kind);
    }
    return key;
}

int WndSessionViewer::PictureIndex(const PictureKey& key, const SessionResult& result) {
    // Drawn once per look, whatever the sessions shown: the pictures stay in
    // the list, a few dozen at most.
    const auto known = pictures_.find(key);
    if (known != pictures_.end()) {
        return known->second;
    }
    const int index = imageList_->Add(key.bar ? CompletionBar(result) : KindAndStatus(result));
    pictures_.emplace(key, index);
    return index;
}

void WndSessionViewer::ResizeColumns(int outerWidth) {
    // Widths the user gave keep; until then the columns share the window.
    std::vector<int> widths = ColumnWidthsFromText(settings_.GetViewerColumnWidths(),
                                                   static_cast<std::size_t>(ResultColumn::Count));
    if (widths.empty()) {
        const bool overflow = resultList_->GetCountPerPage() < resultList_->GetItemCount();
        widths = ResultColumnWidthsFor(outerWidth, overflow);
    }
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (resultList_->GetColumnWidth(static_cast<int>(i)) != widths[i]) {
            resultList_->SetColumnWidth(static_cast<int>(i), widths[i]);
        }
    }
}

void WndSessionViewer::RememberColumnWidths() {
    std::vector<int> widths;
    for (int column = 0; column < resultList_->GetColumnCount(); ++column) {
        widths.push_back(std::max(1, resultList_->GetColumnWidth(column)));
    }
    const std::string text = ColumnWidthsText(widths);
    if (text == settings_.GetViewerColumnWidths()) {
        return;
    }
    settings_.SetViewerColumnWidths(text);
    geometrySave_.Schedule();
}

void WndSessionViewer::ShowColumnMenu(const wxPoint& pointer) {
    const wxPoint place =
        ListMenuPosition(*resultList_, pointer, static_cast<int>(resultList_->GetSelectedRow()));
    auto* wider = new wxMenu;
    auto* narrower = new wxMenu;
    for (int column = 0; column < static_cast<int>(ResultColumn::Count); ++column) {
        wider->Append(ID_VIEWER_WIDER_FIRST + column,
                      ColumnMenuText(static_cast<ResultColumn>(column)));
        narrower->Append(ID_VIEWER_NARROWER_FIRST + column,
                         ColumnMenuText(static_cast<ResultColumn>(column)));
    }
    wxMenu menu;
    // TRANSLATORS: the session viewer's menu: makes the column chosen next wider.
    menu.AppendSubMenu(wider, _("&Wider Column"));
    // TRANSLATORS: the session viewer's menu: makes the column chosen next narrower.
    menu.AppendSubMenu(narrower, _("&Narrower Column"));
    menu.AppendSeparator();
    menu.Append(ID_VIEWER_FIT_COLUMNS, _("&Fit Columns to Window"));
    menu.Enable(ID_VIEWER_FIT_COLUMNS, !settings_.GetViewerColumnWidths().empty());
    PopupMenu(&menu, ScreenToClient(resultList_->ClientToScreen(place)));
}

void WndSessionViewer::ResizeColumn(int column, int steps) {
    if (column < 0 || column >= resultList_->GetColumnCount()) {
        return;
    }
    // A step is about three characters' width.
    const int step = FromDIP(24);
    const int width = resultList_->GetColumnWidth(column);
    resultList_->SetColumnWidth(column, std::max(step, width + steps * step));
    RememberColumnWidths();
}

void WndSessionViewer::FitColumnsToWindow() {
    if (settings_.GetViewerColumnWidths().empty()) {
        return;
    }
    settings_.SetViewerColumnWidths(std::string());
    geometrySave_.Schedule();
    ResizeColumns(GetSize().GetWidth());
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

void WndSessionViewer::FitMinimumToLayout() {
    // The layout's smallest size is the client area's. On X11 the window
    // manager's borders, known once it has framed the window, come on top;
    // on Wayland the toolkit holds the client area to the size as it is.
    wxSize least =
        onWayland_ ? GetSizer()->GetMinSize() : ClientToWindowSize(GetSizer()->GetMinSize());
    least.IncTo(wxSize(400, 150));
    if (least != GetMinSize()) {
        SetMinSize(least);
    }
}

void WndSessionViewer::OnSize(wxSizeEvent& event) {
    FitMinimumToLayout();
    ResizeColumns(event.GetSize().GetWidth());
    event.Skip();
    if (IsShown()) {
        SaveGeometry();
    }
}

}  // namespace quillmark
