#pragma once

#include <wx/defs.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/MessageBox.h"
#include "toolkit/ModalDialogRegistry.h"

namespace quillmark::testing {

// Answers message boxes from a queue and records what each one said, and how
// many modal entries were registered while it was up.
class RecordingMessageBox : public MessageBox {
public:
    struct Shown {
        std::string message;
        std::string caption;
        long style = 0;
        wxWindow* parent = nullptr;
        int registered = 0;
        std::string detail;  // the secondary text; empty for none
    };

    explicit RecordingMessageBox(const ModalDialogRegistry& registry) : registry_(registry) {}

    int Show(const wxString& message, const wxString& caption, long style,
             wxWindow* parent) override {
        return ShowDetailed(message, wxString(), caption, style, parent);
    }

    int ShowDetailed(const wxString& message, const wxString& detail, const wxString& caption,
                     long style, wxWindow* parent) override {
        shown.push_back({message.utf8_string(), caption.utf8_string(), style, parent,
                         registry_.GetCount(), detail.utf8_string()});
        if (onShow) {
            onShow();
        }
        if (answers.empty()) {
            return (style & wxYES_NO) != 0 ? wxNO : wxOK;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // Given out first to last; when empty, OK boxes answer wxOK and Yes/No
    // boxes wxNO.
    std::deque<int> answers;
    // Runs while a box is up (after it was recorded).
    std::function<void()> onShow;
    std::vector<Shown> shown;

private:
    const ModalDialogRegistry& registry_;
};

}  // namespace quillmark::testing
