/*
 * Converts schedule rules to text rows and back, and gives the lists the rules read from their
 * rows. Reading is strict: DaysOf and MinuteOf each return nothing on text they do not accept, and
 * RuleOfRow then drops the whole row. ApplyScheduleRows first groups the readable rules by list
 * GUID, then visits each list once.
 */
#include "model/ScheduleRows.h"

#include <cstdio>
#include <unordered_map>

#include "model/TaskList.h"
#include "model/TaskListManager.h"

namespace quillmark {

namespace {

// The position is the day's number for DayBit, Monday 0. These texts are stored, so changing one
// makes existing rows unreadable.
const char* const kDayNames[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
const char* const kStart = "start";
const char* const kDoneBy = "done_by";

// Gathers the names into day bits: "mon,wed" gives 1 | 4 = 5. The order of the names is not
// checked.
std::optional<std::uint8_t> DaysOf(const std::string& text) {
    std::uint8_t days = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // After the last comma find returns npos, which min turns into the end of the text.
        const std::size_t end = std::min(text.find(',', at), text.size());
        const std::string name = text.substr(at, end - at);
        int day = 0;
        while (day < 7 && name != kDayNames[day]) {
            ++day;
        }
        if (day == 7 || (days & ScheduleRule::DayBit(day)) != 0) {
            return std::nullopt;
        }
        days |= ScheduleRule::DayBit(day);
        if (end == text.size()) {
            return days;
        }
        at = end + 1;
    }
    return std::nullopt;  // empty, or a comma at the end
}

std::optional<int> MinuteOf(const std::string& text) {
    const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    // The length is tested first, so the indexing after it stays inside the text.
    if (text.size() != 5 || !digit(0) || !digit(1) || text[2] != ':' || !digit(3) || !digit(4)) {
        return std::nullopt;
    }
    const int hour = (text[0] - '0') * 10 + (text[1] - '0');
    const int minute = (text[3] - '0') * 10 + (text[4] - '0');
    if (hour > 23 || minute > 59) {
        return std::nullopt;
    }
    return hour * 60 + minute;
}

}  // namespace

std::string StoredTimeOf(int minuteOfDay) {
    char text[8];
    // Minute 385 gives "06:25"; the hour wraps at 24.
    std::snprintf(text, sizeof text, "%02d:%02d", minuteOfDay / 60 % 24, minuteOfDay % 60);
    return text;
}

StoredScheduleRow ToStoredRow(const std::string& listGuid, const ScheduleRule& rule) {
    std::string days;
    for (int day = 0; day < 7; ++day) {
        if (rule.HasDay(day)) {
            days += (days.empty() ? "" : ",") + std::string(kDayNames[day]);
        }
    }
    return {listGuid, days, StoredTimeOf(rule.minuteOfDay),
            rule.kind == ScheduleRule::Kind::DoneBy ? kDoneBy : kStart};
}

std::optional<ScheduleRule> RuleOfRow(const StoredScheduleRow& row) {
    const auto days = DaysOf(row.days);
    const auto minute = MinuteOf(row.time);
    if (!days || !minute || (row.kind != kStart && row.kind != kDoneBy)) {
        return std::nullopt;
    }
    return ScheduleRule{*days, *minute,
                        row.kind == kDoneBy ? ScheduleRule::Kind::DoneBy
                                            : ScheduleRule::Kind::StartAt};
}

void ApplyScheduleRows(const std::vector<StoredScheduleRow>& rows, TaskListManager& lists) {
    std::unordered_map<std::string, Schedule> byGuid;
    for (const auto& row : rows) {
        if (const auto rule = RuleOfRow(row)) {
            // Appending keeps the row order, which matters because the earlier rule wins when two
            // fall on one moment.
            byGuid[row.listGuid].push_back(*rule);
        }
    }
    for (int index = 0; index < lists.GetListCount(); ++index) {
        const auto list = lists.GetList(index);
        const auto found = byGuid.find(list->GetGuid());
        // Set even when no rows were found, so a schedule the list already had is cleared. The
        // rules are copied, so lists sharing a GUID each get them.
        list->SetSchedule(found == byGuid.end() ? Schedule{} : found->second);
    }
}

}  // namespace quillmark
