// Hosts the display for tools/bench/display-cpu.sh: a real SessionManager on
// the steady clock and the toolkit ticker runs a 30-minute timer, shown in
// WndDisplay at (100, 100), 800 x 600 — or, with --hidden, not shown at all.
// Runs until killed. Start it in the repository folder, where data/ is.
#include <wx/app.h>
#include <wx/image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "display/Desktop.h"
#include "display/TimerTicker.h"
#include "display/WndDisplay.h"
#include "model/Activity.h"
#include "session/SessionManager.h"
#include "session/SessionObserver.h"
#include "session/SteadyClock.h"
#include "store/Settings.h"
#include "tests/RecordingSessionCommands.h"
#include "util/SystemTimeZone.h"
#include "util/SystemWallClock.h"

namespace quillmark {
namespace {

// Forwards the session's status to the display, as the application does.
class DisplayObserver : public SessionObserver {
public:
    void UpdateSessionStatus(const std::string& name, const std::string& statusText,
                             bool canMarkCompleted) override {
        // Null until OnInit has made the window; a status that comes earlier is dropped.
        if (display != nullptr) {
            display->UpdateStatus(name, statusText, canMarkCompleted);
        }
    }
    // The benchmark needs only the status on screen, so completion, stopping and saving do
    // nothing.
    void OnActivityCompleted(const std::shared_ptr<Activity>&) override {}
    void StopSession() override {}
    void SaveSessionData() override {}
    void SaveSessionProgress() override {}

    WndDisplay* display = nullptr;
};

class DisplayBenchHost : public wxApp {
public:
    // Builds the parts in the order they depend on each other: settings, session, commands, then
    // the window that is given all three. The session starts last, when everything that reacts to
    // it is connected.
    bool OnInit() override {
        wxInitAllImageHandlers();
        // Only the first argument is looked at, and it has to match exactly.
        const bool hidden = argc > 1 && std::string(argv[1].utf8_string()) == "--hidden";
        int screenWidth = 0;
        int screenHeight = 0;
        Desktop::GetScreenSize(screenWidth, screenHeight);
        // Without HOME the settings path falls back to the working directory.
        const char* home = std::getenv("HOME");
        settings_ = std::make_unique<Settings>(std::string(home ? home : ".") + "/Settings.xml",
                                               screenWidth, screenHeight,
                                               Desktop::GetDefaultFontFace(), wallClock_);
        session_ = std::make_unique<SessionManager>(clock_, wallClock_, ticker_, observer_);
        commands_ = std::make_unique<testing::RecordingSessionCommands>(*session_);

        auto* display = new WndDisplay(
            nullptr, "Display Window", wxPoint(100, 100), wxSize(800, 600), *session_, *commands_,
            *settings_, clock_,
            [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); });
        // Set before StartSession, so that the session's first status already reaches the window.
        observer_.display = display;
        display->SetEndTimeClock(wallClock_, timeZone_, ClockForm::TwentyFourHour);

        auto timer = std::make_shared<Activity>(ActivityType::Timer, "Deep work", "BENCH");
        // In seconds: 1800, the 30 minutes.
        timer->SetDuration(30 * 60);
        timer->SetForegroundColour({245, 245, 235, 255});
        timer->SetBackgroundColour({36, 84, 132, 255});
        commands_->StartSession("Benchmark", {timer});
        // A hidden run still has the window, and the observer still passes it each status; only
        // showing it is left out. The difference between the two runs is thus the cost of being on
        // screen.
        if (!hidden) {
            display->Show(true);
        }
        return true;
    }

private:
    // The order of these members matters. They are destroyed from the last to the first, so the
    // commands go before the session they refer to, and the session before the clocks, ticker and
    // observer it was given.
    SteadyClock clock_;
    SystemWallClock wallClock_;
    SystemTimeZone timeZone_;
    TimerTicker ticker_;
    DisplayObserver observer_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<SessionManager> session_;
    std::unique_ptr<testing::RecordingSessionCommands> commands_;
};

}  // namespace
}  // namespace quillmark

wxIMPLEMENT_APP(quillmark::DisplayBenchHost);
