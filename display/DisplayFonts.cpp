/*
 * Looks up fonts and text extents in two maps and fills in what is missing, so measuring a new
 * text also creates its font on first use.
 */
#include "display/DisplayFonts.h"

#include <wx/dc.h>

#include "toolkit/ToolkitText.h"

namespace quillmark {

const wxFont& DisplayFonts::Font(int pointSize, const std::string& face) {
    auto key = std::make_pair(pointSize, face);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        const wxFont font(pointSize, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                          false, wxString::FromUTF8(face));
        found = fonts_.emplace(std::move(key), font).first;
    }
    // The reference stays good across later calls: a map doesn't move its entries, and fonts are
    // never erased.
    return found->second;
}

TextSize DisplayFonts::Measure(int fontSize, const std::string& fontFace, const std::string& text) {
    auto key = std::make_pair(std::make_pair(fontSize, fontFace), text);
    const auto found = extents_.find(key);
    if (found != extents_.end()) {
        return found->second;
    }
    TextSize size;
    if (dc_ != nullptr) {
        wxCoord width = 0;
        wxCoord height = 0;
        dc_->GetTextExtent(ToToolkitText(text), &width, &height, nullptr, nullptr,
                           &Font(fontSize, fontFace));
        size = {width, height};
    }
    // At 4096 entries the whole map is emptied before the new one goes in; callers hold sizes by
    // value, so none dangles.
    if (extents_.size() >= kMaxExtents) {
        extents_.clear();
    }
    extents_.emplace(std::move(key), size);
    return size;
}

}  // namespace quillmark
