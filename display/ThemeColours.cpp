/*
 * Reads the desktop theme's system colours through wxWidgets, passes them as plain Rgb values to
 * the rules that derive stripes, hint text and chart inks, and converts back to wxColour where a
 * control needs one. Nothing is cached here, so a theme change shows only when a caller asks
 * again. High contrast is judged by the theme's name alone.
 */
#include "display/ThemeColours.h"

#include <gtk/gtk.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <cstdlib>
#include <cstring>

#include "display/Contrast.h"

namespace quillmark {

// Alpha is dropped, so a colour that goes through Rgb and back comes out opaque.
Rgb ToRgb(const wxColour& colour) { return {colour.Red(), colour.Green(), colour.Blue()}; }

wxColour ToColour(Rgb colour) { return wxColour(colour.red, colour.green, colour.blue); }

RowStripes ThemeRowStripes() {
    return RowStripes::For(ToRgb(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX)),
                           ToRgb(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT)));
}

void StripeRows(wxListCtrl& list, bool greyed) {
    const RowStripes stripes = ThemeRowStripes();
    const wxColour text =
        greyed ? wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT) : ToColour(stripes.text);
    // Only the rows present now are coloured; rows added later need another call.
    for (long row = 0; row < list.GetItemCount(); ++row) {
        list.SetItemBackgroundColour(row, ToColour(stripes.Row(row)));
        list.SetItemTextColour(row, text);
    }
}

wxColour ThemeHintText(const wxWindow& window) {
    return ToColour(contrast::QuietText(ToRgb(window.GetBackgroundColour()),
                                        ToRgb(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT))));
}

ChartInks ThemeChartInks() {
    return ChartInks::For(ToRgb(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)),
                          ToRgb(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)),
                          IsHighContrastTheme());
}

namespace {

// "HighContrast", "HighContrastInverse", "HighContrast:dark".
bool IsHighContrastName(const char* name) {
    constexpr char kPrefix[] = "HighContrast";
    // `sizeof` counts the terminating NUL, so 12 characters are compared: "HighContrastInverse"
    // matches, "Adwaita" does not.
    return name != nullptr && std::strncmp(name, kPrefix, sizeof kPrefix - 1) == 0;
}

}  // namespace

bool IsHighContrastTheme() {
    // GTK_THEME overrides the desktop's setting, as it does for GTK itself.
    if (const char* forced = std::getenv("GTK_THEME"); forced != nullptr && *forced != '\0') {
        return IsHighContrastName(forced);
    }
    // Stays null without a settings object, which counts as not high contrast; g_free accepts
    // null.
    gchar* name = nullptr;
    if (GtkSettings* settings = gtk_settings_get_default(); settings != nullptr) {
        // g_object_get hands over a newly allocated copy of the string, hence the g_free below.
        g_object_get(settings, "gtk-theme-name", &name, nullptr);
    }
    const bool high = IsHighContrastName(name);
    g_free(name);
    return high;
}

}  // namespace quillmark
