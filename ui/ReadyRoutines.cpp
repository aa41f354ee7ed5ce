/*
 * Builds ready-made activity lists from a fixed table. An index picks a routine: Count gives the
 * range, Name the translated title, and Make a new TaskList in which each step becomes a timer or
 * a reminder. The table keeps English text, which is translated on each call, and only background
 * colours, from which the text colour is worked out.
 */
#include "ui/ReadyRoutines.h"

#include <cstdint>
#include <iterator>
#include <vector>

#include "model/Activity.h"
#include "model/TaskList.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

struct Step {
    const char* name;      // in English, made as Tr(name)
    std::int32_t minutes;  // 0: a reminder
    ActivityColour background;
};

struct Routine {
    const char* name;
    std::vector<Step> steps;
};

// Calm colours a white or dark text reads well on.
constexpr ActivityColour kWater{40, 110, 170, 255};
constexpr ActivityColour kLeaf{60, 130, 70, 255};
constexpr ActivityColour kSun{235, 180, 40, 255};
constexpr ActivityColour kClay{190, 90, 60, 255};
constexpr ActivityColour kDusk{90, 70, 140, 255};
constexpr ActivityColour kNight{40, 50, 80, 255};
constexpr ActivityColour kSlate{80, 90, 100, 255};

// The steps are vectors, so this table is filled during static initialisation, and initialisers of
// other files' statics must not read it. A step may occur more than once, as "Focused work" does:
// each entry becomes an activity of its own.
const Routine kRoutines[] = {
    {TrLater("Morning Routine"),
     {
         {TrLater("Drink a glass of water"), 0, kWater},
         {TrLater("Stretch"), 5, kLeaf},
         {TrLater("Shower"), 10, kWater},
         {TrLater("Get dressed"), 5, kDusk},
         {TrLater("Breakfast"), 15, kSun},
         {TrLater("Plan the day"), 5, kClay},
         {TrLater("Pack your bag"), 0, kSlate},
     }},
    {TrLater("Evening Wind-Down"),
     {
         {TrLater("Tidy up"), 10, kClay},
         {TrLater("Lay out tomorrow's clothes"), 0, kDusk},
         {TrLater("Put the screens away"), 0, kSlate},
         {TrLater("Brush your teeth"), 3, kWater},
         {TrLater("Read a book"), 20, kNight},
         {TrLater("Breathe slowly"), 5, kDusk},
     }},
    {TrLater("Focus Blocks"),
     {
         {TrLater("Clear your desk"), 0, kSlate},
         {TrLater("Focused work"), 25, kNight},
         {TrLater("Short break"), 5, kLeaf},
         {TrLater("Focused work"), 25, kNight},
         {TrLater("Short break"), 5, kLeaf},
         {TrLater("Focused work"), 25, kNight},
         {TrLater("Long break"), 15, kSun},
     }},
};

constexpr int kRoutineCount = static_cast<int>(std::size(kRoutines));

// Does not check the index: Name and Make do so before they call it.
const Routine& RoutineAt(int index) { return kRoutines[index]; }

// White on the dark colours, near-black on the light ones.
ActivityColour TextColourOn(const ActivityColour& background) {
    // Weighted brightness from 0 to 255, as the weights add up to 1000. kSun gives (70265 + 105660
    // + 4560) / 1000 = 180, above 150, so its text is near-black; kLeaf gives 102, so its text is
    // white.
    const int luma = (299 * background.red + 587 * background.green + 114 * background.blue) / 1000;
    return luma > 150 ? ActivityColour{20, 20, 20, 255} : ActivityColour{255, 255, 255, 255};
}

}  // namespace

int ReadyRoutines::Count() { return kRoutineCount; }

std::string ReadyRoutines::Name(int index) {
    return index >= 0 && index < kRoutineCount ? Tr(RoutineAt(index).name) : std::string();
}

std::shared_ptr<TaskList> ReadyRoutines::Make(int index) {
    if (index < 0 || index >= kRoutineCount) {
        return nullptr;
    }
    const Routine& routine = RoutineAt(index);
    auto list = std::make_shared<TaskList>(Tr(routine.name));
    for (const Step& step : routine.steps) {
        const auto activity = list->AddActivity(
            step.minutes > 0 ? ActivityType::Timer : ActivityType::Reminder, Tr(step.name), -1);
        // Minutes become seconds: 25 gives 1500, and a reminder's 0 stays 0.
        activity->SetDuration(step.minutes * 60);
        activity->SetBackgroundColour(step.background);
        activity->SetForegroundColour(TextColourOn(step.background));
    }
    return list;
}

}  // namespace quillmark
