/*
 * Fits a stored window placement to the monitors connected now, and later works out the placement
 * to save. Apply remembers both the stored placement and the one it gave the window; ToStore
 * passes these two with the present one to PlacementToStore, so it depends on Apply having run
 * first.
 */
#include "display/FittedPlacement.h"

#include <vector>
#include <wx/display.h>
#include <wx/toplevel.h>

#include "display/Desktop.h"
#include "display/PlacementToStore.h"
#include "display/ScreenFit.h"

namespace quillmark {

namespace {

// The work area of each connected monitor, and which of them is the primary.
std::vector<ScreenFit::Rect> WorkAreas(std::size_t& primary) {
    std::vector<ScreenFit::Rect> areas;
    primary = 0;
    for (unsigned int index = 0; index < wxDisplay::GetCount(); ++index) {
        const wxDisplay display(index);
        const wxRect area = display.GetClientArea();
        if (display.IsPrimary()) {
            // The size before the push is the index this area is about to take; with no primary
            // reported, the index stays 0.
            primary = areas.size();
        }
        areas.push_back({area.x, area.y, area.width, area.height});
    }
    return areas;
}

PlacementToStore::Rect RectOf(const WindowPlacement& placement) {
    return {placement.position.x, placement.position.y, placement.clientSize.x,
            placement.clientSize.y};
}

}  // namespace

void FittedPlacement::Apply(const WindowPlacement& stored, wxTopLevelWindow& window) {
    stored_ = stored;
    tellsPositions_ = DesktopAbilities::TellsWindowPositions(Desktop::GetFacts());
    // The window's outer size is its client size and what stands about it:
    // the window manager's frame as the toolkit estimates it, a menu bar.
    const wxSize around = window.GetSize() - window.GetClientSize();
    const bool sized = stored.clientSize.x > 0 && stored.clientSize.y > 0;
    const wxSize client = sized ? stored.clientSize : window.GetClientSize();
    const bool placed = stored.position != wxDefaultPosition;
    const wxPoint corner = placed ? stored.position : window.GetPosition();

    std::size_t primary = 0;
    const std::vector<ScreenFit::Rect> areas = WorkAreas(primary);
    const ScreenFit::Rect fitted = ScreenFit::Fitted(
        {corner.x, corner.y, client.x + around.x, client.y + around.y}, areas, primary);

    given_ = stored;
    // Without a stored position the window's own corner served only for the fitting, and given_
    // keeps wxDefaultPosition.
    if (placed) {
        given_.position = {fitted.x, fitted.y};
    }
    // Fitting works on outer sizes, so the surround comes off again: with 16 by 40 around it, a
    // fitted 816 by 600 leaves a client of 800 by 560. An unchanged or non-positive result leaves
    // the stored size in given_.
    const wxSize fittedClient(fitted.width - around.x, fitted.height - around.y);
    if (fittedClient != client && fittedClient.x > 0 && fittedClient.y > 0) {
        given_.clientSize = fittedClient;
    }
    given_.ApplyTo(window);
    applied_ = true;
}

WindowPlacement FittedPlacement::ToStore(const WindowPlacement& now) const {
    if (!applied_) {
        return now;
    }
    const PlacementToStore::Rect kept =
        PlacementToStore::Of(RectOf(stored_), RectOf(given_), RectOf(now), tellsPositions_);
    return {{kept.x, kept.y}, {kept.width, kept.height}};
}

}  // namespace quillmark
