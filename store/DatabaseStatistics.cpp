// Database: the statistics queries. The history's sums per day and activity
// name over a range, its session count, its first and last day, and the
// list names it holds.
#include "store/Database.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "store/DatabaseStatement.h"
#include "store/SessionSummary.h"
#include "util/LocalTimeReader.h"

namespace quillmark {

namespace {

// The bounds that leave a range open: every date-time text lies between them,
// and an empty (undated) one does not.
const char kOpenFirstDay[] = "0000-01-01";
const char kOpenLastDay[] = "9999-12-31";

// Per start day and activity name: the seconds spent (stopped minus started
// in real time, across a daylight-saving change too; an unreadable or
// reversed pair counts 0; the time paused comes off after, see
// SubtractVisitPauses), the visits and the completed
// ones. A visit is completed when its stored percentage reaches 100: the
// session engine stores exactly 100 for a reminder or timer marked
// completed and for a timer that ran its full time, and less otherwise. The
// cast reads a text that is no number as 0 rather than comparing it as text.
const char kVisitSums[] =
    "sum(max(0,coalesce(local_seconds(m.c_dt_started,m.c_dt_stopped),0))),count(*),"
    "sum(cast(m.c_percent_completed as real)>=100)";

}  // namespace

bool Database::GetDayActivityTotals(const StatisticsRange& range,
                                    std::vector<DayActivityTotal>& rows) {
    const std::string first = range.firstDay.empty() ? kOpenFirstDay : range.firstDay;
    const std::string last = range.lastDay.empty() ? kOpenLastDay : range.lastDay;
    if (!range.listName.empty()) {
        return GetListDayActivityTotals(range.listName, first, last, rows);
    }
    // In the order of the statistics index, so that the days come out
    // ordered without a sort.
    DatabaseStatement statement(
        Handle(), std::string("select substr(m.c_dt_started,1,10),m.c_name_activity,") +
                      kVisitSums +
                      " from tb_session_metrics m where substr(m.c_dt_started,1,10) between "
                      "?1 and ?2 group by 1,2 order by 1;");
    if (!statement.Bind(1, first) || !statement.Bind(2, last)) {
        return false;
    }
    const std::size_t firstRow = rows.size();
    auto step = statement.Next();
    for (; step == DatabaseStatement::Step::Row; step = statement.Next()) {
        rows.push_back({statement.Text(0), statement.Text(1), statement.Int64(2),
                        statement.Int64(3), statement.Int64(4)});
    }
    return step == DatabaseStatement::Step::Done &&
           SubtractVisitPauses(std::string(), first, last, rows, firstRow);
}

bool Database::ReadPausedVisits() {
    const auto stamp = GetChangeStamp();
    if (pausedVisitsRead_ && stamp == pausedVisitsStamp_) {
        return true;
    }
    pausedVisits_.clear();
    pausedVisitsRead_ = false;
    // Per paused session, its list and the places paused.
    struct Pauses {
        std::string list;
        std::map<long long, long long> places;  // seconds per place
    };
    std::unordered_map<std::string, Pauses> sessions;
    DatabaseStatement pauses(
        Handle(),
        "select p.c_guid_session,p.c_visit,p.c_paused_seconds,s.c_tasklist_name "
        "from quillmark_visit_pauses p join tb_session s on "
        "s.c_guid=p.c_guid_session;");
    auto step = pauses.Next();
    for (; step == DatabaseStatement::Step::Row; step = pauses.Next()) {
        if (pauses.Int64(1) >= 0 && pauses.Int64(2) > 0) {
            Pauses& session = sessions[pauses.Text(0)];
            session.list = pauses.Text(3);
            session.places[pauses.Int64(1)] += pauses.Int64(2);
        }
    }
    if (step != DatabaseStatement::Step::Done) {
        return false;
    }
    // A session's visits in stored order, from the visits index (which
    // holds every column read): a visit's place is its rank by row.
    DatabaseStatement visits(Handle(),
                             "select rowid,substr(c_dt_started,1,10),c_name_activity,c_dt_started,"
                             "c_dt_stopped from tb_session_metrics where c_guid_session=?1;");
    struct Visit {
        long long row = 0;
        std::string day;
        std::string name;
        std::string started;
        std::string stopped;
    };
    std::map<std::tuple<std::string, std::string, std::string>, long long> sums;
    LocalTimeReader reader;
    std::vector<Visit> stored;
    for (const auto& [guid, session] : sessions) {
        visits.Reset();
        if (!visits.Bind(1, guid)) {
            return false;
        }
        stored.clear();
        for (step = visits.Next(); step == DatabaseStatement::Step::Row; step = visits.Next()) {
            stored.push_back(
                {visits.Int64(0), visits.Text(1), visits.Text(2), visits.Text(3), visits.Text(4)});
        }
        if (step != DatabaseStatement::Step::Done) {
            return false;
        }
        std::sort(stored.begin(), stored.end(),
                  [](const Visit& a, const Visit& b) { return a.row < b.row; });
        for (const auto& [place, seconds] : session.places) {
            if (place < static_cast<long long>(stored.size())) {
                // Never more than the visit lasted, as the viewer counts it.
                const Visit& visit = stored[static_cast<std::size_t>(place)];
                sums[{visit.day, visit.name, session.list}] +=
                    std::min(seconds, VisitSeconds(reader, visit.started, visit.stopped));
            }
        }
    }
    for (auto& [key, seconds] : sums) {
        pausedVisits_.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), seconds});
    }
    pausedVisitsStamp_ = stamp;
    pausedVisitsRead_ = true;
    return true;
}

