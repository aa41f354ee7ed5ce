#include "ui/WndMainList.h"

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "display/Artwork.h"
#include "display/ThemeColours.h"
#include "model/Activity.h"
#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "session/SessionCommands.h"
#include "session/SessionManager.h"
#include "store/ListStore.h"
#include "store/Settings.h"
#include "toolkit/Messages.h"
#include "toolkit/ToolkitText.h"
#include "ui/ActivityEdits.h"
#include "ui/ActivityGlance.h"
#include "ui/ActivityRowMenu.h"
#include "ui/FrameTools.h"
#include "ui/ListAccessible.h"
#include "ui/ReadyRoutines.h"
#include "ui/WndEditActivityReminder.h"
#include "ui/WndEditActivityTimer.h"
#include "ui/WndSessionLauncher.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

enum KindImage { kTimerImage = 0, kReminderImage = 1 };

// Around the hint shown while there is no list.
constexpr int kHintBorder = 12;

// The widest a list name shows in the chooser, in average characters.
constexpr int kChooserNameChars = 48;

// A converted reminder runs for half an hour.
constexpr std::int32_t kConvertedTimerSeconds = 1800;

// TRANSLATORS: the main window's button that launches the chosen list.
wxString LaunchLabel() { return _("Launch"); }

// TRANSLATORS: the main window's launch button while a session runs: it
// stops the session.
wxString StopLabel() { return _("Stop"); }

// Hands the focus back to the rows when a command ends, however it ends: the
// editor or question the command opened has taken it away. Not while the
// rows are disabled (a session runs), when nothing in the panel can take it.
class RowFocus {
public:
    explicit RowFocus(WndMainList& panel) : panel_(panel) {}
    RowFocus(const RowFocus&) = delete;
    RowFocus& operator=(const RowFocus&) = delete;
    ~RowFocus() { panel_.FocusActivityList(); }

private:
    WndMainList& panel_;
};

// The kind icon `kind` with a swatch of the activity's colours after a gap:
// a square of its background, framed in a grey that shows on light and dark
// rows alike, crossed by a bar of its text colour.
wxBitmap GlanceBitmap(const wxBitmap& kind, const ActivityColour& foreground,
                      const ActivityColour& background, int gap) {
    wxImage icon = kind.ConvertToImage();
    if (!icon.HasAlpha()) {
        icon.InitAlpha();
    }
    const int height = icon.GetHeight();
    const int side = height - 2;
    const int left = icon.GetWidth() + gap + 1;
    wxImage image(icon.GetWidth() + gap + height, height);
    image.InitAlpha();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            image.SetAlpha(x, y, 0);
        }
    }
    image.Paste(icon, 0, 0);
    for (int x = 0; x < icon.GetWidth(); ++x) {
        for (int y = 0; y < height; ++y) {
            image.SetAlpha(x, y, icon.GetAlpha(x, y));
        }
    }
    const int top = 1;
    const int barTop = top + side / 3;
    const int barBottom = top + side - side / 3;
    for (int y = top; y < top + side; ++y) {
        for (int x = left; x < left + side; ++x) {
            const bool frame = y == top || y == top + side - 1 || x == left || x == left + side - 1;
            const bool bar = !frame && y >= barTop && y < barBottom && x >= left + 2 &&
                             x < left + side - 2;
            if (frame) {
                image.SetRGB(x, y, 128, 128, 128);
            } else if (bar) {
                image.SetRGB(x, y, foreground.red, foreground.green, foreground.blue);
            } else {
                image.SetRGB(x, y, background.red, background.green, background.blue);
            }
            image.SetAlpha(x, y, 255);
        }
    }
    return wxBitmap(image);
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(WndMainList, wxPanel)
    EVT_SIZE(WndMainList::OnSize)
    EVT_CHOICE(WndMainList::ID_MAINLIST_CHOICE, WndMainList::OnListChosen)
    EVT_LIST_ITEM_SELECTED(WndMainList::ID_MAINLIST_ACTIVITIES, WndMainList::OnRowSelection)
    EVT_LIST_ITEM_DESELECTED(WndMainList::ID_MAINLIST_ACTIVITIES, WndMainList::OnRowSelection)
    EVT_LIST_ITEM_ACTIVATED(WndMainList::ID_MAINLIST_ACTIVITIES, WndMainList::OnRowActivated)
    EVT_BUTTON(WndMainList::ID_MAINLIST_LAUNCH, WndMainList::OnLaunch)
