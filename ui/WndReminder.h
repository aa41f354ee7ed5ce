#pragma once

#include <wx/frame.h>

#include <functional>
#include <string>

class wxStaticText;

namespace quillmark {

// A reminder's question in a small window of the program's own, for a
// desktop whose notifications have no buttons, or that has none. It comes
// on top without taking the focus from what the user is typing (ShowQuietly),
// and is in the task list, so it is reached from the keyboard like any
// window; then Tab and the buttons' mnemonics answer, Escape closes it
// unanswered. The answer is told once; the window closes itself after it.
class WndReminder : public wxFrame {
public:
    enum class Answer { Start, Snooze, Skip };
    using Answered = std::function<void(Answer)>;

    WndReminder(const std::string& title, const std::string& body, Answered answered);

    // A later question of the same list in place of the one shown.
    void SetQuestion(const std::string& title, const std::string& body);
    // Shows the window without activating it.
    void ShowQuietly();

private:
    void Reply(Answer answer);

    Answered answered_;
    wxStaticText* title_ = nullptr;
    wxStaticText* body_ = nullptr;
};

}  // namespace quillmark
