/*
 * Asks wxWidgets, GDK and GTK about the screen, the default font, the window system and the sound
 * theme. Nothing is kept between calls, so a caller who needs the present state asks again. The
 * facts are bare flags that DesktopAbilities turns into decisions. Without a display or a settings
 * object the answer is the default facts or an empty name.
 */
#include "display/Desktop.h"

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif
#include <wx/display.h>
#include <wx/font.h>

#include <gtk/gtk.h>

namespace quillmark {

void Desktop::GetScreenSize(int& width, int& height) {
    // The geometry is the whole display, panels and docks included, not just the area left free
    // for windows.
    const wxRect screen = wxDisplay(0u).GetGeometry();
    width = screen.GetWidth();
    height = screen.GetHeight();
}

std::string Desktop::GetDefaultFontFace() {
    const wxFont font(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      wxEmptyString);
    return font.GetFaceName().utf8_string();
}

namespace {

// Whether a client redirects the root window's children, as every X11
// window manager does (EWMH or not), read without changing a thing.
bool WindowManagerRuns(GdkDisplay* display) {
    Display* x = GDK_DISPLAY_XDISPLAY(display);
    XWindowAttributes attributes;
    // An untrapped X error would end the program through GDK's handler. XGetWindowAttributes waits
    // for its reply, so an error arrives before the trap is popped and shows as a zero return.
    gdk_x11_display_error_trap_push(display);
    const bool read = XGetWindowAttributes(x, DefaultRootWindow(x), &attributes) != 0;
    gdk_x11_display_error_trap_pop_ignored(display);
    // The mask joins the events all clients selected on the root window, not just ours. It is
    // filled in only when the read succeeded, hence the order of the test.
    return read && (attributes.all_event_masks & SubstructureRedirectMask) != 0;
}

}  // namespace

DesktopAbilities::Facts Desktop::GetFacts() {
    DesktopAbilities::Facts facts;
    GdkDisplay* display = gdk_display_get_default();
    // All flags stay false here, which KeepAboveSupport reads as no window manager.
    if (display == nullptr) {
        return facts;
    }
#ifdef GDK_WINDOWING_WAYLAND
    if (GDK_IS_WAYLAND_DISPLAY(display)) {
        facts.wayland = true;
        return facts;
    }
#endif
    if (GDK_IS_X11_DISPLAY(display)) {
        facts.windowManager = WindowManagerRuns(display);
        // The toolkit checks that the window manager which set the list
        // still runs.
        facts.keepAboveListed = gdk_x11_screen_supports_net_wm_hint(
                                    gdk_display_get_default_screen(display),
                                    gdk_atom_intern_static_string("_NET_WM_STATE_ABOVE")) != FALSE;
    }
    return facts;
}

std::string Desktop::GetSoundThemeName() {
    GtkSettings* settings = gtk_settings_get_default();
    if (settings == nullptr) {
        return std::string();
    }
    // g_object_get hands over a newly allocated string, so it is copied and then freed here;
    // g_free accepts null.
    gchar* name = nullptr;
    g_object_get(settings, "gtk-sound-theme-name", &name, nullptr);
    std::string theme = name != nullptr ? name : "";
    g_free(name);
    return theme;
}

}  // namespace quillmark
