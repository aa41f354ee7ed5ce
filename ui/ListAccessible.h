#pragma once

#include <functional>
#include <memory>
#include <string>

#include "display/AccessibleChildren.h"

class wxEvent;
class wxListCtrl;

namespace quillmark {

class WidgetAccessible;

// A report list as an assistive technology reads it: a named list whose
// rows are list items named by their cells' texts, with the selected and
// focused states, the focus moving from row to row announced. The list draws
// its rows itself; this follows its events and reads its rows when asked.
// The list must outlive this object.
class ListAccessible : public AccessibleChildren {
public:
    ListAccessible(wxListCtrl& list, const std::string& name);
    ~ListAccessible() override;

    int ChildCount() const override;
    AccessibleItem Child(int index) const override;
    int FocusedChild() const override;

    // Names row `row` instead of RowName; null gives RowName back.
    using RowNamer = std::function<std::string(long row)>;
    void SetRowNamer(RowNamer namer) { namer_ = std::move(namer); }

    // The cells of `row` as one name: the texts that are not empty, in
    // column order, separated by commas.
    static std::string RowName(const wxListCtrl& list, long row);

private:
    void OnRowsChanged(wxEvent& event);
    void OnStatesChanged(wxEvent& event);
    bool ListHasFocus() const;

    wxListCtrl& list_;
    RowNamer namer_;
    std::unique_ptr<WidgetAccessible> rows_;   // the window that takes the focus
    std::unique_ptr<WidgetAccessible> outer_;  // the frame around it, when there is one
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for calls made later
};

}  // namespace quillmark
