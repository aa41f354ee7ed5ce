#include "display/DesktopAbilities.h"

#include "util/Translation.h"

namespace quillmark {

bool DesktopAbilities::TellsWindowPositions(const Facts& facts) { return !facts.wayland; }

DesktopAbilities::KeepAbove DesktopAbilities::KeepAboveSupport(const Facts& facts) {
    if (facts.wayland) {
        return KeepAbove::NotOnWayland;  // the protocol has no such request
    }
    // A hint the window manager lists is one it honours, whatever else we
    // could tell of it.
    if (facts.keepAboveListed) {
        return KeepAbove::Available;
    }
    // Without a window manager nothing keeps a window above those raised
    // after it.
    return facts.windowManager ? KeepAbove::NotByWindowManager : KeepAbove::NoWindowManager;
}

std::string DesktopAbilities::KeepAboveReason(KeepAbove support) {
    switch (support) {
        case KeepAbove::NotOnWayland:
            return Tr(
                "Not available on Wayland: there the desktop decides which windows stay "
                "on top.");
        case KeepAbove::NoWindowManager:
            return Tr("Not available: no window manager runs to keep the window on top.");
        case KeepAbove::NotByWindowManager:
            return Tr("Not available: the window manager cannot keep windows on top.");
        case KeepAbove::Available:
            break;
    }
    return {};
}

}  // namespace quillmark
