#pragma once

#include <gtk/gtk.h>
#include <wx/settings.h>

#include <string>

#include "tests/GuiTesting.h"

namespace quillmark::testing {

// Switches the running toolkit to another theme by name, as a desktop's
// settings daemon does, and back to the one before when it goes. The
// toolkit then tells every window that the system colours changed.
class ScopedTheme {
public:
    explicit ScopedTheme(const char* name) : settings_(gtk_settings_get_default()) {
        gchar* before = nullptr;
        g_object_get(settings_, "gtk-theme-name", &before, nullptr);
        before_ = before != nullptr ? before : "";
        g_free(before);
        Switch(name);
    }
    ~ScopedTheme() { Switch(before_.c_str()); }
    ScopedTheme(const ScopedTheme&) = delete;
    ScopedTheme& operator=(const ScopedTheme&) = delete;

    // False when the list colour the toolkit reports never changed.
    bool Changed() const { return changed_; }

private:
    void Switch(const char* name) {
        const wxColour old = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
        g_object_set(settings_, "gtk-theme-name", name, nullptr);
        changed_ = RunEventsUntil(
            [&] { return wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX) != old; }, 10000);
        SyncWithServer();
    }

    GtkSettings* settings_;
    std::string before_;
    bool changed_ = false;
};

}  // namespace quillmark::testing
