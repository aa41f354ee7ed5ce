#include "ui/WndSessionLauncher.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdint>
#include <iterator>

#include "display/Artwork.h"
#include "display/ThemeColours.h"
#include "display/WidgetAccessible.h"
#include "model/ActivityType.h"
#include "toolkit/ToolkitText.h"
#include "ui/AcceptDialog.h"
#include "ui/ListMenuPosition.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// The values are positions in the image vector filled by the constructor, so both must keep the
// same order.
enum KindImage { kTimerImage = 0, kReminderImage = 1 };


// Kept untranslated here; the constructor passes it through Tr and stores the result in
// introLabel_.
constexpr const char* kIntroText = TrLater(
    "The list below represents the activities to be included in this session. Any changes you "
    "make below will be for this session only. If you'd rather make permanent changes to your "
    "activity list, return to the main activity editor.");

// The intro wraps to the dialog's width less this margin.
constexpr int kWrapMargin = 32;

// The widest of the totals the launcher shows, measured in `text`'s font in
// the user's language: none left, the run's own, and one of 88 hours and more
// (digits among the widest of most faces), far beyond a day's routine.
wxString WidestTotal(const wxWindow& text, const RunList& run) {
    constexpr std::int64_t kLongRun = (88 * 60 + 58) * 60 + 58;
    wxString widest;
    for (const std::string& total : {RunList({}).GetTotalTimeText(), run.GetTotalTimeText(),
                                     RunList::TotalTimeText(kLongRun)}) {
        const wxString shown = wxString::FromUTF8(total);
        if (text.GetTextExtent(shown).x > text.GetTextExtent(widest).x) {
            widest = shown;
        }
    }
    return widest;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(WndSessionLauncher, wxDialog)
    EVT_SIZE(WndSessionLauncher::OnSize)
    EVT_LIST_ITEM_SELECTED(WndSessionLauncher::ID_LAUNCHER_LIST, WndSessionLauncher::OnSelectionChanged)
    EVT_LIST_ITEM_DESELECTED(WndSessionLauncher::ID_LAUNCHER_LIST, WndSessionLauncher::OnSelectionChanged)
    EVT_LIST_ITEM_ACTIVATED(WndSessionLauncher::ID_LAUNCHER_LIST, WndSessionLauncher::OnSelectionChanged)
    EVT_BUTTON(WndSessionLauncher::ID_LAUNCHER_DUPLICATE, WndSessionLauncher::OnDuplicate)
    EVT_MENU(WndSessionLauncher::ID_LAUNCHER_DUPLICATE, WndSessionLauncher::OnDuplicate)
    EVT_BUTTON(WndSessionLauncher::ID_LAUNCHER_REMOVE, WndSessionLauncher::OnRemove)
    EVT_MENU(WndSessionLauncher::ID_LAUNCHER_REMOVE, WndSessionLauncher::OnRemove)
    EVT_BUTTON(WndSessionLauncher::ID_LAUNCHER_MOVE_UP, WndSessionLauncher::OnMoveUp)
    EVT_MENU(WndSessionLauncher::ID_LAUNCHER_MOVE_UP, WndSessionLauncher::OnMoveUp)
    EVT_BUTTON(WndSessionLauncher::ID_LAUNCHER_MOVE_DOWN, WndSessionLauncher::OnMoveDown)
    EVT_MENU(WndSessionLauncher::ID_LAUNCHER_MOVE_DOWN, WndSessionLauncher::OnMoveDown)
    EVT_BUTTON(WndSessionLauncher::ID_LAUNCHER_LAUNCH, WndSessionLauncher::OnLaunch)
wxEND_EVENT_TABLE()
// clang-format on

WndSessionLauncher::WndSessionLauncher(wxWindow* parent, const std::string& listName,
                                       const std::vector<std::shared_ptr<Activity>>& activities)
    : wxDialog(parent, wxID_ANY, _("Customize This Session...")),
      listName_(listName),
      runList_(activities),
      introLabel_(wxString::FromUTF8(Tr(kIntroText))),
      popup_([this](wxMenu& menu, const wxPoint& position) { PopupMenu(&menu, position); }) {
    SetIcons(GetAppIcons());
    const wxSize minimum = FromDIP(wxSize(500, 400));
    auto* top = new wxBoxSizer(wxVERTICAL);

    introText_ = new wxStaticText(this, wxID_ANY, introLabel_);
    introText_->Wrap(minimum.x - FromDIP(kWrapMargin));
    top->Add(introText_, wxSizerFlags().Expand().Border(wxALL, FromDIP(10)));  // wraps below

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    auto* commands = new wxBoxSizer(wxVERTICAL);
    auto addCommand = [&](int id, const wxString& label, Artwork icon) {
        auto* button = new wxButton(this, id, label);
        button->SetBitmap(GetArtwork(icon, wxSize(16, 16), button->GetBackgroundColour()),
                          wxRIGHT);
        button->SetBitmapMargins(FromDIP(wxSize(4, 4)));
        commands->Add(button, wxSizerFlags().Expand().Border(wxALL, FromDIP(2)));
        return button;
    };
    duplicateButton_ = addCommand(ID_LAUNCHER_DUPLICATE, _("&Duplicate"), Artwork::Duplicate);
    removeButton_ = addCommand(ID_LAUNCHER_REMOVE, _("&Remove"), Artwork::Remove);
    moveUpButton_ = addCommand(ID_LAUNCHER_MOVE_UP, _("Move &Up"), Artwork::MoveUp);
    moveDownButton_ = addCommand(ID_LAUNCHER_MOVE_DOWN, _("Move D&own"), Artwork::MoveDown);
    middle->Add(commands, wxSizerFlags().Expand());

    activityList_ = new wxListCtrl(this, ID_LAUNCHER_LIST, wxDefaultPosition, wxDefaultSize,
                                   wxLC_REPORT | wxLC_SINGLE_SEL);
    wxVector<wxBitmapBundle> kindImages;
    const wxColour rows = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
    kindImages.push_back(GetArtwork(Artwork::TimerKind, wxSize(16, 16), rows));  // kTimerImage
    kindImages.push_back(GetArtwork(Artwork::ReminderKind, wxSize(16, 16), rows));
    activityList_->SetSmallImages(kindImages);
    activityList_->AppendColumn(_("Activity"), wxLIST_FORMAT_LEFT, FromDIP(100));
    // TRANSLATORS: column header: how long each activity of the session runs.
    activityList_->AppendColumn(_("Time"), wxLIST_FORMAT_RIGHT, FromDIP(100));
    BindListContextMenu(*activityList_,
                        [this](const wxPoint& pointer) { OpenContextMenu(pointer); });
    accessible_ = std::make_unique<ListAccessible>(*activityList_, Tr("Session activities"));
    middle->Add(activityList_, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(2)));
    top->Add(middle, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, FromDIP(8)));

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    // Text to read, not a field: the focus goes from the rows straight to
    // the buttons. Its width is fixed once, for the widest total a run
    // reaches in practice, so that no edit moves or resizes anything; a
    // longer one is cut with an ellipsis and read whole in its tooltip and by
    // a screen reader.
    totalTimeText_ = new wxStaticText(this, ID_LAUNCHER_TOTAL, wxString(), wxDefaultPosition,
                                      wxDefaultSize, wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    totalTimeText_->SetLabelText(WidestTotal(*totalTimeText_, runList_));
    totalTimeText_->InvalidateBestSize();
    totalTimeText_->SetMinSize(totalTimeText_->GetBestSize());
    totalTimeText_->SetLabelText(wxString());
    WidgetAccessible::Name(*totalTimeText_, Tr("Total time"));
    bottom->Add(totalTimeText_, wxSizerFlags(1).CenterVertical().Border(wxALL, FromDIP(2)));
    launchButton_ = new wxButton(this, ID_LAUNCHER_LAUNCH, _("&Launch Now"));
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->SetAffirmativeButton(launchButton_);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    bottom->Add(buttons, wxSizerFlags().CenterVertical().Border(wxLEFT, FromDIP(8)));
    top->Add(bottom, wxSizerFlags().Expand().Border(wxALL, FromDIP(8)));

    FillActivityList(-1);
    UpdateControls();
    SetSizer(top);
    wxSize fitting = minimum;
    fitting.IncTo(top->GetMinSize());
    SetMinSize(fitting);
    Fit();
    Centre(wxBOTH);
    launchButton_->SetDefault();
    launchButton_->SetFocus();

    // The keys of the main list's commands, for the same commands here.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'D', ID_LAUNCHER_DUPLICATE},
        {wxACCEL_NORMAL, WXK_DELETE, ID_LAUNCHER_REMOVE},
        {wxACCEL_NORMAL, WXK_NUMPAD_DELETE, ID_LAUNCHER_REMOVE},
        {wxACCEL_ALT, WXK_UP, ID_LAUNCHER_MOVE_UP},
        {wxACCEL_ALT, WXK_DOWN, ID_LAUNCHER_MOVE_DOWN},
    };
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
}

