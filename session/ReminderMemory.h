#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace quillmark {

// What the reminders keep across a restart, each list named by its GUID:
// until when the program watched the schedules (a reminder after that moment
// passed while it was not running), the questions not answered yet, the
// snoozes still running, the lists skipped for a day, and the reminders
// missed.
struct ReminderMemory {
    // Unix seconds; 0 when nothing was ever watched.
    std::int64_t watchedUntil = 0;
    // When each question asked (or waiting for a session's end) was planned,
    // Unix seconds.
    std::map<std::string, std::int64_t> asked;
    // When each snooze ends, Unix seconds.
    std::map<std::string, std::int64_t> snoozedUntil;
    // The local day (days since 1970-01-01) each list is skipped on.
    std::map<std::string, std::int64_t> skippedDay;
    // When each missed reminder was planned, Unix seconds.
    std::map<std::string, std::int64_t> missed;

    bool operator==(const ReminderMemory& other) const {
        return watchedUntil == other.watchedUntil && asked == other.asked &&
               snoozedUntil == other.snoozedUntil &&
               skippedDay == other.skippedDay && missed == other.missed;
    }
};

// The file's text: a first line naming it and its version, then one line per
// fact ("snoozed <guid> <seconds>").
std::string ReminderMemoryText(const ReminderMemory& memory);
// Reads such a text. A line it does not know is passed over, so losing a
// fact never costs the others; a text of another version, or that is not one
// of these at all, gives nothing.
std::optional<ReminderMemory> ParseReminderMemory(const std::string& text);

// The same from and to a file. Writing replaces the file whole (a new one is
// readable by its owner only); false when it could not be written. Reading a
// missing, unreadable or foreign file gives nothing.
bool WriteReminderMemory(const std::string& path, const ReminderMemory& memory);
std::optional<ReminderMemory> ReadReminderMemory(const std::string& path);

}  // namespace quillmark
