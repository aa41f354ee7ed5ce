#pragma once

#include <wx/dialog.h>

#include <memory>
#include <string>

#include "model/TaskList.h"

class wxTextCtrl;

namespace quillmark {

class Messages;

// Names an activity list, new or existing. The dialog never changes a list:
// after wxID_OK the caller reads the accepted name.
class WndEditTaskList : public wxDialog {
public:
    enum Id {
        ID_LIST_NAME = 9099,
        ID_LIST_OK = 9100,
    };

    // A new list: "Untitled List".
    WndEditTaskList(wxWindow* parent, Messages& messages);
    WndEditTaskList(wxWindow* parent, Messages& messages, std::shared_ptr<const TaskList> list);

    // Named apart from wxWindow's own GetName.
    const std::string& GetListName() const { return name_; }

    void OnOK(wxCommandEvent& event);

private:
    void Build();

    Messages& messages_;
    wxTextCtrl* nameCtrl_ = nullptr;
    std::string name_;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace quillmark