wxEND_EVENT_TABLE()
// clang-format on

WndMainList::WndMainList(wxWindow* parent, const EditorContext& context, FrameTools& frame)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
              "panel"),
      context_(context),
      frame_(frame) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    listChoice_ = new wxChoice(this, ID_MAINLIST_CHOICE, wxDefaultPosition, wxDefaultSize, 0,
                               nullptr, 0, wxDefaultValidator, "choice");
    // GTK sizes the chooser's closed face to fit every list name, laying
    // each one out whenever the frame is measured; the sizer gives the
    // chooser the row's width anyway. Fitting only the chosen name keeps the
    // start-up from growing with the number of lists.
    if (GtkWidget* face = gtk_bin_get_child(GTK_BIN(listChoice_->GetHandle()));
        face != nullptr && GTK_IS_CELL_VIEW(face)) {
        gtk_cell_view_set_fit_model(GTK_CELL_VIEW(face), FALSE);
    }
    // A long list name is cut in the middle, on the closed face and in the
    // open list alike (which is as wide as the chooser, or as the bound): the
    // names themselves stay whole, read by a screen reader and shown whole
    // in the tooltip of the chosen one.
    GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(listChoice_->GetHandle()));
    for (GList* cell = cells; cell != nullptr; cell = cell->next) {
        if (GTK_IS_CELL_RENDERER_TEXT(cell->data)) {
            g_object_set(cell->data, "ellipsize", PANGO_ELLIPSIZE_MIDDLE, "max-width-chars",
                         kChooserNameChars, nullptr);
        }
    }
    g_list_free(cells);
    launchButton_ = new wxButton(this, ID_MAINLIST_LAUNCH, LaunchLabel(), wxDefaultPosition,
                                 wxDefaultSize, 0, wxDefaultValidator, "button");
    // The button takes the wider of its two labels, so "Stop" is never cut
    // in a language where it is the longer one.
    wxSize buttonSize = launchButton_->GetBestSize();
    launchButton_->SetLabel(StopLabel());
    buttonSize.IncTo(launchButton_->GetBestSize());
    launchButton_->SetLabel(LaunchLabel());
    launchButton_->SetMinSize(buttonSize);
    row->Add(listChoice_, wxSizerFlags(1).Expand());
    row->Add(launchButton_, wxSizerFlags(0).Expand());
    top->Add(row, wxSizerFlags(0).Expand().Border(wxALL, FromDIP(4)));
    // The next reminder of any list, shown only while there is one; read as
    // a label by a screen reader, it takes no focus.
    nextLine_ = new wxStaticText(this, ID_MAINLIST_NEXT_REMINDER, wxString());
    nextLine_->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    // Beside it, at the right, the chosen list's size and length.
    totalLine_ = new wxStaticText(this, wxID_ANY, wxString());
    totalLine_->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    infoRow_ = new wxBoxSizer(wxHORIZONTAL);
    infoRow_->Add(nextLine_, wxSizerFlags(1).Expand());
    infoGap_ = infoRow_->AddStretchSpacer(1);
    infoRow_->Add(totalLine_, wxSizerFlags(0).Border(wxLEFT, FromDIP(8)));
    infoRow_->Hide(nextLine_);
    infoRow_->Hide(totalLine_);
    top->Add(infoRow_, wxSizerFlags(0).Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(4)));
    top->Hide(infoRow_);
    showDurations_ = context_.settings.GetShowDurations();

    activityList_ = new wxListCtrl(this, ID_MAINLIST_ACTIVITIES, wxDefaultPosition, wxDefaultSize,
                                   wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL,
                                   wxDefaultValidator, "listCtrl");
    activityList_->SetDoubleBuffered(true);
    activityList_->AppendColumn(_("Activity"), wxLIST_FORMAT_LEFT, FromDIP(1000));
    const wxSize icon = FromDIP(wxSize(16, 16));
    imageList_ = std::make_unique<wxImageList>(icon.x, icon.y, true, 1);
    const wxColour rows = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
    imageList_->Add(GetArtwork(Artwork::TimerKind, wxSize(16, 16), rows).GetBitmap(icon));
    imageList_->Add(GetArtwork(Artwork::ReminderKind, wxSize(16, 16), rows).GetBitmap(icon));
    glanceImages_ = std::make_unique<wxImageList>(icon.x + FromDIP(4) + icon.y, icon.y, true, 1);
    activityList_->SetImageList(imageList_.get(), wxIMAGE_LIST_SMALL);
    // A theme changed while the program runs: the rows take its colours.
    activityList_->Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
        StripeRows(*activityList_, !activityList_->IsEnabled());
        // The kind icons of the glance pictures are drawn for the rows'
        // ground: made again for the new one.
        glanceImages_->RemoveAll();
        glanceIndex_.clear();
        if (showDurations_) {
            FillActivityList(-1);
        }
        event.Skip();
    });
    rowMenu_ =
        std::make_unique<ActivityRowMenu>(*this, *activityList_, context_.lists, context_.messages);
    accessible_ = std::make_unique<ListAccessible>(*activityList_, Tr("Activities"));
    accessible_->SetRowNamer([this](long row) { return GetRowAccessibleName(row); });
    top->Add(activityList_,
             wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(4)));
    // A first start has no list: say how to make one where its rows would be.
    // TRANSLATORS: the menu "Activity" and its item "Add New Activity List",
    // without their mnemonics.
    const std::string hint = Tr("Create a list with Activity › Add New Activity List");
    noListHintLabel_ = wxString::FromUTF8(hint);
    noListHintText_ = new wxStaticText(this, wxID_ANY, noListHintLabel_, wxDefaultPosition,
                                       wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    noListHintText_->SetForegroundColour(ThemeHintText(*this));
    noListHint_ = new wxBoxSizer(wxVERTICAL);
    noListHint_->AddStretchSpacer();
    noListHint_->Add(noListHintText_, wxSizerFlags(0).Expand().Border(wxALL, FromDIP(kHintBorder)));
    // Or a list ready made, one button each, the names as the lists get them.
    auto* routinesText =
        new wxStaticText(this, wxID_ANY, _("Or start from a ready routine:"), wxDefaultPosition,
                         wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    routinesText->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    routines_ = new wxBoxSizer(wxVERTICAL);
    routines_->Add(routinesText, wxSizerFlags(0).Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM,
                                                                 FromDIP(kHintBorder)));
    for (int i = 0; i < ReadyRoutines::Count(); ++i) {
        auto* button =
            new wxButton(this, ID_MAINLIST_ROUTINE + i, wxString::FromUTF8(ReadyRoutines::Name(i)),
                         wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
        button->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { AddReadyRoutine(i); });
        routineButtons_.push_back(button);
        routines_->Add(button, wxSizerFlags(0).CentreHorizontal().Border(wxBOTTOM, FromDIP(4)));
    }
    // One width for them all, the widest name's: a column, not a staircase.
    wxSize routineSize;
    for (wxButton* button : routineButtons_) {
        routineSize.IncTo(button->GetBestSize());
    }
    for (wxButton* button : routineButtons_) {
        button->SetMinSize(routineSize);
    }
    noListHint_->Add(routines_, wxSizerFlags(0).Expand());
    routinesHeight_ = routines_->CalcMin().y;
    noListHint_->AddStretchSpacer();
    top->Add(noListHint_, wxSizerFlags(1).Expand());
    top->Hide(noListHint_);

    SetSizer(top);
    launchButton_->SetDefault();
    launchButton_->SetFocus();
}