bool Database::SubtractVisitPauses(const std::string& listName, const std::string& first,
                                   const std::string& last, std::vector<DayActivityTotal>& rows,
                                   std::size_t firstRow) {
    if (!visitPauses_) {
        return true;
    }
    // Few visits are paused: their sums per day, name and list are read
    // once and kept while the file is unchanged, so that a range costs a
    // search in them, whatever its length.
    if (!ReadPausedVisits()) {
        return false;
    }
    const auto begin = rows.begin() + static_cast<std::ptrdiff_t>(firstRow);
    auto paused = std::lower_bound(
        pausedVisits_.begin(), pausedVisits_.end(), first,
        [](const PausedVisits& sum, const std::string& day) { return sum.day < day; });
    for (; paused != pausedVisits_.end() && paused->day <= last; ++paused) {
        if (!listName.empty() && paused->list != listName) {
            continue;
        }
        // The rows come in day order; a day holds a few names.
        auto row = std::lower_bound(
            begin, rows.end(), paused->day,
            [](const DayActivityTotal& total, const std::string& day) { return total.day < day; });
        for (; row != rows.end() && row->day == paused->day; ++row) {
            if (row->name == paused->name) {
                row->seconds = std::max(0LL, row->seconds - paused->seconds);
                break;
            }
        }
    }
    return true;
}

