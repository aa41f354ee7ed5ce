#pragma once

#include <string>

#include "display/ButtonPictures.h"
#include "display/DisplayFonts.h"
#include "display/DisplayScene.h"
#include "display/Theme.h"

namespace quillmark {

class Clock;
class SessionCommands;
class SessionManager;

// The program's theme: a full-window background in the activity's colour,
// the name in large type, the status line and the picture buttons, with
// colour fades. The scene decides what is shown; this class paints it.
class ThemeStandard : public Theme {
public:
    // The session, commands and clock are not owned and must outlive the
    // theme.
    ThemeStandard(const SessionManager& session, SessionCommands& commands, Clock& clock);

    Repaint UpdateStatus(const std::string& name, const std::string& statusText,
                         bool canMarkCompleted) override;
    void SetPaintAreas(std::vector<Repaint::Box> areas) override { paintAreas_ = std::move(areas); }
    void Render(wxDC& dc, int width, int height, bool layoutChanged) override;
    bool HandleMouse(const PointerState& pointer, bool inside) override;
    void ResetControls() override;
    void SetFontFace(const std::string& face) override;
    void SetOptions(const DisplayLayout::Options& options) override;
    void SetRightToLeft(bool rightToLeft) override;
    void SetEndTimeClock(const WallClock& wallClock, const TimeZone& zone, ClockForm form) override;
    void SetShowMenu(std::function<void()> showMenu) override;
    bool IsFading() const override;
    std::string EndTimeLine() const override;
    int GetMinWidth() const override;
    int GetMinHeight() const override;

    const DisplayScene& GetScene() const { return scene_; }

private:
    void Paint(wxDC& dc, const RenderItem& item);
    wxRect Bounds(const RenderItem& item);
    const wxBitmap& Picture(const RenderItem& item);

    DisplayScene scene_;
    DisplayFonts fonts_;
    ButtonPictures pictures_;
    double pictureScale_ = 1;
    std::vector<Repaint::Box> paintAreas_;
};

}  // namespace quillmark
