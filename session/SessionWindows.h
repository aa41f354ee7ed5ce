#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session/Notifier.h"
#include "store/SessionResult.h"

namespace quillmark {

// What the session commands show, hide and tell through the program's
// windows and the desktop. Abstract so the commands are tested without a
// display; the application object implements it over the real windows.
// Every operation does nothing for a window that does not exist (yet).
class SessionWindows {
public:
    virtual ~SessionWindows() = default;

    // The display window: shown with the stored window options applied, or
    // hidden. `title` is the running list's name, empty to keep the title.
    virtual void ShowDisplay(bool show, const std::string& title) = 0;
    virtual bool IsDisplayShown() const = 0;
    // Reaches the display whether it is shown or not, so its labels are
    // current when it is shown again.
    virtual void UpdateDisplayStatus(const std::string& name, const std::string& statusText,
                                     bool canMarkCompleted) = 0;
    // The user's face for the display's text; it repaints when shown.
    virtual void SetDisplayFont(const std::string& face) = 0;

    // Shows the main frame, restores it when minimized, focuses and raises it.
    virtual void BringFrameForward() = 0;
    // The main frame's menu and tool states.
    virtual void UpdateTools() = 0;
    // The list panel, greyed or not by the session's state.
    virtual void RefreshListPanel() = 0;

    virtual void ShowSessionViewer(bool show) = 0;
    virtual void SetViewerSession(const std::string& sessionGuid, const std::string& listName,
                                  const std::vector<SessionResult>& results) = 0;

    // A desktop notification (information icon, a few seconds).
    virtual void ShowNotification(const std::string& title, const std::string& body) = 0;
    // What becomes of a notification no server takes.
    enum class Refused {
        ShowInProgram,  // shown as ShowNotification shows one, without the buttons
        Drop,           // nothing: the program shows what it tells elsewhere
    };
    // `notice` with its buttons where the desktop's server shows them;
    // `pressed` hears the key of the one pressed.
    virtual void ShowNotificationWithButtons(const Notice& notice, Notifier::Pressed pressed,
                                             Refused refused) {
        (void)pressed;
        if (refused == Refused::ShowInProgram) {
            ShowNotification(notice.title, notice.body);
        }
    }
    // An "Application Error" box with `message`.
    virtual void ShowError(const std::string& message) = 0;
    // The same with a secondary text: which file, and why.
    virtual void ShowErrorDetail(const std::string& message, const std::string& detail) {
        (void)detail;
        ShowError(message);
    }
    // Asks for a font face starting from `current`; nothing when cancelled.
    // With `overDisplay` the dialog belongs to the display window (which may
    // be full screen and on top of everything), else to the main frame.
    virtual std::optional<std::string> ChooseFontFace(const std::string& current,
                                                      bool overDisplay) = 0;
};

}  // namespace quillmark
