// Settings over an arbitrary Settings.xml: loading never fails, saving what
// was loaded succeeds, and loading that file again gives the same values.
#include <cstdlib>

#include "store/Settings.h"
#include "tests/FakeWallClock.h"
#include "tests/fuzz/FuzzScratch.h"

using namespace quillmark;

namespace {

// Every value a getter gives, as one text.
std::string Values(const Settings& s) {
    std::string v;
    for (int n : {s.GetMainWindowPosX(), s.GetMainWindowPosY(), s.GetMainWindowSizeX(),
                  s.GetMainWindowSizeY(), s.GetSessionWindowPosX(), s.GetSessionWindowPosY(),
                  s.GetSessionWindowSizeX(), s.GetSessionWindowSizeY(), s.GetDisplayWindowPosX(),
                  s.GetDisplayWindowPosY(), s.GetDisplayWindowSizeX(), s.GetDisplayWindowSizeY()}) {
        v += std::to_string(n) + ",";
    }
    for (bool b : {s.GetMainWindowMaximized(), s.GetSessionWindowMaximized(), s.GetCheckUpdates(),
                   s.GetPauseBetweenActivities(), s.GetSoundEffectsEnabled(),
                   s.GetDisplayFullscreen(), s.GetDisplayHideBorder(), s.GetDisplayAlwaysOnTop()}) {
        v += b ? "1" : "0";
    }
    return v + "|" + s.GetListLastSelected() + "|" + s.GetDisplayFont();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzzing::WriteScratchFile("Settings.xml", data, size);
    const testing::FakeWallClock clock;
    const Settings first(path, 1920, 1080, "Sans", clock);
    if (!first.Save()) {
        std::abort();
    }
    const Settings second(path, 1920, 1080, "Sans", clock);
    if (Values(first) != Values(second)) {
        std::abort();
    }
    return 0;
}
