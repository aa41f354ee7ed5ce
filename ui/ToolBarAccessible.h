#pragma once

#include <memory>
#include <string>

#include "display/AccessibleChildren.h"

class wxAuiToolBar;

namespace quillmark {

class WidgetAccessible;

// A tool bar that draws its tools itself, as an assistive technology reads
// it: a named tool bar whose tools are push buttons named by their labels,
// enabled as the tools are, that a press runs as a click would. The tool bar
// must outlive this object.
class ToolBarAccessible : public AccessibleChildren {
public:
    ToolBarAccessible(wxAuiToolBar& toolbar, const std::string& name);
    ~ToolBarAccessible() override;

    int ChildCount() const override;
    AccessibleItem Child(int index) const override;
    void Press(int index) override;

private:
    // The tool at `index` among the tools that are not separators; -1 past them.
    int ToolPosition(int index) const;

    wxAuiToolBar& toolbar_;
    std::unique_ptr<WidgetAccessible> accessible_;
};

}  // namespace quillmark
