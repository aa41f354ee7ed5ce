/*
 * Runs a dialog through the replacement runner or the registry's modal loop, and reports settings
 * that could not be saved.
 */
#include "ui/EditorContext.h"

#include <wx/dialog.h>

#include "store/Settings.h"
#include "toolkit/Messages.h"
#include "util/Translation.h"

namespace quillmark {

int EditorContext::RunDialog(wxDialog& dialog) const {
    if (runDialog && !messages.GetRegistry().IsClosing()) {
        // The scope must outlive the runner's call, so the dialog stays registered meanwhile.
        ModalDialogRegistry::Scope scope(messages.GetRegistry(), &dialog);
        return runDialog(dialog);
    }
    return messages.GetRegistry().ShowModal(dialog);
}

void EditorContext::SaveSettings() const {
    if (!settings.Save()) {
        messages.ShowError(Tr("Application Error"), Tr("Unable to save application settings."),
                           settings.GetLastErrorDetail());
    }
}

}  // namespace quillmark
