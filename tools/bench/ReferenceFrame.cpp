// What tools/bench/desktop.sh measures the program's start against: a frame
// titled "Quillmark" with the main frame's widgets and pictures and nothing
// else (no stores, no session, no tray, no sound). The menu bar with the same
// menus and items, the AUI tool bar with the same tools drawn from the same
// artwork at the same size, the list chooser and its Launch button, the
// activity rows with their two kind pictures, and the program's icons.
// Shown at start; runs until killed.
#include <wx/aui/aui.h>
#include <wx/listctrl.h>
#include <wx/wx.h>

#include "display/Artwork.h"

namespace {

using quillmark::Artwork;
using quillmark::GetArtwork;

// Builds the menus for display. wxID_ANY lets wxWidgets pick the ids and no handler is bound, so
// choosing an item runs no command. The text after a tab is still parsed as the item's key.
wxMenuBar* MakeMenuBar() {
    auto* activity = new wxMenu;
    activity->Append(wxID_ANY, "Add New Timer Activity\tCtrl+N");
    activity->Append(wxID_ANY, "Add New Reminder Activity\tCtrl+Shift+N");
    activity->AppendSeparator();
    activity->Append(wxID_ANY, "Edit Selected Activity\tF2");
    activity->Append(wxID_ANY, "Remove Selected Activity\tDelete");
    activity->AppendSeparator();
    activity->Append(wxID_ANY, "Add New Activity List");
    activity->AppendSeparator();
    activity->Append(wxID_ANY, "Edit Selected List");
    activity->Append(wxID_ANY, "Remove Selected List");
    activity->Append(wxID_ANY, "Duplicate Selected List");
    activity->AppendSeparator();
    activity->Append(wxID_ANY, "E&xit Quillmark");
    auto* tools = new wxMenu;
    tools->Append(wxID_ANY, "&Quick Timer");
    tools->Append(wxID_ANY, "&Backup Data");
    auto* view = new wxMenu;
    view->AppendCheckItem(wxID_ANY, "&Session Results");
    view->Append(wxID_ANY, "S&tatistics");
    view->AppendCheckItem(wxID_ANY, "&Display Window");
    auto* settings = new wxMenu;
    settings->Append(wxID_ANY, "&Customize Activity Font...");
    settings->AppendCheckItem(wxID_ANY, "&Pause Session Between Activities");
    settings->AppendCheckItem(wxID_ANY, "Enable &Sound Effects");
    settings->AppendSeparator();
    settings->AppendCheckItem(wxID_ANY, "Check for &Updates on Startup");
    auto* help = new wxMenu;
    help->Append(wxID_ANY, "&Keyboard Shortcuts\tF1");
    help->Append(wxID_ANY, "&About");
    // The bar takes ownership of the menus appended to it, and the frame takes the bar in
    // SetMenuBar, so nothing here is deleted by hand.
    auto* bar = new wxMenuBar;
    bar->Append(activity, "&Activity");
    bar->Append(tools, "&Tools");
    bar->Append(view, "&View");
    bar->Append(settings, "&Settings");
    bar->Append(help, "&Help");
    return bar;
}

// Builds its whole content in the constructor. The AUI manager then lays out two panes: the panel
// in the centre and the tool bar docked above it.
class ReferenceFrame : public wxFrame {
public:
    ReferenceFrame()
        : wxFrame(nullptr, wxID_ANY, "Quillmark", wxDefaultPosition, wxSize(400, 625),
                  wxDEFAULT_FRAME_STYLE | wxBORDER_SUNKEN, "frame"),
          manager_(this, wxAUI_MGR_DEFAULT) {
        SetIcons(quillmark::GetAppIcons());
        SetBackgroundColour(wxColour(217, 217, 217));

        // The chooser, button and list are children of this panel, which deletes them; SetSizer
        // hands it the sizers too.
        auto* panel = new wxPanel(this, wxID_ANY);
        auto* top = new wxBoxSizer(wxVERTICAL);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        auto* chooser = new wxChoice(panel, wxID_ANY);
        auto* launch = new wxButton(panel, wxID_ANY, "Launch");
        // Proportion 1 gives the chooser the spare width, while the button with 0 keeps its own.
        row->Add(chooser, wxSizerFlags(1).Expand());
        row->Add(launch, wxSizerFlags(0).Expand());
        top->Add(row, wxSizerFlags(0).Expand().Border(wxALL, FromDIP(4)));
        auto* rows = new wxListCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
        rows->SetDoubleBuffered(true);
        rows->AppendColumn("Activity", wxLIST_FORMAT_LEFT, FromDIP(1000));
        // Pixels at the window's scale: 16 becomes 24 at 150%. The image list and both bitmaps
        // must share this size.
        const wxSize icon = FromDIP(wxSize(16, 16));
        images_ = new wxImageList(icon.x, icon.y, true, 1);
        // The order of adding sets the image index: 0 for a timer, 1 for a reminder.
        images_->Add(GetArtwork(Artwork::TimerKind, wxSize(16, 16)).GetBitmap(icon));
        images_->Add(GetArtwork(Artwork::ReminderKind, wxSize(16, 16)).GetBitmap(icon));
        // AssignImageList, unlike SetImageList, passes ownership to the control, so images_ must
        // not be deleted by the frame.
        rows->AssignImageList(images_, wxIMAGE_LIST_SMALL);
        top->Add(rows, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(4)));
        panel->SetSizer(top);
        launch->SetDefault();
        manager_.AddPane(panel, wxAuiPaneInfo().Name("rows").CenterPane().CaptionVisible(false));