bool Database::GetListDayActivityTotals(const std::string& listName, const std::string& first,
                                        const std::string& last,
                                        std::vector<DayActivityTotal>& rows) {
    // One list's visits come session by session (a seek per session in the
    // visits index), not in day order: they are read one by one and summed
    // here, which costs a fraction of a grouping sort in SQL. The sums are
    // those of the query for every list, visit by visit.
    DatabaseStatement statement(
        Handle(),
        "select substr(m.c_dt_started,1,10),m.c_name_activity,"
        "max(0,coalesce(local_seconds(m.c_dt_started,m.c_dt_stopped),0)),"
        "cast(m.c_percent_completed as real)>=100 "
        "from tb_session s join tb_session_metrics m on m.c_guid_session=s.c_guid "
        "where s.c_tasklist_name=?3 and substr(m.c_dt_started,1,10) between ?1 and ?2;");
    if (!statement.Bind(1, first) || !statement.Bind(2, last) || !statement.Bind(3, listName)) {
        return false;
    }
    std::vector<DayActivityTotal> visits;
    auto step = statement.Next();
    for (; step == DatabaseStatement::Step::Row; step = statement.Next()) {
        visits.push_back(
            {statement.Text(0), statement.Text(1), statement.Int64(2), 1, statement.Int64(3)});
    }
    if (step != DatabaseStatement::Step::Done) {
        return false;
    }
    // Byte order, as SQLite orders text.
    std::sort(visits.begin(), visits.end(), [](const auto& a, const auto& b) {
        return std::tie(a.day, a.name) < std::tie(b.day, b.name);
    });
    const std::size_t firstRow = rows.size();
    for (auto& visit : visits) {
        DayActivityTotal* sum = rows.size() > firstRow ? &rows.back() : nullptr;
        if (sum != nullptr && sum->day == visit.day && sum->name == visit.name) {
            sum->seconds += visit.seconds;
            sum->visits += 1;
            sum->completed += visit.completed;
        } else {
            rows.push_back(std::move(visit));
        }
    }
    return SubtractVisitPauses(listName, first, last, rows, firstRow);
}

bool Database::CountSessions(const StatisticsRange& range, long long& sessions) {
    const std::string first = range.firstDay.empty() ? kOpenFirstDay : range.firstDay;
    const std::string last = range.lastDay.empty() ? kOpenLastDay : range.lastDay;
    const bool oneList = !range.listName.empty();
    // A session counts in the range its start lies in; "~" sorts after every
    // time of the last day.
    DatabaseStatement statement(
        Handle(), oneList ? "select count(*) from tb_session where c_dt_started>=?1 and "
                            "c_dt_started<?2 and c_tasklist_name=?3;"
                          : "select count(*) from tb_session where c_dt_started>=?1 and "
                            "c_dt_started<?2;");
    if (!statement.Bind(1, first) || !statement.Bind(2, last + "~") ||
        (oneList && !statement.Bind(3, range.listName)) ||
        statement.Next() != DatabaseStatement::Step::Row) {
        return false;
    }
    sessions = statement.Int64(0);
    return true;
}

bool Database::GetStatistics(const StatisticsRange& range, HistoryStatistics& statistics) {
    statistics = HistoryStatistics();
    std::vector<DayActivityTotal> rows;
    long long sessions = 0;
    if (!GetDayActivityTotals(range, rows) || !CountSessions(range, sessions)) {
        return false;
    }
    SumStatistics(rows, statistics);
    statistics.sessions = sessions;
    return true;
}

bool Database::GetHistorySpan(std::string& firstDay, std::string& lastDay) {
    // Both ends of the statistics index, read without a scan.
    const char* const ends[] = {
        "select substr(c_dt_started,1,10) from tb_session_metrics where "
        "substr(c_dt_started,1,10) between ?1 and ?2 order by 1 limit 1;",
        "select substr(c_dt_started,1,10) from tb_session_metrics where "
        "substr(c_dt_started,1,10) between ?1 and ?2 order by 1 desc limit 1;"};
    std::string* days[] = {&firstDay, &lastDay};
    for (int i = 0; i < 2; ++i) {
        DatabaseStatement statement(Handle(), ends[i]);
        if (!statement.Bind(1, kOpenFirstDay) || !statement.Bind(2, kOpenLastDay) ||
            statement.Next() != DatabaseStatement::Step::Row) {
            return false;
        }
        *days[i] = statement.Text(0);
    }
    return true;
}

bool Database::GetSessionListNames(std::vector<std::string>& names) {
    names.clear();
    DatabaseStatement statement(Handle(),
                                "select distinct c_tasklist_name from tb_session order by 1;");
    auto step = statement.Next();
    for (; step == DatabaseStatement::Step::Row; step = statement.Next()) {
        names.push_back(statement.Text(0));
    }
    return step == DatabaseStatement::Step::Done;
}

}  // namespace quillmark
