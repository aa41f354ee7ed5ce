#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "store/HistoryStatistics.h"

namespace quillmark {

class Database;

// The statistics of ranges over every list, with the day and name sums of
// whole calendar years kept in memory once read. Summing ten years of
// visits takes SQLite several times as long as a window may take to answer;
// a year takes about a tenth of that, so the years are read one at a time
// in idle moments (WarmOneYear), and a long range is then put together from
// memory and the part years at its ends. Any change of the database file
// drops what was kept. The answers are those of Database::GetStatistics.
class StatisticsCache {
public:
    // The database is not owned and must outlive the cache.
    explicit StatisticsCache(Database& database) : database_(database) {}

    bool GetStatistics(const StatisticsRange& range, HistoryStatistics& statistics);
    // Reads the sums of one year of the history not yet kept; false when
    // every year is kept (or the database cannot be read).
    bool WarmOneYear();
    std::size_t KeptYears() const { return years_.size(); }

private:
    bool CheckSpan();
    // Adds the sums of a whole year, read once and kept, or of the days of a
    // range, read from the database.
    bool AppendYear(int year, HistoryStatistics& statistics);
    bool AppendDays(const StatisticsRange& range, HistoryStatistics& statistics);

    Database& database_;
    std::pair<long long, long long> stamp_{-1, -1};
    bool spanRead_ = false;
    int firstYear_ = 0;  // the years with visits; none when last < first
    int lastYear_ = -1;
    // Per year, its day totals and name totals: a few hundred entries each,
    // however many visits the year holds.
    std::map<int, HistoryStatistics> years_;
};

}  // namespace quillmark
