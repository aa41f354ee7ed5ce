/*
 * Builds recognisable lists, sessions and settings for the store tests and turns what a store
 * holds into text that one comparison can judge. Lists go through DescribeLists() on both sides,
 * once for a manager in memory and once for the manager StoredLists() fills from the database.
 * Session fields follow from the GUID and the visit's place alone, so CheckStoredSession()
 * recomputes them with the helpers SessionTree() used and needs no copy of the original. Settings
 * are compared as whole files, written by a scratch Settings of the same version.
 */
#include "tests/StoreSamples.h"

#include <list>
#include <memory>
#include <vector>

#include "model/StoredListsReader.h"
#include "model/TaskListManager.h"
#include "session/SessionMetrics.h"
#include "store/Database.h"
#include "store/Settings.h"
#include "tests/FakeWallClock.h"
#include "tests/TempDir.h"

namespace quillmark::testing {

TaskListManager MakeLists(const std::string& tag, int lists, int activities) {
    TaskListManager manager;
    for (int i = 0; i < lists; ++i) {
        auto list = manager.AddList(tag + " list " + std::to_string(i));
        for (int j = 0; j < activities; ++j) {
            // Adding the list's place shifts the pattern: list 0 has reminders at 0 and 3, list 1
            // at 2 and 5.
            const auto type = (i + j) % 3 == 0 ? ActivityType::Reminder : ActivityType::Timer;
            auto activity = list->AddActivity(
                type, tag + " activity " + std::to_string(j) + " of list " + std::to_string(i), -1);
            // Activity 2 of list 1 lasts 60 * 3 + 1 = 181 seconds.
            activity->SetDuration(60 * (j + 1) + i);
            ActivityColour colour;
            // The casts keep the low eight bits, so larger sets repeat colours: list 37 gives 259,
            // stored as 3.
            colour.red = static_cast<std::uint8_t>(i * 7);
            colour.green = static_cast<std::uint8_t>(j * 11);
            colour.alpha = 255;
            activity->SetBackgroundColour(colour);
        }
    }
    return manager;
}

std::string DescribeLists(const TaskListManager& manager) {
    std::string out;
    for (int i = 0; i < manager.GetListCount(); ++i) {
        const auto list = manager.GetList(i);
        out += "[" + list->GetName() + "|" + list->GetGuid() + "]\n";
        for (int j = 0; j < list->GetActivityCount(); ++j) {
            const auto a = list->GetActivity(j);
            // With the GUIDs in the text, lists that look alike but carry other identifiers
            // compare unequal.
            out += "  " + std::to_string(static_cast<int>(a->GetType())) + "|" + a->GetGuid() +
                   "|" + a->GetParentGuid() + "|" + a->GetName() + "|" +
                   std::to_string(a->GetDuration()) + "|" + a->FormatSettings() + "\n";
        }
    }
    return out;
}

std::string StoredLists(Database& database) {
    TaskListManager manager;
    StoredListsReader reader(manager);
    // A failed read drops whatever the reader had already filled in. An empty store gives an empty
    // text instead, so the two cases stay apart.
    if (!database.ReadLists(reader)) {
        return "<unreadable>";
    }
    return DescribeLists(manager);
}

namespace {

// The fields of visit `i` of session `guid`; the activity GUIDs belong to no
// stored list, so the results show the names recorded here.
std::string VisitName(const std::string& guid, int i) {
    return "Visit " + std::to_string(i) + " of " + guid;
}
// Minutes run from 10 to 59 and so keep two digits: visit 49 starts at 08:59, visit 50 at 08:10
// again.
std::string VisitStarted(int i) { return "2024-05-01 08:" + std::to_string(10 + i % 50) + ":00"; }
std::string VisitStopped(int i) { return "2024-05-01 09:" + std::to_string(10 + i % 50) + ":00"; }
// Multiples of 12.5 from 0 to 100 are exact in a float, which lets CheckStoredSession() compare
// with != and no tolerance.
float VisitCompleted(int i) { return static_cast<float>(i % 9) * 12.5f; }

}  // namespace

StringRegistry SessionTree(const std::string& guid, int records) {
    std::list<std::shared_ptr<SessionMetrics>> metrics;
    for (int i = 0; i < records; ++i) {
        auto record = std::make_shared<SessionMetrics>(guid, "Routine of " + guid,
                                                       "VISITED-" + std::to_string(i),
                                                       VisitName(guid, i), VisitStarted(i));
        record->SetStopped(VisitStopped(i));
        record->SetCompleted(VisitCompleted(i));
        metrics.push_back(record);
    }
    StringRegistry root("", "");
    WriteListToRegistry(metrics, root);
    return root;
}

std::string CheckStoredSession(Database& database, const std::string& guid, int records) {
    std::vector<SessionResult> results;
    if (!database.GetSessionResults(guid, results)) {
        return guid + ": the results cannot be read";
    }
    // Checked before the loop, which indexes `results` up to `records`; it also catches surplus
    // visits.
    if (results.size() != static_cast<std::size_t>(records)) {
        return guid + ": " + std::to_string(results.size()) + " of " + std::to_string(records) +
               " visits";
    }
    for (int i = 0; i < records; ++i) {
        const SessionResult& r = results[static_cast<std::size_t>(i)];
        // Visits are compared by position, so the right visits in another order count as a fault
        // too.
        if (r.activityName != VisitName(guid, i) || r.started != VisitStarted(i) ||
            r.stopped != VisitStopped(i) || r.percentCompleted != VisitCompleted(i)) {
            return guid + ": visit " + std::to_string(i) + " differs (" + r.activityName + ")";
        }
    }
    std::string listName;
    if (!database.GetSessionListName(guid, listName) || listName != "Routine of " + guid) {
        return guid + ": the session row is missing or wrong";
    }
    return "";
}

std::string IntegrityCheck(const Database& database) {
    std::vector<Database::Row> rows;
    if (!database.Select("pragma_integrity_check", rows)) {
        return "<the check cannot run>";
    }
    std::string verdict;
    for (auto& row : rows) {
        // A sound file yields the single row "ok"; several findings are joined with "; ".
        verdict += (verdict.empty() ? "" : "; ") + row["integrity_check"];
    }
    return verdict;
}

Settings OpenSettings(const std::string& path) {
    // Static, so the clock outlives every Settings handed out.
    static const FakeWallClock clock;
    return Settings(path, 1920, 1080, "DejaVu Sans", clock);
}

// Changes the object only; the caller has to Save() to reach the file. Version 0 gives x 100,
// height 600, not maximized and sounds on; version 1 gives 101, 601, maximized and sounds off.
void ApplySettingsVersion(Settings& settings, int version, std::size_t padding) {
    const std::string v = std::to_string(version);
    settings.SetMainWindowPosX(SettingsVersionMark(version));
    settings.SetMainWindowSizeY(600 + version);
    settings.SetSessionWindowMaximized(version % 2 == 1);
    settings.SetDisplayWindowPosY(40 + version);
    settings.SetDisplayFont("Face " + v);
    settings.SetSoundEffectsEnabled(version % 2 == 0);
    settings.SetListLastSelected("LIST-" + v + std::string(padding, 'p'));
}

int SettingsVersionMark(int version) { return 100 + version; }

std::string SettingsVersionBytes(int version, std::size_t padding) {
    TempDir dir;
    Settings settings = OpenSettings(dir.File("Settings.xml"));
    ApplySettingsVersion(settings, version, padding);
    // The file is read before `dir` is destroyed; a failed save gives an empty string.
    return settings.Save() ? ReadBytes(dir.File("Settings.xml")) : std::string();
}

}  // namespace quillmark::testing
