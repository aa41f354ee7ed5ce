#pragma once

#include <gtk/gtk.h>
#include <wx/app.h>

#include <functional>
#include <memory>

namespace quillmark::testing {

// Runs `attempt` from inside whatever loop the code under test runs next
// (a modal dialog's, a progress window's), turn after turn, until it
// returns true: that is where a test sees the registry while the window is
// open, and then answers the window. Arm it before the action that opens
// the window. Gives up after `tries` turns; Done tells whether it succeeded.
class ModalProbe {
public:
    explicit ModalProbe(std::function<bool()> attempt, int tries = 20000)
        : state_(std::make_shared<State>()) {
        state_->attempt = std::move(attempt);
        state_->tries = tries;
        Poll(state_);
    }

    bool Done() const { return state_->done; }

private:
    struct State {
        std::function<bool()> attempt;
        int tries = 0;
        bool done = false;
    };

    static void Poll(std::shared_ptr<State> state) {
        wxTheApp->CallAfter([state] {
            if (state->attempt()) {
                state->done = true;
            } else if (--state->tries > 0) {
                Poll(state);
            }
        });
    }

    std::shared_ptr<State> state_;
};

// The shown GTK file chooser dialog (the toolkit's native file dialog, which
// is no wxWidgets top-level window), or null.
inline GtkWidget* ShownFileChooser() {
    GtkWidget* shown = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr && shown == nullptr; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (GTK_IS_FILE_CHOOSER_DIALOG(window) && gtk_widget_get_visible(window)) {
            shown = window;
        }
    }
    g_list_free(windows);
    return shown;
}

}  // namespace quillmark::testing