WndMainList::~WndMainList() {
    activityList_->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    accessible_->SetRowNamer(nullptr);
}

void WndMainList::SetNextReminderLine(const std::string& line) {
    const wxString label = wxString::FromUTF8(line);
    if (label == nextLineLabel_ && nextLine_->IsShown() == !line.empty()) {
        return;
    }
    nextLineLabel_ = label;
    UpdateInfoRow();
}

std::string WndMainList::GetNextReminderLine() const {
    return nextLine_->IsShown() ? nextLineLabel_.utf8_string() : std::string();
}

std::string WndMainList::GetListTotal() const {
    return totalLine_->IsShown() ? totalLine_->GetLabel().utf8_string() : std::string();
}

std::string WndMainList::GetRowAccessibleName(long row) const {
    if (row >= 0 && row < static_cast<long>(rowNames_.size())) {
        return rowNames_[static_cast<std::size_t>(row)];
    }
    return ListAccessible::RowName(*activityList_, row);
}

void WndMainList::UpdateInfoRow() {
    const auto list = SelectedList();
    const wxString total =
        showDurations_ && list ? wxString::FromUTF8(ListTotalText(*list)) : wxString();
    if (total != totalLine_->GetLabel()) {
        totalLine_->SetLabel(total);
    }
    // Showing the row shows all it holds: its parts are chosen after.
    GetSizer()->Show(infoRow_, !total.empty() || !nextLineLabel_.empty());
    infoRow_->Show(totalLine_, !total.empty());
    infoRow_->Show(nextLine_, !nextLineLabel_.empty());
    infoGap_->Show(nextLineLabel_.empty());
    WrapNextLine(GetClientSize().x);
    Layout();
}

