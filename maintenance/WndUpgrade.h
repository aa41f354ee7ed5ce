#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>

#include "maintenance/UpdateSource.h"

namespace quillmark {

// Tells the user a newer release exists, with a button that opens the
// product page in the browser.
class WndUpgrade : public wxDialog {
public:
    enum Id {
        ID_UPGRADE_VISIT = 15499,
    };

    // Opens an address in the browser; replaced in tests.
    using BrowserOpener = std::function<void(const std::string& address)>;

    WndUpgrade(wxWindow* parent, const UpdateSource& source, BrowserOpener open = nullptr);

private:
    std::string productPage_;
    BrowserOpener open_;
};

}  // namespace quillmark
