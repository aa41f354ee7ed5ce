/*
 * Answers statistics over long date ranges by adding up yearly sums held in memory and asking the
 * database for the part years at the ends. GetStatistics, for ranges over every list, and
 * WarmOneYear first call CheckSpan, which empties years_ when the database's change stamp differs.
 * Both then go through AppendYear, which fills years_ on demand, so either one saves the other a
 * read.
 */
#include "store/StatisticsCache.h"

#include <cstdio>

#include "store/Database.h"

namespace quillmark {

namespace {

// Reads at most four characters, so "2024-06-30" gives 2024; text that is too short or does not
// start with a number gives -1.
int YearOf(const std::string& day) {
    int year = 0;
    return day.size() >= 4 && std::sscanf(day.c_str(), "%4d", &year) == 1 ? year : -1;
}

// The zero padding matters because GetStatistics compares this text with the day of a range: year
// 987 must give "0987-01-01".
std::string YearStart(int year) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-01-01", year);
    return text;
}

std::string YearEnd(int year) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-12-31", year);
    return text;
}

}  // namespace

bool StatisticsCache::CheckSpan() {
    // Taken before the span is read, so a write that lands in between leaves an older stamp behind
    // and the next call reads again.
    const auto stamp = database_.GetChangeStamp();
    if (stamp == stamp_ && spanRead_) {
        return true;
    }
    years_.clear();
    spanRead_ = false;
    std::string first;
    std::string last;
    firstYear_ = 0;
    lastYear_ = -1;
    if (database_.GetHistorySpan(first, last)) {
        firstYear_ = YearOf(first);
        lastYear_ = YearOf(last);
        if (firstYear_ < 0 || lastYear_ < firstYear_) {
            return false;
        }
    }
    // Reading the span changes nothing, so the stamp still holds.
    stamp_ = stamp;
    spanRead_ = true;
    return true;
}

bool StatisticsCache::AppendYear(int year, HistoryStatistics& statistics) {
    if (year < firstYear_ || year > lastYear_) {
        return true;  // no visits there
    }
    auto kept = years_.find(year);
    if (kept == years_.end()) {
        std::vector<DayActivityTotal> rows;
        if (!database_.GetDayActivityTotals({YearStart(year), YearEnd(year), ""}, rows)) {
            return false;
        }
        HistoryStatistics sums;
        SumStatistics(rows, sums);
        // Kept only after a successful read, so a year that failed is tried again next time.
        kept = years_.emplace(year, std::move(sums)).first;
    }
    AppendStatistics(kept->second, statistics);
    return true;
}

bool StatisticsCache::AppendDays(const StatisticsRange& range, HistoryStatistics& statistics) {
    std::vector<DayActivityTotal> rows;
    if (!database_.GetDayActivityTotals(range, rows)) {
        return false;
    }
    HistoryStatistics sums;
    SumStatistics(rows, sums);
    AppendStatistics(sums, statistics);
    return true;
}

bool StatisticsCache::WarmOneYear() {
    if (!CheckSpan()) {
        return false;
    }
    for (int year = lastYear_; year >= firstYear_; --year) {  // the recent years first
        if (years_.count(year) == 0) {
            HistoryStatistics ignored;
            return AppendYear(year, ignored);
        }
    }
    return false;
}

bool StatisticsCache::GetStatistics(const StatisticsRange& range, HistoryStatistics& statistics) {
    statistics = HistoryStatistics();
    if (!range.listName.empty() || !CheckSpan()) {
        return database_.GetStatistics(range, statistics);
    }
    // The range within the years of the history: an open end is the start or
    // end of the history's first or last year, where nothing lies beyond.
    const int first = range.firstDay.empty() ? firstYear_ : YearOf(range.firstDay);
    const int last = range.lastDay.empty() ? lastYear_ : YearOf(range.lastDay);
    const std::string firstDay = range.firstDay.empty() ? YearStart(first) : range.firstDay;
    const std::string lastDay = range.lastDay.empty() ? YearEnd(last) : range.lastDay;
    // 2018-06-30 to 2024-06-30 differs by 6 and goes on; 2021-01-01 to 2022-12-31 differs by 1 and
    // stops here, as does a reversed range.
    if (first < 0 || last < 0 || last - first < 2 || lastYear_ < firstYear_) {
        return database_.GetStatistics(range, statistics);  // a year or two: SQL is quick
    }
    long long sessions = 0;
    // The part years at both ends from SQL, the whole ones from memory.
    bool ok = firstDay == YearStart(first) ? AppendYear(first, statistics)
                                           : AppendDays({firstDay, YearEnd(first), ""}, statistics);
    // For 2000 to 2030 this asks for 29 years, but AppendYear reads none outside the span.
    for (int year = first + 1; ok && year < last; ++year) {
        ok = AppendYear(year, statistics);
    }
    ok = ok && (lastDay == YearEnd(last) ? AppendYear(last, statistics)
                                         : AppendDays({YearStart(last), lastDay, ""}, statistics));
    // Sessions are counted over the whole range at once, not added up by year. A failure here or
    // above clears the part sums, so the caller gets no half answer.
    if (!ok || !database_.CountSessions(range, sessions)) {
        statistics = HistoryStatistics();
        return false;
    }
    statistics.sessions = sessions;
    return true;
}

}  // namespace quillmark
