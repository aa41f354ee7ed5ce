#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/MenuEntry.h"

class wxCommandEvent;
class wxMenu;
struct _AppIndicator;

namespace quillmark {

class IndicatorLibrary;

// The program's icon as a StatusNotifierItem (through libayatana-appindicator),
// for desktops whose panels show only those. The panel asks for the menu over
// D-Bus, so it cannot be built at click time: the owner sets it again
// whenever what it shows changes. The icon goes by theme name only.
class TrayIndicator {
public:
    // Whether a StatusNotifierWatcher owns its name on the session bus now.
    static bool IsWatcherPresent();
    // Whether the indicator library can be loaded; it is loaded then. Only
    // when it is may an indicator be made.
    static bool IsAvailable();

    // `iconThemePath` is a folder holding the icon as a theme (empty: the
    // installed themes only). `runCommand` gets the id of each item chosen.
    TrayIndicator(const std::string& iconName, const std::string& iconThemePath,
                  const std::string& title, std::function<void(int id)> runCommand);
    ~TrayIndicator();
    TrayIndicator(const TrayIndicator&) = delete;
    TrayIndicator& operator=(const TrayIndicator&) = delete;

    // Replaces the menu with a new one holding `entries`. Not from inside a
    // handler of the current menu's items: that menu is deleted here.
    void SetMenu(const std::vector<MenuEntry>& entries);
    void SetTitle(const std::string& title);
    // Whether a watcher has taken the item, i.e. a panel can show it.
    bool IsRegistered() const { return registered_; }

private:
    static void OnConnectionChanged(_AppIndicator* indicator, int connected, void* self);
    void OnMenu(wxCommandEvent& event);

    const IndicatorLibrary& library_;
    _AppIndicator* indicator_ = nullptr;
    std::unique_ptr<wxMenu> menu_;
    std::function<void(int id)> runCommand_;
    bool registered_ = false;
};

}  // namespace quillmark
