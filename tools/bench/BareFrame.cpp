// The toolkit's floor for tools/bench/desktop.sh: a bare frame titled
// "Quillmark", shown at start and nothing else. Runs until killed.
#include <wx/wx.h>

namespace {

class BareFrame : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Quillmark");
        frame->Show();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(BareFrame);
