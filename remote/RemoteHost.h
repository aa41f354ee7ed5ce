#pragma once

#include <vector>

#include "util/ErrorReport.h"

namespace quillmark {

// What the remote interface needs of the program beyond the session
// commands: whether a modal dialog or message box is open, and the two
// program-wide commands. The application implements it; tests record it.
class RemoteHost {
public:
    virtual ~RemoteHost() = default;

    virtual bool IsModalDialogOpen() const = 0;
    // True once the program has begun to end.
    virtual bool IsClosing() const = 0;
    // Shows the list at `index` in the list panel, as the user chooses it
    // before launching it.
    virtual void SelectList(int index) = 0;
    // Shows the main frame and brings it forward; while a dialog is open the
    // frame comes forward once the dialog has closed.
    virtual void ShowMainWindow() = 0;
    // Ends the program as the end of the desktop session does: a running
    // session is stopped and stored, open dialogs end as their Cancel does,
    // and nothing is asked.
    virtual void Quit() = 0;

    // Around a remote call's command, so that the caller is answered before
    // any box opens: from HoldErrors on, the errors the command would show
    // are kept; ReleaseErrors returns them for the answer and shows them
    // once the answer has gone (unless the program is ending).
    virtual void HoldErrors() = 0;
    virtual std::vector<ErrorReport> ReleaseErrors() = 0;
};

}  // namespace quillmark
