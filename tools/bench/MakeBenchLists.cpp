// Prepares a per-user folder for tools/bench/desktop.sh through the program's
// own stores: Content.sdb with two lists — "Deep Work", one 30-minute timer,
// and "Drill", three 3-second timers — and Settings.xml that selects one of
// them, places the windows side by side on a 1920 x 1080 screen (the display
// at (100, 100), 800 x 600, not full screen), turns off the pause between
// activities and the update check, and turns sounds on or off.
//
//   make_bench_lists FOLDER deep-work|drill sounds|quiet
#include <cstdio>
#include <string>

#include "model/Activity.h"
#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "store/Database.h"
#include "store/Settings.h"
#include "util/SystemWallClock.h"

namespace quillmark {
namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

void AddTimer(TaskList& list, const std::string& name, int seconds) {
    auto timer = list.AddActivity(ActivityType::Timer, name, -1);
    timer->SetDuration(seconds);
    timer->SetForegroundColour({245, 245, 235, 255});
    timer->SetBackgroundColour({36, 84, 132, 255});
}

// Writes both lists; returns the GUID of the one named `selected`.
std::string SaveLists(const std::string& folder, const std::string& selected) {
    TaskListManager manager;
    auto deepWork = manager.AddList("Deep Work");
    AddTimer(*deepWork, "Deep work", 30 * 60);
    // A schedule, so what is measured is a program that waits for a reminder.
    deepWork->SetSchedule({{ScheduleRule::kEveryDay, 7 * 60, ScheduleRule::Kind::DoneBy}});
    auto drill = manager.AddList("Drill");
    for (const char* name : {"Breathe in", "Hold", "Breathe out"}) {
        AddTimer(*drill, name, 3);
    }
    Database database(folder + "/Content.sdb");
    if (!database.SaveLists(manager.ToStoredLists())) {
        return {};
    }
    return (selected == "drill" ? drill : deepWork)->GetGuid();
}

bool SaveSettings(const std::string& folder, const std::string& listGuid, bool sounds) {
    const SystemWallClock clock;
    Settings settings(folder + "/Settings.xml", kScreenWidth, kScreenHeight, "Sans", clock);
    settings.SetMainWindowPosX(960);
    settings.SetMainWindowPosY(100);
    settings.SetMainWindowSizeX(600);
    settings.SetMainWindowSizeY(480);
    settings.SetMainWindowMaximized(false);
    settings.SetSessionWindowPosX(960);
    settings.SetSessionWindowPosY(620);
    settings.SetSessionWindowSizeX(500);
    settings.SetSessionWindowSizeY(400);
    settings.SetDisplayWindowPosX(100);
    settings.SetDisplayWindowPosY(100);
    settings.SetDisplayWindowSizeX(800);
    settings.SetDisplayWindowSizeY(600);
    settings.SetDisplayWindowMaximized(false);
    settings.SetDisplayFullscreen(false);
    settings.SetDisplayHideBorder(false);
    settings.SetDisplayAlwaysOnTop(false);
    settings.SetPauseBetweenActivities(false);
    settings.SetSoundEffectsEnabled(sounds);
    settings.SetCheckUpdates(false);
    // The away choices on, as a user who wants them has them: the idle
    // time is then watched all along.
    settings.SetPauseWhenLocked(true);
    settings.SetPauseWhenIdleMinutes(5);
    settings.SetListLastSelected(listGuid);
    return settings.Save();
}

}  // namespace
}  // namespace quillmark

int main(int argc, char** argv) {
    const std::string list = argc == 4 ? argv[2] : "";
    const std::string sounds = argc == 4 ? argv[3] : "";
    if ((list != "deep-work" && list != "drill") || (sounds != "sounds" && sounds != "quiet")) {
        std::fprintf(stderr, "usage: make_bench_lists FOLDER deep-work|drill sounds|quiet\n");
        return 2;
    }
    const std::string guid = quillmark::SaveLists(argv[1], list);
    if (guid.empty() || !quillmark::SaveSettings(argv[1], guid, sounds == "sounds")) {
        std::fprintf(stderr, "make_bench_lists: cannot write to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
