/*
 * Builds the update notice in its constructor: a text box above a row with a visit button and a
 * close button. Everything needed from the update source is read there, and afterwards the only
 * custom behaviour is passing the stored page address to the stored opener.
 */
#include "maintenance/WndUpgrade.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "display/Artwork.h"
#include "util/Translation.h"

namespace quillmark {

// The address is copied into the dialog, so a later press does not go back to `source`. An empty
// `open` is replaced by the system browser, which means the handler can call open_ without a
// check.
WndUpgrade::WndUpgrade(wxWindow* parent, const UpdateSource& source, BrowserOpener open)
    : wxDialog(parent, wxID_ANY, _("Update Available Notification!"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxMINIMIZE_BOX | wxCLIP_CHILDREN | wxBORDER_SUNKEN),
      productPage_(source.ProductPageAddress()),
      open_(open ? std::move(open) : BrowserOpener([](const std::string& address) {
          wxLaunchDefaultBrowser(wxString::FromUTF8(address));
      })) {
    SetIcons(GetAppIcons());
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY,
                              _("A newer version of Quillmark is available! Please visit the web "
                              "site to see\n"
                              "what's changed, and to download the new installer.\n\n"
                              "If you would like to disable checking for updates, choose so in "
                              "the Settings menu.")),
             0, wxALL | wxEXPAND, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* visit = new wxButton(this, ID_UPGRADE_VISIT,
                               // TRANSLATORS: %s is the web site's address
                               // without "http://" (example.org/quillmark).
                               wxString::Format(_("&Visit %s"),
                                                wxString::FromUTF8(source.ProductPageLabel())));
    buttons->Add(visit, 1, wxALL, 2);
    // wxID_CANCEL gets the toolkit's standard handling, so this button and Escape close the dialog
    // without a handler here.
    buttons->Add(new wxButton(this, wxID_CANCEL, _("&Close")), 0, wxALL, 2);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(box, 0, wxALL | wxEXPAND, 4);
    main->Add(buttons, 0, wxALL | wxEXPAND, 8);
    SetSizerAndFit(main);
    visit->SetDefault();
    visit->SetFocus();
    Centre(wxBOTH);
    // Visiting leaves the dialog open. As the default button, it is also what Enter presses.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { open_(productPage_); }, ID_UPGRADE_VISIT);
}

}  // namespace quillmark
