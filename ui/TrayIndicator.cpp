/*
 * Puts an icon with a menu into the desktop's panel through the functions of a library loaded at
 * run time, so IsAvailable() must have returned true before an object is made. The icon becomes
 * active with the first SetMenu(), and later calls only swap the menu. A chosen item travels
 * through OnMenu() to the owner's function, while the library's signal keeps registered_ current.
 */
#include "ui/TrayIndicator.h"

#include <gio/gio.h>
#include <wx/menu.h>

#include "display/ToolkitMenu.h"
#include "ui/IndicatorLibrary.h"
#include "util/TextUtility.h"

namespace quillmark {

namespace {

constexpr int kBusTimeoutMilliseconds = 1000;

}  // namespace

bool TrayIndicator::IsWatcherPresent() {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) {
        return false;
    }
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", g_variant_new("(s)", "org.kde.StatusNotifierWatcher"),
        G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMilliseconds, nullptr, nullptr);
    // Stays FALSE when the call fails or gets no answer within a second.
    gboolean owned = FALSE;
    if (reply != nullptr) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    g_object_unref(bus);
    return owned;
}

bool TrayIndicator::IsAvailable() { return IndicatorLibrary::Get() != nullptr; }

TrayIndicator::TrayIndicator(const std::string& iconName, const std::string& iconThemePath,
                             const std::string& title, std::function<void(int id)> runCommand)
    : library_(*IndicatorLibrary::Get()), runCommand_(std::move(runCommand)) {
    indicator_ = library_.newIndicator("quillmark", iconName.c_str(),
                                       APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
    g_signal_connect(indicator_, "connection-changed", G_CALLBACK(&OnConnectionChanged), this);
    if (!iconThemePath.empty()) {
        library_.setIconThemePath(indicator_, iconThemePath.c_str());
    }
    SetTitle(title);
}

TrayIndicator::~TrayIndicator() {
    // Others may still hold the indicator after the unref, and a later signal would then reach a
    // deleted object.
    g_signal_handlers_disconnect_by_data(indicator_, this);
    g_object_unref(indicator_);
}

void TrayIndicator::SetMenu(const std::vector<MenuEntry>& entries) {
    auto menu = std::make_unique<wxMenu>();
    AppendMenuEntries(*menu, entries);
    BindMenuCommands(*menu, [this](wxCommandEvent& event) { OnMenu(event); });
    // The library gets the new menu while the old one still lives in menu_; the move below then
    // deletes the old one.
    library_.setMenu(indicator_, GTK_MENU(menu->m_menu));
    const bool first = !menu_;
    menu_ = std::move(menu);
    // The library registers the item only once it has a menu.
    if (first) {
        library_.setStatus(indicator_, APP_INDICATOR_STATUS_ACTIVE);
    }
}

void TrayIndicator::SetTitle(const std::string& title) {
    // The title is a property on the bus, which carries only valid UTF-8.
    library_.setTitle(indicator_, ToValidUtf8(title).c_str());
}

void TrayIndicator::OnConnectionChanged(_AppIndicator*, int connected, void* self) {
    static_cast<TrayIndicator*>(self)->registered_ = connected != 0;
}

void TrayIndicator::OnMenu(wxCommandEvent& event) { runCommand_(event.GetId()); }

}  // namespace quillmark
