#pragma once

#include <string>
#include <vector>

namespace quillmark {

// Which part of the session history the statistics cover: the visits that
// started from the first day to the last day, both included, as
// "YYYY-MM-DD" texts (an empty text leaves that end open), of the sessions
// of one list or, with an empty list name, of every list.
struct StatisticsRange {
    std::string firstDay;
    std::string lastDay;
    std::string listName;
};

// The visits of one day: the seconds spent (stopped minus started, less the
// time paused, never negative) and how many there were.
struct DayTotal {
    std::string day;  // "YYYY-MM-DD"
    long long seconds = 0;
    long long visits = 0;
};

// The visits of one activity name, and how many of them were completed.
struct ActivityTotal {
    std::string name;
    long long visits = 0;
    long long completed = 0;
    long long seconds = 0;
};

// The visits of one day and activity name, as the database sums them.
struct DayActivityTotal {
    std::string day;  // "YYYY-MM-DD", as stored
    std::string name;
    long long seconds = 0;
    long long visits = 0;
    long long completed = 0;
};

// The aggregates of a range. A visit counts on the day it started; a visit
// whose start is no date-time counts on no day and in no range.
struct HistoryStatistics {
    std::vector<DayTotal> days;  // days with visits, oldest first
    // Highest completion rate first; equal rates by more visits, then name.
    std::vector<ActivityTotal> activities;
    long long sessions = 0;  // sessions started in the range
    long long visits = 0;
    long long completed = 0;
    long long seconds = 0;
};

// Folds day and name rows, oldest day first, into the statistics (all but
// the session count); rows whose day is no calendar day are left out.
void SumStatistics(const std::vector<DayActivityTotal>& rows, HistoryStatistics& statistics);

// Adds the statistics of a later part of the history (its days all on or
// after the last day of `statistics`): days appended, names and totals
// summed, the activities put back in their order. The session count is the
// caller's.
void AppendStatistics(const HistoryStatistics& later, HistoryStatistics& statistics);

}  // namespace quillmark