void WndMainList::WrapNextLine(int panelWidth) {
    // Never cut: the time is at its end. A narrow frame or a longer
    // language takes two lines.
    nextLine_->SetLabel(nextLineLabel_);
    int width = panelWidth - 2 * FromDIP(4);
    if (totalLine_->IsShown()) {
        width -= totalLine_->GetBestSize().x + FromDIP(8);
    }
    if (width > 0) {
        nextLine_->Wrap(width);
    }
}

void WndMainList::SetShowDurations(bool show) {
    if (show == showDurations_) {
        return;
    }
    showDurations_ = show;
    ShowList(-1, -1);
}

int WndMainList::GlanceImage(bool timer, const ActivityColour& foreground,
                             const ActivityColour& background) {
    const auto key = std::make_tuple(timer, foreground.ToText(), background.ToText());
    if (const auto found = glanceIndex_.find(key); found != glanceIndex_.end()) {
        return found->second;
    }
    const wxColour rows = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
    const wxSize icon = FromDIP(wxSize(16, 16));
    const wxBitmap kind =
        GetArtwork(timer ? Artwork::TimerKind : Artwork::ReminderKind, wxSize(16, 16), rows)
            .GetBitmap(icon);
    const int index =
        glanceImages_->Add(GlanceBitmap(kind, foreground, background, FromDIP(4)));
    glanceIndex_.emplace(key, index);
    return index;
}

std::shared_ptr<TaskList> WndMainList::SelectedList() const {
    return context_.lists.GetList(GetSelectedListIndex());
}

bool WndMainList::IsRunning() const { return launcherOpen_ || context_.session.IsRunning(); }

int WndMainList::GetSelectedListIndex() const { return listChoice_->GetSelection(); }

