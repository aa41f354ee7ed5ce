#include "ui/MnemonicTarget.h"

#include <gtk/gtk.h>
#include <wx/pickerbase.h>
#include <wx/stattext.h>
#include <wx/window.h>

namespace quillmark {

void SetMnemonicTarget(wxStaticText& label, wxWindow& control) {
    // A picker is a box around its button: the button is the target.
    wxWindow* target = &control;
    if (auto* picker = dynamic_cast<wxPickerBase*>(&control)) {
        target = picker->GetPickerCtrl();
    }
    GtkWidget* labelWidget = label.GetHandle();
    GtkWidget* targetWidget = target->GetHandle();
    if (labelWidget == nullptr || !GTK_IS_LABEL(labelWidget) || targetWidget == nullptr) {
        return;
    }
    gtk_label_set_mnemonic_widget(GTK_LABEL(labelWidget), targetWidget);
    if (GTK_IS_COMBO_BOX(targetWidget)) {
        // A combo box would hand the focus to its inner button, where the
        // toolkit does not see it: the control takes it as Tab gives it.
        const GCallback focus = G_CALLBACK(+[](GtkWidget*, gboolean, gpointer data) -> gboolean {
            static_cast<wxWindow*>(data)->SetFocus();
            return TRUE;
        });
        g_signal_connect(targetWidget, "mnemonic-activate", focus, target);
    }
}

}  // namespace quillmark
