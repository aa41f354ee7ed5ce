/*
 * Presents the normal tools of a wxAuiToolBar as push-button children of a named accessible tool
 * bar. The WidgetAccessible is handed this object and asks it for children by index. Those indexes
 * count normal tools alone, so Child and Press first turn one into a position on the bar through
 * ToolPosition. Nothing is cached, so each answer follows the tool bar as it is now.
 */
#include "ui/ToolBarAccessible.h"

#include <wx/aui/auibar.h>

#include "display/WidgetAccessible.h"

namespace quillmark {

ToolBarAccessible::ToolBarAccessible(wxAuiToolBar& toolbar, const std::string& name)
    : toolbar_(toolbar),
      accessible_(std::make_unique<WidgetAccessible>(toolbar, AccessibleRole::ToolBar, this)) {
    accessible_->SetName(name);
}

ToolBarAccessible::~ToolBarAccessible() = default;

int ToolBarAccessible::ToolPosition(int index) const {
    int seen = 0;
    for (int position = 0; position < static_cast<int>(toolbar_.GetToolCount()); ++position) {
        const wxAuiToolBarItem* tool = toolbar_.FindToolByIndex(position);
        if (tool == nullptr || tool->GetKind() != wxITEM_NORMAL) {
            continue;
        }
        // The count moves on for normal tools alone: with a tool, a separator and a tool, index 1
        // gives position 2.
        if (seen++ == index) {
            return position;
        }
    }
    return -1;
}

int ToolBarAccessible::ChildCount() const {
    int count = 0;
    while (ToolPosition(count) >= 0) {
        ++count;
    }
    return count;
}

AccessibleItem ToolBarAccessible::Child(int index) const {
    AccessibleItem item;
    item.role = AccessibleRole::PushButton;
    const wxAuiToolBarItem* tool = toolbar_.FindToolByIndex(ToolPosition(index));
    if (tool == nullptr) {
        return item;
    }
    // A tool without a label is named by its short help.
    const wxString label = tool->GetLabel().empty() ? tool->GetShortHelp() : tool->GetLabel();
    item.name = label.utf8_string();
    item.description = tool->GetLongHelp().utf8_string();
    item.enabled = toolbar_.IsEnabled() && toolbar_.GetToolEnabled(tool->GetId());
    item.pressable = true;
    return item;
}

void ToolBarAccessible::Press(int index) {
    const wxAuiToolBarItem* tool = toolbar_.FindToolByIndex(ToolPosition(index));
    if (tool == nullptr || !toolbar_.GetToolEnabled(tool->GetId())) {
        return;
    }
    // The handlers run before Press returns, as ProcessEvent does not queue the event.
    wxCommandEvent click(wxEVT_TOOL, tool->GetId());
    click.SetEventObject(&toolbar_);
    toolbar_.GetEventHandler()->ProcessEvent(click);
}

}  // namespace quillmark
