#include "display/LabelledControls.h"

#include <gtk/gtk.h>

#include <string>

namespace quillmark {

namespace {

// The control a label names: a widget that takes the focus itself, or a
// frame around one (a multi-line text's scrolled window); null for none.
GtkWidget* NamedControl(GtkWidget* widget) {
    if (GTK_IS_COMBO_BOX(widget) || (gtk_widget_get_can_focus(widget) &&
                                     g_strcmp0(G_OBJECT_TYPE_NAME(widget), "wxPizza") != 0)) {
        return widget;
    }
    if (GTK_IS_SCROLLED_WINDOW(widget)) {
        GtkWidget* inside = gtk_bin_get_child(GTK_BIN(widget));
        return inside != nullptr && GTK_IS_TEXT_VIEW(inside) ? inside : nullptr;
    }
    return nullptr;
}

// Gives each control that follows a label among its siblings, and has no
// accessible name of its own, the label's text as its name ("Name:" names
// the entry after it), the way a label that owns a mnemonic would.
// A label just before a container (a picker's frame) names the first control
// inside it.
void NameControlsByLabels(GtkWidget* container, GtkWidget* label = nullptr) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(container));
    for (GList* item = children; item != nullptr; item = item->next) {
        GtkWidget* child = GTK_WIDGET(item->data);
        if (GTK_IS_LABEL(child)) {
            label = child;
            continue;
        }
        GtkWidget* control = NamedControl(child);
        if (control != nullptr) {
            AtkObject* accessible = gtk_widget_get_accessible(control);
            const gchar* name = atk_object_get_name(accessible);
            if (label != nullptr && (name == nullptr || *name == '\0')) {
                std::string text = gtk_label_get_text(GTK_LABEL(label));
                while (!text.empty() && (text.back() == ':' || text.back() == ' ')) {
                    text.pop_back();
                }
                atk_object_set_name(accessible, text.c_str());
                atk_object_add_relationship(accessible, ATK_RELATION_LABELLED_BY,
                                            gtk_widget_get_accessible(label));
            }
        } else if (GTK_IS_CONTAINER(child)) {
            NameControlsByLabels(child, label);
        }
        label = nullptr;
    }
    g_list_free(children);
}

gboolean NameLater(gpointer window) {
    NameControlsByLabels(GTK_WIDGET(window));
    return G_SOURCE_REMOVE;
}

gboolean OnWidgetShown(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
    GObject* object = G_OBJECT(g_value_get_object(&values[0]));
    if (GTK_IS_WINDOW(object)) {
        // Once the toolkit wrapper has finished showing the window: making
        // accessibles in the middle of that upsets it.
        g_idle_add_full(G_PRIORITY_HIGH_IDLE, NameLater, g_object_ref(object), g_object_unref);
    }
    return TRUE;  // stays for every window
}

}  // namespace

void NameLabelledControlsOnShow() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        g_signal_add_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), 0, OnWidgetShown,
                                   nullptr, nullptr);
    }
}

}  // namespace quillmark
