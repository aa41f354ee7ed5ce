// The toolkit's floor for tools/bench/display-cpu.sh: a bare frame at
// (100, 100), 800 x 600, with one label set to a 30-minute countdown every
// 500 ms. Runs until killed.
#include <wx/wx.h>

#include <chrono>

namespace {

class BareCountdown : public wxApp {
public:
    bool OnInit() override {
        auto* frame =
            new wxFrame(nullptr, wxID_ANY, "Countdown", wxPoint(100, 100), wxSize(800, 600));
        label_ = new wxStaticText(frame, wxID_ANY, "00:30:00");
        frame->Show();
        start_ = std::chrono::steady_clock::now();
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        timer_.Start(500);
        return true;
    }

private:
    void Tick() {
        const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::steady_clock::now() - start_)
                                 .count();
        const long remaining = 30 * 60 - static_cast<long>(elapsed);
        label_->SetLabel(wxString::Format("%02ld:%02ld:%02ld", remaining / 3600,
                                          remaining / 60 % 60, remaining % 60));
    }

    wxStaticText* label_ = nullptr;
    wxTimer timer_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace

wxIMPLEMENT_APP(BareCountdown);