// Built anew for each opening. The ids are those of the buttons, so the items need no handlers of
// their own.
std::unique_ptr<wxMenu> WndSessionLauncher::CreateContextMenu() {
    auto menu = std::make_unique<wxMenu>();
    menu->Append(ID_LAUNCHER_DUPLICATE, _("Dup&licate Activity\tCtrl+D"));
    menu->Append(ID_LAUNCHER_REMOVE, _("&Remove Activity\tDelete"));
    menu->AppendSeparator();
    menu->Append(ID_LAUNCHER_MOVE_UP, _("Move &Up\tAlt+Up"));
    menu->Append(ID_LAUNCHER_MOVE_DOWN, _("Move &Down\tAlt+Down"));
    return menu;
}

// Searching from -1 starts before row 0; the result is -1 when no row is selected.
int WndSessionLauncher::GetSelectedRow() const {
    return static_cast<int>(activityList_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void WndSessionLauncher::FillActivityList(int select) {
    if (select == -1) {
        select = GetSelectedRow();
    }
    activityList_->DeleteAllItems();
    const auto& entries = runList_.GetEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Activity& activity = *entries[i];
        const bool timer = activity.GetType() == ActivityType::Timer;
        const long row =
            activityList_->InsertItem(static_cast<long>(i), ToToolkitText(activity.GetName()),
                                      timer ? kTimerImage : kReminderImage);
        activityList_->SetItem(row, 1,
                               timer ? wxString(FormatDuration(activity.GetDuration()))
                                     // TRANSLATORS: the time of a reminder, which has none.
                                     : _("N/A"));
    }
    StripeRows(*activityList_);
    if (select >= 0 && select < activityList_->GetItemCount()) {
        activityList_->SetFocus();
        activityList_->SetItemState(select, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                    wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        activityList_->EnsureVisible(select);
    }
}

void WndSessionLauncher::UpdateControls() {
    const RunList::CommandStates states = runList_.GetCommandStates(GetSelectedRow());
    duplicateButton_->Enable(states.duplicate);
    removeButton_->Enable(states.remove);
    moveUpButton_->Enable(states.moveUp);
    moveDownButton_->Enable(states.moveDown);
    launchButton_->Enable(states.launch);
    const wxString total = wxString::FromUTF8(runList_.GetTotalTimeText());
    if (total == totalTimeText_->GetLabelText()) {
        return;  // a new selection: the run, and so its total, is the same
    }
    // As text: an ampersand is no mnemonic. The size stays as it was made.
    totalTimeText_->SetLabelText(total);
    totalTimeText_->SetToolTip(total);
}

// Ends each edit command. An empty `select` means there is nothing to refill, and just the focus
// moves.
void WndSessionLauncher::ShowEdit(std::optional<int> select) {
    if (select) {
        FillActivityList(*select);
        UpdateControls();
    }
    // Where the next command by key is looked for; a button just pressed may
    // have been disabled by its own edit.
    activityList_->SetFocus();
}

void WndSessionLauncher::OnSize(wxSizeEvent& event) {
    // Size events may come while the constructor is still making the controls.
    if (activityList_ != nullptr) {
        // Wrap writes line breaks into the label, so the unbroken text is put back first;
        // otherwise breaks made for a narrow dialog would remain in a wide one.
        introText_->SetLabel(introLabel_);
        introText_->Wrap(event.GetSize().x - FromDIP(kWrapMargin));
        // The columns share the list's new width, known once laid out.
        Layout();
        // For a list 437 pixels wide at 100% scale: 0.3 * (437 - 32) = 121.5, cut to 121, so the
        // columns get 242 and 121. The rest leaves room for a scroll bar and borders.
        const int third = static_cast<int>(0.3 * (activityList_->GetSize().x - FromDIP(32)));
        activityList_->SetColumnWidth(0, 2 * third);
        activityList_->SetColumnWidth(1, third);
    }
    // Passes the event on, so the default size handling still runs.
    event.Skip();
}

// Serves selecting, deselecting and activating alike; the event is ignored because UpdateControls
// reads the selection itself.
void WndSessionLauncher::OnSelectionChanged(wxListEvent&) { UpdateControls(); }

void WndSessionLauncher::OpenContextMenu(const wxPoint& pointer) {
    // Opens whatever is selected: its commands act on the selected row.
    const wxPoint place = ListMenuPosition(*activityList_, pointer, GetSelectedRow());
    // The place is relative to the list but the popup expects dialog coordinates, so it goes by
    // way of the screen. The menu is a temporary that lives until popup_ returns, so a replacement
    // must not keep a reference to it.
    popup_(*CreateContextMenu(), ScreenToClient(activityList_->ClientToScreen(place)));
}

// A key can bring this and the other edit handlers here with no row selected; runList_ is then
// given -1.
void WndSessionLauncher::OnDuplicate(wxCommandEvent&) {
    ShowEdit(runList_.Duplicate(GetSelectedRow()));
}

void WndSessionLauncher::OnRemove(wxCommandEvent&) { ShowEdit(runList_.Remove(GetSelectedRow())); }

void WndSessionLauncher::OnMoveUp(wxCommandEvent&) { ShowEdit(runList_.MoveUp(GetSelectedRow())); }

void WndSessionLauncher::OnMoveDown(wxCommandEvent&) {
    ShowEdit(runList_.MoveDown(GetSelectedRow()));
}

void WndSessionLauncher::OnLaunch(wxCommandEvent&) { AcceptDialog(this); }

}  // namespace quillmark