        SetMenuBar(MakeMenuBar());

        auto* toolbar =
            new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_HORIZONTAL);
        // The array order is the order on the bar: four list tools, then seven activity tools.
        const Artwork tools[] = {Artwork::AddList,      Artwork::EditList,     Artwork::RemoveList,
                                 Artwork::DuplicateList, Artwork::AddTimer,    Artwork::AddReminder,
                                 Artwork::EditActivity, Artwork::Duplicate,    Artwork::Remove,
                                 Artwork::MoveUp,       Artwork::MoveDown};
        for (std::size_t i = 0; i < std::size(tools); ++i) {
            // Index 4 is AddTimer, the first activity tool. Adding or removing a list tool means
            // changing this number.
            if (i == 4) {
                toolbar->AddSeparator();
            }
            toolbar->AddTool(wxID_ANY, "Tool", GetArtwork(tools[i], wxSize(16, 16)), "Tool");
        }
        // Realize works out the bar's size from its tools, so it comes after the last AddTool and
        // before the manager takes the bar as a pane.
        toolbar->Realize();
        // ToolbarPane switches the gripper on, so Gripper(false) has to follow it in the chain.
        manager_.AddPane(toolbar, wxAuiPaneInfo()
                                      .Name("toolbar")
                                      .ToolbarPane()
                                      .Top()
                                      .Gripper(false)
                                      .Floatable(false)
                                      .DockFixed(true));
        // Added panes are not laid out until Update runs.
        manager_.Update();
    }
    // The manager is hooked into the frame's event handling. This body runs before the wxFrame
    // base is destroyed, so the manager lets go while the frame still exists.
    ~ReferenceFrame() override { manager_.UnInit(); }

private:
    wxAuiManager manager_;
    wxImageList* images_ = nullptr;  // owned by the rows
};

class ReferenceApp : public wxApp {
public:
    // Returning true starts the event loop. The frame is not kept in a pointer because a top-level
    // window is destroyed by wxWidgets when it closes.
    bool OnInit() override {
        wxInitAllImageHandlers();
        (new ReferenceFrame)->Show();
        return true;
    }
};

}  // namespace

// Stands outside the anonymous namespace because it defines the program's entry point, which the
// linker must find.
wxIMPLEMENT_APP(ReferenceApp);
