#pragma once

#include <wx/frame.h>

#include <functional>
#include <string>

class wxStaticText;
class wxTimer;

namespace quillmark {

// A reminder's question in a small window of the program's own, for a
// desktop whose notifications have no buttons, or that has none. It comes
// on top without taking the focus from what the user is typing (ShowQuietly),
// and is in the task list, so it is reached from the keyboard like any
// window; then Tab and the buttons' mnemonics answer, Escape closes it
// unanswered. The answer is told once; the window closes itself after it.
// For a list that starts by itself it counts the seconds down instead, with
// Start (now) and Cancel; the start itself is not the window's to make.
class WndReminder : public wxFrame {
public:
    enum class Answer { Start, Snooze, Skip, Cancel };
    using Answered = std::function<void(Answer)>;

    // `secondsLeft` above 0: the countdown of a list that starts by itself.
    WndReminder(const std::string& title, const std::string& body, Answered answered,
                int secondsLeft = 0);

    // A later question of the same list in place of the one shown, of the
    // same kind.
    void SetQuestion(const std::string& title, const std::string& body);
    // Shows the window without activating it.
    void ShowQuietly();

    // The seconds the countdown shows; 0 for a question.
    int GetSecondsLeft() const { return secondsLeft_; }

private:
    void Reply(Answer answer);
    void Tick();

    Answered answered_;
    int secondsLeft_ = 0;
    wxTimer* countdown_ = nullptr;
    wxStaticText* title_ = nullptr;
    wxStaticText* body_ = nullptr;
};

}  // namespace quillmark
