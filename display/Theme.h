#pragma once

#include <functional>
#include <string>
#include <vector>

#include "display/DisplayButton.h"
#include "display/DisplayLayout.h"
#include "display/Repaint.h"
#include "util/TimeOfDayText.h"

class wxDC;

namespace quillmark {

class TimeZone;
class WallClock;

// What the display window needs of whatever draws its surface: it hands over
// status changes, pointer updates and paints, and asks whether a repaint is
// due. The program has one, ThemeStandard.
class Theme {
public:
    virtual ~Theme() = default;

    // What of the surface the change leaves to repaint.
    virtual Repaint UpdateStatus(const std::string& name, const std::string& statusText,
                                 bool canMarkCompleted) = 0;
    // The rectangles the next Render repaints (the toolkit's update region);
    // none for all of the surface.
    virtual void SetPaintAreas(std::vector<Repaint::Box> areas) = 0;
    // Paints the whole client area of `width` x `height` into `dc`.
    virtual void Render(wxDC& dc, int width, int height, bool layoutChanged) = 0;
    // A pointer update in client coordinates; true when a repaint is due.
    virtual bool HandleMouse(const PointerState& pointer, bool inside) = 0;
    // Hides the controls (the window was shown or hidden).
    virtual void ResetControls() = 0;
    virtual void SetFontFace(const std::string& face) = 0;
    // The display menu's layout options, from the next paint on.
    virtual void SetOptions(const DisplayLayout::Options& options) = 0;
    virtual void SetRightToLeft(bool rightToLeft) = 0;
    // Where the end time reads the time of day; not owned.
    virtual void SetEndTimeClock(const WallClock& wallClock, const TimeZone& zone,
                                 ClockForm form) = 0;
    // Called when the user asks for the window's menu from the surface.
    virtual void SetShowMenu(std::function<void()> showMenu) = 0;
    // The end time's line as the last paint showed it; empty when it shows
    // none.
    virtual std::string EndTimeLine() const = 0;
    // Whether a colour fade still has frames to show.
    virtual bool IsFading() const = 0;
    // The window's minimum size; 0 until the theme has laid out a session.
    virtual int GetMinWidth() const = 0;
    virtual int GetMinHeight() const = 0;
};

}  // namespace quillmark
