#pragma once

#include <string>
#include <vector>

namespace quillmark {

// One item of a context menu as a plain value, so which items a menu offers
// is decided and tested without a toolkit; the window turns the list into
// its toolkit menu.
struct MenuEntry {
    enum class Kind { Normal, Check, Separator, Submenu };

    static MenuEntry Separator() { return {0, "", Kind::Separator, false, "", true, {}, ""}; }
    static MenuEntry Item(int id, const std::string& label, const std::string& accelerator = "") {
        return {id, label, Kind::Normal, false, accelerator, true, {}, ""};
    }
    static MenuEntry Check(int id, const std::string& label, bool checked,
                           const std::string& accelerator = "") {
        return {id, label, Kind::Check, checked, accelerator, true, {}, ""};
    }
    static MenuEntry Submenu(const std::string& label, std::vector<MenuEntry> items) {
        return {0, label, Kind::Submenu, false, "", true, std::move(items), ""};
    }

    int id = 0;  // 0 for a separator and a submenu
    std::string label;
    Kind kind = Kind::Normal;
    bool checked = false;
    std::string accelerator;  // the key that runs it, as the menu shows it
    bool enabled = true;
    std::vector<MenuEntry> items;  // a submenu's
    // What the item does or, disabled, why it cannot: the item's help text,
    // tooltip and accessible description.
    std::string help;

    bool operator==(const MenuEntry& other) const {
        return id == other.id && label == other.label && kind == other.kind &&
               checked == other.checked && accelerator == other.accelerator &&
               enabled == other.enabled && items == other.items && help == other.help;
    }
    bool operator!=(const MenuEntry& other) const { return !(*this == other); }
};

}  // namespace quillmark
