#include "toolkit/RefusedMenus.h"

#include <gdk/gdkwayland.h>
#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/window.h>

namespace quillmark {

namespace {

bool OnWayland() { return GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default()); }

// The key is pressed again a little later, when the releases of the keys
// pressed with it have come and their serial is the latest one; a few times
// at most, for a menu refused for another reason.
constexpr guint kPressAgainAfterMs = 30;
constexpr int kMostPressesAgain = 5;

gboolean MarkDrawn(GtkWidget*, cairo_t*, gpointer drawn) {
    *static_cast<bool*>(drawn) = true;
    return FALSE;
}

// One menu of the bar: its item in the bar and whether its window has been
// drawn since it last showed.
struct Watch {
    GtkWidget* owner = nullptr;
    bool drawn = false;
    int pressedAgain = 0;
    guint pressAgain = 0;  // the timeout that presses the key again
};

// Presses the item's key again, as the person did: the frame's window takes
// it as it took the first press, and the toolkit opens the menu with that
// press as the one that opened it.
gboolean PressAgain(gpointer data) {
    static_cast<Watch*>(data)->pressAgain = 0;
    GtkWidget* owner = static_cast<Watch*>(data)->owner;
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(owner));
    GdkWindow* window = gtk_widget_get_window(gtk_widget_get_toplevel(owner));
    if (label == nullptr || !GTK_IS_LABEL(label) || window == nullptr) {
        return G_SOURCE_REMOVE;
    }
    const guint keyval = gtk_label_get_mnemonic_keyval(GTK_LABEL(label));
    GdkDisplay* display = gdk_window_get_display(window);
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    if (keyval == GDK_KEY_VoidSymbol ||
        !gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys,
                                           &count)) {
        return G_SOURCE_REMOVE;
    }
    GdkEvent* press = gdk_event_new(GDK_KEY_PRESS);
    press->key.window = GDK_WINDOW(g_object_ref(window));
    press->key.send_event = TRUE;
    press->key.time = GDK_CURRENT_TIME;
    press->key.state = GDK_MOD1_MASK;
    press->key.keyval = keyval;
    press->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    press->key.group = static_cast<guint8>(keys[0].group);
    g_free(keys);
    gdk_event_set_device(press, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
    gtk_main_do_event(press);
    gdk_event_free(press);
    return G_SOURCE_REMOVE;
}

void Shown(GtkWidget*, gpointer data) { static_cast<Watch*>(data)->drawn = false; }

gboolean Drawn(GtkWidget*, cairo_t*, gpointer data) {
    static_cast<Watch*>(data)->drawn = true;
    return FALSE;
}

void Hidden(GtkWidget*, gpointer data) {
    auto* watch = static_cast<Watch*>(data);
    if (watch->drawn || watch->pressedAgain == kMostPressesAgain) {
        watch->pressedAgain = 0;
        return;
    }
    ++watch->pressedAgain;
    if (watch->pressAgain == 0) {
        watch->pressAgain = g_timeout_add(kPressAgainAfterMs, &PressAgain, watch);
    }
}

void Forget(gpointer data, GClosure*) {
    auto* watch = static_cast<Watch*>(data);
    if (watch->pressAgain != 0) {
        g_source_remove(watch->pressAgain);
    }
    delete watch;
}

// How often the key that opened a refused popup menu has been pressed again.
int popupPressedAgain = 0;

gboolean PressKeyAgain(gpointer event) {
    gtk_main_do_event(static_cast<GdkEvent*>(event));
    return G_SOURCE_REMOVE;
}

}  // namespace

void ReopenRefusedMenus(wxMenuBar& menus) {
    if (!OnWayland()) {
        return;
    }
    for (std::size_t i = 0; i < menus.GetMenuCount(); ++i) {
        const wxMenu* menu = menus.GetMenu(i);
        if (menu->m_owner == nullptr) {
            continue;
        }
        GtkWidget* window = gtk_widget_get_toplevel(menu->m_menu);
        auto* watch = new Watch;
        watch->owner = menu->m_owner;
        g_signal_connect(window, "show", G_CALLBACK(&Shown), watch);
        g_signal_connect(window, "draw", G_CALLBACK(&Drawn), watch);
        g_signal_connect_data(window, "hide", G_CALLBACK(&Hidden), watch, &Forget,
                              GConnectFlags(0));
    }
}

void PopupMenuShown(wxWindow& window, wxMenu& menu, const wxPoint& position) {
    if (!OnWayland()) {
        window.PopupMenu(&menu, position);
        return;
    }
    // The key that opened it, kept for its second press.
    GdkEvent* trigger = gtk_get_current_event();
    bool drawn = false;
    GtkWidget* menuWindow = gtk_widget_get_toplevel(menu.m_menu);
    const gulong handler = g_signal_connect(menuWindow, "draw", G_CALLBACK(&MarkDrawn), &drawn);
    window.PopupMenu(&menu, position);
    g_signal_handler_disconnect(menuWindow, handler);
    if (!drawn && popupPressedAgain < kMostPressesAgain && trigger != nullptr &&
        trigger->type == GDK_KEY_PRESS) {
        ++popupPressedAgain;
        g_timeout_add_full(G_PRIORITY_DEFAULT, kPressAgainAfterMs, &PressKeyAgain, trigger,
                           reinterpret_cast<GDestroyNotify>(&gdk_event_free));
        return;
    }
    popupPressedAgain = 0;
    if (trigger != nullptr) {
        gdk_event_free(trigger);
    }
}

}  // namespace quillmark
