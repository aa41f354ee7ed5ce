#pragma once

#include <wx/font.h>

#include <map>
#include <string>
#include <utility>

#include "display/TextMeasurer.h"

class wxDC;

namespace quillmark {

// The display's fonts (family modern as the fallback, normal style and
// weight, the face deciding the typeface) and text extents, both kept across
// paints: a countdown's layout asks for the same few sizes and texts every
// second, and asking the toolkit each time is what would cost.
class DisplayFonts : public TextMeasurer {
public:
    const wxFont& Font(int pointSize, const std::string& face);

    // Measures through `dc` from now on (the context of the paint in progress).
    void SetDC(wxDC* dc) { dc_ = dc; }
    TextSize Measure(int fontSize, const std::string& fontFace, const std::string& text) override;

private:
    static constexpr std::size_t kMaxExtents = 4096;

    wxDC* dc_ = nullptr;
    std::map<std::pair<int, std::string>, wxFont> fonts_;
    std::map<std::pair<std::pair<int, std::string>, std::string>, TextSize> extents_;
};

}  // namespace quillmark
