#include "ui/MnemonicTarget.h"

#include <gtk/gtk.h>
#include <wx/pickerbase.h>
#include <wx/stattext.h>

namespace quillmark {

void SetMnemonicTarget(wxStaticText& label, wxWindow& control) {
    // A picker is a box around its button: the button is the target.
    wxWindow* target = &control;
    if (auto* picker = dynamic_cast<wxPickerBase*>(&control)) {
        target = picker->GetPickerCtrl();
    }
    GtkWidget* labelWidget = label.GetHandle();
    GtkWidget* targetWidget = target->GetHandle();
    if (labelWidget != nullptr && GTK_IS_LABEL(labelWidget) && targetWidget != nullptr) {
        gtk_label_set_mnemonic_widget(GTK_LABEL(labelWidget), targetWidget);
    }
}

}  // namespace quillmark
