#pragma once

#include <string>
#include <vector>

#include "display/MenuEntry.h"

namespace quillmark::testing {

// A menu written as one line, so a test compares whole menus: labels joined
// by " | ", a separator as "-", a checked item with a leading "*", a disabled
// one with a leading "~", a submenu as "Label[its items]".
inline std::string MenuText(const std::vector<MenuEntry>& entries) {
    std::string text;
    for (const MenuEntry& entry : entries) {
        if (!text.empty()) {
            text += " | ";
        }
        switch (entry.kind) {
            case MenuEntry::Kind::Separator:
                text += "-";
                break;
            case MenuEntry::Kind::Submenu:
                text += std::string(entry.enabled ? "" : "~") + entry.label + "[" +
                        MenuText(entry.items) + "]";
                break;
            default:
                text += std::string(entry.enabled ? "" : "~") + (entry.checked ? "*" : "") +
                        entry.label;
        }
    }
    return text;
}

}  // namespace quillmark::testing
