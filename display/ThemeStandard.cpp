#include "display/ThemeStandard.h"

#include <wx/dc.h>

#include <algorithm>
#include <utility>

#include "display/Desktop.h"
#include "toolkit/ToolkitText.h"

namespace quillmark {

namespace {

// The colour as painted: red, green and blue scaled by alpha, opaque.
wxColour PaintColour(ActivityColour colour) {
    // The result equals the colour blended over black, with fractions cut off: a channel of 200 at
    // alpha 128 gives 100.39 and is painted as 100.
    const float f = colour.alpha / 255.0f;
    auto scale = [f](std::uint8_t channel) {
        return static_cast<unsigned char>(std::clamp(static_cast<int>(channel * f), 0, 255));
    };
    return wxColour(scale(colour.red), scale(colour.green), scale(colour.blue));
}

}  // namespace

ThemeStandard::ThemeStandard(const SessionManager& session, SessionCommands& commands, Clock& clock)
    : scene_(session, commands, clock, Desktop::GetDefaultFontFace()) {}

Repaint ThemeStandard::UpdateStatus(const std::string& name, const std::string& statusText,
                                    bool canMarkCompleted) {
    return scene_.UpdateStatus(name, statusText, canMarkCompleted);
}

void ThemeStandard::Render(wxDC& dc, int width, int height, bool /*layoutChanged*/) {
    fonts_.SetDC(&dc);
    // The pictures are drawn with the pixels of the window's scale (two
    // device pixels a unit at GDK_SCALE=2), never stretched from scale 1.
    pictureScale_ = dc.GetContentScaleFactor();
    const auto& items = scene_.Layout(fonts_, width, height);
    // Only what reaches into the part being repainted is drawn: clipped
    // drawing still costs the X server its glyphs and pictures. The part may
    // be a few rectangles apart (the countdown and the progress), whose box
    // holds lines that did not change.
    wxRect clip;
    dc.GetClippingBox(clip);
    auto repainted = [this, &clip](const wxRect& bounds) {
        if (!clip.IsEmpty() && !clip.Intersects(bounds)) {
            return false;
        }
        if (paintAreas_.empty()) {
            return true;
        }
        return std::any_of(paintAreas_.begin(), paintAreas_.end(), [&](const Repaint::Box& box) {
            return wxRect(box.x, box.y, box.width, box.height).Intersects(bounds);
        });
    };
    for (const RenderItem& item : items) {
        if (repainted(Bounds(item))) {
            Paint(dc, item);
        }
    }
    paintAreas_.clear();
    fonts_.SetDC(nullptr);
}

wxRect ThemeStandard::Bounds(const RenderItem& item) {
    switch (item.kind) {
        case RenderItem::Kind::Rectangle:
            return wxRect(item.x, item.y, item.width, item.height);
        case RenderItem::Kind::Picture:
            return Picture(item).IsOk() ? wxRect(item.x, item.y, item.width, item.height)
                                        : wxRect();
        case RenderItem::Kind::Text: {
            const TextSize size = fonts_.Measure(item.fontSize, item.fontFace, item.text);
            return wxRect(item.x, item.y, size.width, size.height);
        }
    }
    return wxRect();
}

void ThemeStandard::Paint(wxDC& dc, const RenderItem& item) {
    if (item.kind == RenderItem::Kind::Picture) {
        const wxBitmap& bitmap = Picture(item);
        if (bitmap.IsOk()) {
            dc.DrawBitmap(bitmap, item.x, item.y, true);
        }
        return;
    }
    if (item.colour.alpha == 0) {
        return;
    }
    const wxColour colour = PaintColour(item.colour);
    if (item.kind == RenderItem::Kind::Rectangle) {
        // No outline: an antialiased one would only half cover the far edges.
        dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(item.x, item.y, item.width, item.height);
        return;
    }
    dc.SetFont(fonts_.Font(item.fontSize, item.fontFace));
    dc.SetTextForeground(colour);
    dc.DrawText(ToToolkitText(item.text), item.x, item.y);
}

const wxBitmap& ThemeStandard::Picture(const RenderItem& item) {
    return pictures_.Get(item.picture, item.width, item.colour, pictureScale_);
}

bool ThemeStandard::HandleMouse(const PointerState& pointer, bool inside) {
    return scene_.HandleMouse(pointer, inside);
}

void ThemeStandard::ResetControls() { scene_.ResetControls(); }

void ThemeStandard::SetFontFace(const std::string& face) { scene_.SetFontFace(face); }

void ThemeStandard::SetOptions(const DisplayLayout::Options& options) {
    scene_.SetOptions(options);
}

void ThemeStandard::SetRightToLeft(bool rightToLeft) { scene_.SetRightToLeft(rightToLeft); }

void ThemeStandard::SetEndTimeClock(const WallClock& wallClock, const TimeZone& zone,
                                    ClockForm form) {
    scene_.SetEndTimeClock(wallClock, zone, form);
}

void ThemeStandard::SetShowMenu(std::function<void()> showMenu) {
    scene_.SetShowMenu(std::move(showMenu));
}

bool ThemeStandard::IsFading() const { return scene_.IsFading(); }

std::string ThemeStandard::EndTimeLine() const {
    const DisplayLabel& line = scene_.GetLayout().endTimeLabel;
    return line.visible ? line.text : std::string();
}

int ThemeStandard::GetMinWidth() const { return scene_.GetMinWidth(); }

int ThemeStandard::GetMinHeight() const { return scene_.GetMinHeight(); }

}  // namespace quillmark
