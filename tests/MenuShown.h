#pragma once

#include <gtk/gtk.h>
#include <wx/app.h>

#include <functional>
#include <memory>

namespace quillmark::testing {

// The shown pop-up menu's window, or null.
inline GtkWidget* ShownMenu() {
    GtkWidget* shown = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(item->data));
        if (child != nullptr && GTK_IS_MENU(child) &&
            gtk_widget_get_mapped(GTK_WIDGET(item->data)) && shown == nullptr) {
            shown = GTK_WIDGET(item->data);
        }
    }
    g_list_free(windows);
    return shown;
}

// Runs `act` once the next pop-up menu is mapped, inside the menu's own
// loop: the toolkit's map of the menu's window tells it, so nothing polls.
class WhenMenuShown {
public:
    explicit WhenMenuShown(std::function<void()> act) : state_(std::make_shared<State>()) {
        state_->act = std::move(act);
        hook_ = g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, &OnMap,
                                           new std::shared_ptr<State>(state_), &Forget);
    }
    ~WhenMenuShown() {
        if (!state_->hooked) {
            return;
        }
        g_signal_remove_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), hook_);
    }
    WhenMenuShown(const WhenMenuShown&) = delete;
    WhenMenuShown& operator=(const WhenMenuShown&) = delete;

    bool Done() const { return state_->done; }

private:
    struct State {
        std::function<void()> act;
        bool hooked = true;
        bool done = false;
    };

    static gboolean OnMap(GSignalInvocationHint*, guint count, const GValue* values,
                          gpointer data) {
        auto state = *static_cast<std::shared_ptr<State>*>(data);
        auto* widget = count > 0 ? static_cast<GObject*>(g_value_get_object(&values[0])) : nullptr;
        if (widget == nullptr || !GTK_IS_WINDOW(widget)) {
            return TRUE;
        }
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
        if (child == nullptr || !GTK_IS_MENU(child)) {
            return TRUE;
        }
        state->hooked = false;
        // Out of the toolkit's signal first, as a key pressed on a menu is.
        wxTheApp->CallAfter([state] {
            state->act();
            state->done = true;
        });
        return FALSE;  // once
    }
    static void Forget(gpointer data) { delete static_cast<std::shared_ptr<State>*>(data); }

    std::shared_ptr<State> state_;
    gulong hook_ = 0;
};

}  // namespace quillmark::testing
