/*
 * Turns per-day, per-name visit sums into ordered totals, and joins the totals of two parts of a
 * history. SumStatistics checks each row's day, then feeds the row into three places at once: the
 * current day, its name and the grand totals. AppendStatistics merges two such results. Both end
 * by sorting the activities with BeforeByRate, and both look only at the last day held, so they
 * need their input in day order.
 */
#include "store/HistoryStatistics.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>

#include "util/DateTimeUtility.h"

namespace quillmark {

namespace {

bool IsDayText(std::string_view day) {
    if (day.size() != 10 || day[4] != '-' || day[7] != '-') {
        return false;
    }
    // Gives -1 at the first character that is no digit, a value no digits can produce. For
    // "2024-05-01", number(5, 2) goes from 0 to 5.
    const auto number = [day](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (day[i] < '0' || day[i] > '9') {
                return -1;
            }
            value = value * 10 + (day[i] - '0');
        }
        return value;
    };
    return IsValidDateTime(number(0, 4), number(5, 2), number(8, 2), 0, 0, 0);
}

bool BeforeByRate(const ActivityTotal& a, const ActivityTotal& b) {
    // Compares completed/visits without division: both counts are positive.
    const long long left = a.completed * b.visits;
    const long long right = b.completed * a.visits;
    if (left != right) {
        return left > right;
    }
    if (a.visits != b.visits) {
        return a.visits > b.visits;
    }
    return a.name < b.name;
}

}  // namespace

void SumStatistics(const std::vector<DayActivityTotal>& rows, HistoryStatistics& statistics) {
    // Starts empty rather than from statistics.activities, so names already there would be listed
    // a second time.
    std::map<std::string, ActivityTotal> names;
    for (const auto& row : rows) {
        if (!IsDayText(row.day)) {
            continue;
        }
        // Only the last day is compared: rows of one day must be adjacent, or that day gets two
        // entries.
        if (statistics.days.empty() || statistics.days.back().day != row.day) {
            statistics.days.push_back(DayTotal{row.day, 0, 0});
        }
        statistics.days.back().seconds += row.seconds;
        statistics.days.back().visits += row.visits;
        ActivityTotal& name = names[row.name];
        name.visits += row.visits;
        name.completed += row.completed;
        name.seconds += row.seconds;
        statistics.visits += row.visits;
        statistics.completed += row.completed;
        statistics.seconds += row.seconds;
    }
    for (auto& [name, total] : names) {
        total.name = name;
        statistics.activities.push_back(std::move(total));
    }
    std::sort(statistics.activities.begin(), statistics.activities.end(), BeforeByRate);
}

void AppendStatistics(const HistoryStatistics& later, HistoryStatistics& statistics) {
    for (const DayTotal& day : later.days) {
        // The day where the parts meet can be in both: 600 seconds in 2 visits and 300 in 1 become
        // one entry of 900 in 3.
        if (!statistics.days.empty() && statistics.days.back().day == day.day) {
            statistics.days.back().seconds += day.seconds;
            statistics.days.back().visits += day.visits;
        } else {
            statistics.days.push_back(day);
        }
    }
    // The keys view the names in `later`, which stays unchanged, while the strings in `added` may
    // move as it grows. Each index is a position in `added`, and stays right because new entries
    // go only at the end.
    std::unordered_map<std::string_view, std::size_t> byName;
    for (const ActivityTotal& name : later.activities) {
        byName.emplace(name.name, byName.size());
    }
    std::vector<ActivityTotal> added = later.activities;
    for (ActivityTotal& kept : statistics.activities) {
        const auto same = byName.find(kept.name);
        if (same == byName.end()) {
            added.push_back(std::move(kept));
        } else {
            ActivityTotal& sum = added[same->second];
            sum.visits += kept.visits;
            sum.completed += kept.completed;
            sum.seconds += kept.seconds;
        }
    }
    statistics.activities = std::move(added);
    std::sort(statistics.activities.begin(), statistics.activities.end(), BeforeByRate);
    statistics.visits += later.visits;
    statistics.completed += later.completed;
    statistics.seconds += later.seconds;
}

}  // namespace quillmark