int WndMainList::GetSelectedActivityIndex() const {
    return static_cast<int>(activityList_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

FrameCommandStates WndMainList::GetCommandStates() const {
    const auto list = SelectedList();
    return FrameCommandStates::Compute(
        context_.session.IsRunning(), launcherOpen_, GetSelectedListIndex(),
        GetSelectedActivityIndex(), list ? list->GetActivityCount() : 0);
}

void WndMainList::RefreshList(int listIndex, int activityIndex) {
    ShowList(listIndex, activityIndex);
    StoreLastSelectedList();
}

void WndMainList::ShowList(int listIndex, int activityIndex) {
    const bool running = IsRunning();
    listChoice_->Enable(!running);
    activityList_->Enable(!running);
    FillListChoice(listIndex);
    FillActivityList(activityIndex);
    launchButton_->SetLabel(running ? StopLabel() : LaunchLabel());
    // Without a list the button does nothing (even "Stop" under a Quick
    // Timer), so it is not offered.
    const bool anyList = context_.lists.GetListCount() > 0;
    launchButton_->Enable(anyList);
    for (wxButton* button : routineButtons_) {
        button->Enable(!running);
    }
    if (activityList_->IsShown() != anyList) {
        GetSizer()->Show(activityList_, anyList);
        GetSizer()->Show(noListHint_, !anyList);
        if (!anyList) {
            noListHint_->Show(routines_, routinesShown_);
            FitReadyRoutines(GetClientSize().y);
        }
        Layout();
    }
}

void WndMainList::FillListChoice(int index) {
    if (index == -1) {
        index = listChoice_->GetSelection();
    }
    const int count = context_.lists.GetListCount();
    wxArrayString names;
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        names.push_back(ToToolkitText(context_.lists.GetList(i)->GetName()));
    }
    // In one call: the chooser measures itself once, not once per name.
    listChoice_->Set(names);
    if (count > 0) {
        index = std::clamp(index, 0, count - 1);
        listChoice_->SetSelection(index);
    }
    listChoice_->SetToolTip(count > 0 ? names[static_cast<std::size_t>(index)] : wxString());
}

void WndMainList::StoreLastSelectedList() {
    // Refilling the chooser keeps the same list mostly (every start does):
    // only a change is worth writing the settings for.
    const auto list = SelectedList();
    if (list && list->GetGuid() != context_.settings.GetListLastSelected()) {
        context_.settings.SetListLastSelected(list->GetGuid());
        context_.SaveSettings();
    }
}

void WndMainList::FillActivityList(int index) {
    if (index == -1) {
        index = GetSelectedActivityIndex();
    }
    activityList_->DeleteAllItems();
    rowNames_.clear();
    // The lengths' column and the pictures with swatches only while shown:
    // without them the rows are the names alone.
    const bool lengthColumn = activityList_->GetColumnCount() > 1;
    if (showDurations_ && !lengthColumn) {
        activityList_->AppendColumn(_("Duration"), wxLIST_FORMAT_RIGHT, FromDIP(80));
    } else if (!showDurations_ && lengthColumn) {
        activityList_->DeleteColumn(1);
    }
    activityList_->SetImageList(showDurations_ ? glanceImages_.get() : imageList_.get(),
                                wxIMAGE_LIST_SMALL);
    const auto list = SelectedList();
    const int count = list ? list->GetActivityCount() : 0;
    durationWidth_ = 0;
    for (int i = 0; i < count; ++i) {
        const auto activity = list->GetActivity(i);
        const bool timer = activity->GetType() == ActivityType::Timer;
        const ActivityRowTexts row = ActivityRow(*activity, showDurations_);
        const int image =
            showDurations_
                ? GlanceImage(timer, activity->GetForegroundColour(), activity->GetBackgroundColour())
                : (timer ? kTimerImage : kReminderImage);
        rowNames_.push_back(row.accessibleName);
        activityList_->InsertItem(i, ToToolkitText(row.name), image);
        if (showDurations_) {
            const wxString length = wxString::FromUTF8(row.duration);
            activityList_->SetItem(i, 1, length);
            durationWidth_ = std::max(durationWidth_, activityList_->GetTextExtent(length).x);
        }
    }
    if (showDurations_) {
        durationWidth_ += FromDIP(16);
    }
    UpdateInfoRow();
    StripeRows(*activityList_, !activityList_->IsEnabled());
    if (count > 0 && index >= 0 && index < count && activityList_->IsEnabled()) {
        activityList_->SetFocus();
        activityList_->SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                    wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        activityList_->EnsureVisible(index);
    }
    UpdateColumnWidth();
}

void WndMainList::UpdateColumnWidth() {
    // Room for the scroll bar once the rows overflow the page.
    const bool overflows = activityList_->GetItemCount() > activityList_->GetCountPerPage();
    const int width = GetClientSize().x - FromDIP(overflows ? 32 : 8);
    if (width <= 0) {
        return;
    }
    if (activityList_->GetColumnCount() > 1) {
        // The lengths keep their room; the names take the rest.
        const int lengths = std::min(durationWidth_, width / 2);
        activityList_->SetColumnWidth(0, width - lengths);
        activityList_->SetColumnWidth(1, lengths);
    } else {
        activityList_->SetColumnWidth(0, width);
    }
}

void WndMainList::FocusActivityList() {
    if (activityList_->IsEnabled()) {
        activityList_->SetFocus();
    }
}

void WndMainList::SaveAndUpdateTools() {
    context_.store.Save();
    frame_.UpdateTools();
}

void WndMainList::FitReadyRoutines(int panelHeight) {
    // Below the hint where there is room for them all; a frame too low for
    // them shows the hint alone, whole, rather than cut buttons.
    const int above = listChoice_->GetSize().y + 2 * FromDIP(4);
    const int hint = noListHintText_->GetBestSize().y + 2 * FromDIP(kHintBorder);
    const bool fits = above + hint + routinesHeight_ + FromDIP(kHintBorder) <= panelHeight;
    if (routinesShown_ != fits) {
        routinesShown_ = fits;
        noListHint_->Show(routines_, fits);
        Layout();
    }
}

void WndMainList::AddReadyRoutine(int index) {
    const auto list = ReadyRoutines::Make(index);
    if (!list || IsRunning()) {
        return;
    }
    context_.lists.AppendList(list);
    RefreshList(context_.lists.GetListCount() - 1, -1);
    SaveAndUpdateTools();
    FocusActivityList();
}

void WndMainList::AddTimerActivity() { AddActivity(true); }

void WndMainList::AddReminderActivity() { AddActivity(false); }

void WndMainList::AddActivity(bool timer) {
    const RowFocus focus(*this);
    const auto list = SelectedList();
    if (!list) {
        return;
    }
    const int row = GetSelectedActivityIndex();
    std::shared_ptr<Activity> added;
    if (timer) {
        WndEditActivityTimer dialog(this, context_.messages);
        if (context_.RunDialog(dialog) != wxID_OK) {
            return;
        }
        added = list->AddActivity(ActivityType::Timer, dialog.GetActivityName(), row);
        CopyAcceptedTimer(dialog, *added);
    } else {
        WndEditActivityReminder dialog(this, context_.messages);
        if (context_.RunDialog(dialog) != wxID_OK) {
            return;
        }
        added = list->AddActivity(ActivityType::Reminder, dialog.GetActivityName(), row);
        CopyAcceptedReminder(dialog, *added);
    }
    const int last = list->GetActivityCount() - 1;
    const int select = (row == -1 || row + 1 > last) ? last : row + 1;
    RefreshList(GetSelectedListIndex(), select);
    SaveAndUpdateTools();
}

void WndMainList::EditSelectedActivity() {
    const RowFocus focus(*this);
    const auto list = SelectedList();
    const auto activity = list ? list->GetActivity(GetSelectedActivityIndex()) : nullptr;
    if (!activity) {
        return;
    }
    if (activity->GetType() == ActivityType::Timer) {
        WndEditActivityTimer dialog(GetParent(), context_.messages, false, activity);
        if (context_.RunDialog(dialog) != wxID_OK) {
            return;
        }
        CopyAcceptedTimer(dialog, *activity);
    } else {
        WndEditActivityReminder dialog(GetParent(), context_.messages, activity);
        if (context_.RunDialog(dialog) != wxID_OK) {
            return;
        }
        CopyAcceptedReminder(dialog, *activity);
    }
    RefreshList(-1, -1);
    SaveAndUpdateTools();
}

void WndMainList::DuplicateSelectedActivity() {
    const RowFocus focus(*this);
    const auto list = SelectedList();
    if (!list) {
        return;
    }
    const int row = GetSelectedActivityIndex();
    list->DuplicateActivity(row);
    RefreshList(GetSelectedListIndex(), row + 1);
    SaveAndUpdateTools();
}

void WndMainList::RemoveSelectedActivity() {
    const RowFocus focus(*this);
    const auto list = SelectedList();
    if (!list) {
        return;
    }
    const int row = GetSelectedActivityIndex();
    if (row >= 0 && row < list->GetActivityCount()) {
        list->RemoveActivity(row);
    }
    RefreshList(GetSelectedListIndex(), std::min(row, list->GetActivityCount() - 1));
    SaveAndUpdateTools();
}

void WndMainList::MoveSelectedActivityUp() {
    const RowFocus focus(*this);
    const auto list = SelectedList();
    const int row = GetSelectedActivityIndex();
    if (!list || row <= 0) {
        return;  // the first row stays where it is, and selected
    }
    list->MoveActivity(row, row - 1);
    RefreshList(GetSelectedListIndex(), row - 1);
    SaveAndUpdateTools();
}

void WndMainList::MoveSelectedActivityDown() {
    const RowFocus focus(*this);
    const auto list = SelectedList();
    const int row = GetSelectedActivityIndex();
    if (!list || row < 0 || row + 1 >= list->GetActivityCount()) {
        return;  // the last row stays where it is, and selected
    }
    list->MoveActivity(row, row + 1);
    RefreshList(GetSelectedListIndex(), row + 1);
    SaveAndUpdateTools();
}

void WndMainList::ConvertSelectedActivity() {
    const RowFocus focus(*this);
    const auto list = SelectedList();
    const auto activity = list ? list->GetActivity(GetSelectedActivityIndex()) : nullptr;
    if (!activity) {
        return;
    }
    if (activity->GetType() == ActivityType::Timer) {
        activity->SetType(ActivityType::Reminder);
        activity->SetDuration(0);
    } else {
        activity->SetType(ActivityType::Timer);
        activity->SetDuration(kConvertedTimerSeconds);
    }
    RefreshList(-1, -1);
    SaveAndUpdateTools();
}

void WndMainList::LaunchOrStop() {
    const auto list = SelectedList();
    if (!list) {
        return;
    }
    const int row = GetSelectedActivityIndex();
    bool launched = false;
    if (context_.session.IsRunning()) {
        context_.commands.StopSession();
    } else {
        std::vector<std::shared_ptr<Activity>> activities;
        for (int i = 0; i < list->GetActivityCount(); ++i) {
            activities.push_back(list->GetActivity(i));
        }
        launcherOpen_ = true;
        RefreshList(GetSelectedListIndex(), row);
        WndSessionLauncher launcher(this, list->GetName(), activities);
        const bool launch = context_.RunDialog(launcher) == wxID_OK;
        launcherOpen_ = false;
        if (launch) {
            context_.commands.StartSession(launcher.GetListName(), launcher.GetActivities());
            launched = context_.session.IsRunning();
        }
    }
    launcherOpen_ = false;
    RefreshList(GetSelectedListIndex(), row);
    // Back on the button that opened the launcher (now "Stop" after a launch).
    // After a launch the display has the front and the keyboard: the button
    // only becomes the frame's focused control, for when the frame is active
    // again. The toolkit's SetFocus would bring the frame forward over it.
    if (launched) {
        gtk_widget_grab_focus(launchButton_->GetHandle());
    } else {
        launchButton_->SetFocus();
    }
}

void WndMainList::OnSize(wxSizeEvent& event) {
    UpdateColumnWidth();
    // The hint is one line where the panel is wide enough, more where not
    // (a narrow frame, a longer language).
    const int hintWidth = event.GetSize().x - 2 * FromDIP(kHintBorder);
    if (noListHintText_ != nullptr && hintWidth > 0) {
        noListHintText_->SetLabel(noListHintLabel_);
        noListHintText_->Wrap(hintWidth);
        FitReadyRoutines(event.GetSize().y);
    }
    if (!nextLineLabel_.empty()) {
        WrapNextLine(event.GetSize().x);
    }
    event.Skip();
}

void WndMainList::OnListChosen(wxCommandEvent&) {
    ShowList(-1, 0);
    frame_.UpdateTools();
    StoreLastSelectedList();
}

void WndMainList::OnRowSelection(wxListEvent&) { frame_.UpdateTools(); }

void WndMainList::OnRowActivated(wxListEvent&) { EditSelectedActivity(); }

void WndMainList::OnLaunch(wxCommandEvent&) { LaunchOrStop(); }
}  // namespace quillmark
