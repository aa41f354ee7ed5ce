#include "display/Desktop.h"

#include <wx/display.h>
#include <wx/font.h>

#include <gtk/gtk.h>

namespace quillmark {

void Desktop::GetScreenSize(int& width, int& height) {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    width = screen.GetWidth();
    height = screen.GetHeight();
}

std::string Desktop::GetDefaultFontFace() {
    const wxFont font(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      wxEmptyString);
    return font.GetFaceName().utf8_string();
}

std::string Desktop::GetSoundThemeName() {
    GtkSettings* settings = gtk_settings_get_default();
    if (settings == nullptr) {
        return std::string();
    }
    gchar* name = nullptr;
    g_object_get(settings, "gtk-sound-theme-name", &name, nullptr);
    std::string theme = name != nullptr ? name : "";
    g_free(name);
    return theme;
}

}  // namespace quillmark
