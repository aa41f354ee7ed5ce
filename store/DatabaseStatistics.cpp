// Database: the statistics queries. The history's sums per day and activity
// name over a range, its session count, its first and last day, and the
// list names it holds.
#include "store/Database.h"

#include <algorithm>
#include <tuple>

#include "store/DatabaseStatement.h"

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

bool Database::SubtractVisitPauses(const std::string& listName, const std::string& first,
                                   const std::string& last, std::vector<DayActivityTotal>& rows,
                                   std::size_t firstRow) {
    if (!visitPauses_) {
        return true;
    }
    // Few visits are paused: each pause finds its visit by its place among
    // the session's visits in stored order (seeks in the visits index), and
    // is summed on that visit's day and name, never more than the visit
    // lasted. A place past the visits finds none and counts nowhere.
    const bool oneList = !listName.empty();
    // The pauses come first (a cross join keeps that order), so that the
    // cost follows the pauses, not the visits of the range.
    DatabaseStatement statement(
        Handle(),
        std::string("select substr(m.c_dt_started,1,10),m.c_name_activity,"
                    "sum(min(max(0,p.c_paused_seconds),"
                    "max(0,coalesce(local_seconds(m.c_dt_started,m.c_dt_stopped),0)))) "
                    "from quillmark_visit_pauses p ") +
            (oneList ? "cross join tb_session s " : "") +
            "cross join tb_session_metrics m where m.c_guid_session=p.c_guid_session and "
            "p.c_visit=(select count(*) from tb_session_metrics n where "
            "n.c_guid_session=p.c_guid_session and n.rowid<m.rowid) and "
            "substr(m.c_dt_started,1,10) between ?1 and ?2" +
            (oneList ? " and s.c_guid=p.c_guid_session and s.c_tasklist_name=?3" : "") +
            " group by 1,2;");
    if (!statement.Bind(1, first) || !statement.Bind(2, last) ||
        (oneList && !statement.Bind(3, listName))) {
        return false;
    }
    const auto begin = rows.begin() + static_cast<std::ptrdiff_t>(firstRow);
    auto step = statement.Next();
    for (; step == DatabaseStatement::Step::Row; step = statement.Next()) {
        // The rows come in day order; a day holds a few names.
        const std::string day = statement.Text(0);
        const std::string name = statement.Text(1);
        auto row = std::lower_bound(
            begin, rows.end(), day,
            [](const DayActivityTotal& total, const std::string& d) { return total.day < d; });
        for (; row != rows.end() && row->day == day; ++row) {
            if (row->name == name) {
                row->seconds = std::max(0LL, row->seconds - statement.Int64(2));
                break;
            }
        }
    }
    return step == DatabaseStatement::Step::Done;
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
