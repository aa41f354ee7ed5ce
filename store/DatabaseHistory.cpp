// Database: the session history. A session is saved from and loaded into a
// "metrics_list" tree; the history is searched, read as results or visits,
// and deleted session by session.
#include "store/Database.h"

#include "model/StringRegistry.h"
#include "store/DatabaseGroup.h"
#include "store/DatabaseStatement.h"
#include "model/Activity.h"
#include "util/DateTimeUtility.h"
#include "util/LocalTimeReader.h"
#include "util/TextUtility.h"

#include <algorithm>
#include <cstdlib>

namespace quillmark {

namespace {

// The order is the index WriteSession reads by: m[0] is the session GUID, m[1] the list name, m[2]
// and m[3] the activity, m[4] and m[5] the start and stop, m[6] the percentage. Moving a key means
// changing those numbers. metrics_paused is read on its own and is not required.
const std::vector<const char*> kMetricsKeys = {"metrics_session_guid",  "metrics_tasklist_name",
                                               "metrics_activity_guid", "metrics_activity_name",
                                               "metrics_started",       "metrics_stopped",
                                               "metrics_completed"};

// Shared by WriteSession's insert and LoadSession's select, so the order is fixed twice: as the
// parameters ?1 to ?6 and as row[0] to row[5].
const char* const kSessionMetricsColumns =
    "c_guid_session,c_guid_activity,c_name_activity,c_dt_started,c_dt_stopped,"
    "c_percent_completed";

}  // namespace

// Visits already stored under the same GUID stay and the tree's are added after them; only the
// tb_session row is written anew.
bool Database::SaveSession(const StringRegistry& root) { return WriteSession(root, false); }

// Drops the session's stored visits and pauses first, so that afterwards it holds just the tree's
// visits.
bool Database::ReplaceSession(const StringRegistry& root) { return WriteSession(root, true); }

// Reads the whole tree first, then writes in one transaction: the session row is deleted and
// inserted again, old visits and pauses go when replaceVisits is set, and each new visit is
// inserted with its pause. A return before Commit leaves the Group to roll everything back. The
// session row takes its GUID, list name and start from the first visit, so the tree is expected to
// hold one session, earliest visit first.
bool Database::WriteSession(const StringRegistry& root, bool replaceVisits) {
    if (root.GetName() != "metrics_list") {
        return false;
    }
    const int count = root.GetChildCount("metrics");
    // A tree without visits is a success that writes nothing; with ReplaceSession too, the stored
    // visits then stay.
    if (count == 0) {
        return true;
    }
    std::vector<std::vector<std::string>> metrics(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (!FirstValues(*root.GetChild("metrics", i), kMetricsKeys,
                         metrics[static_cast<std::size_t>(i)])) {
            return false;
        }
    }

    const auto& first = metrics.front();
    Group group(*this);
    // A failure here may have ended the transaction itself (a rollback);
    // going on would commit every later insert on its own.
    if (!DatabaseStatement(Handle(), "delete from tb_session where c_guid=?1;")
             .RunBound({first[0]})) {
        return false;
    }
    if (replaceVisits &&
        !DatabaseStatement(Handle(), "delete from tb_session_metrics where c_guid_session=?1;")
             .RunBound({first[0]})) {
        return false;
    }
    if (!DatabaseStatement(Handle(),
                           "insert into tb_session (c_guid,c_tasklist_name,c_dt_started) "
                           "VALUES (?1,?2,?3);")
             .RunBound({first[0], first[1], first[4]})) {
        return false;
    }
    // The visits already stored of the session come first: the new ones'
    // places follow theirs.
    long long place = 0;
    if (!visitPauses_) {
        // no pauses kept in this file
    } else if (replaceVisits) {
        if (!DatabaseStatement(Handle(),
                               "delete from quillmark_visit_pauses where c_guid_session=?1;")
                 .RunBound({first[0]})) {
            return false;
        }
    } else {
        // Counted before the inserts below, or the new visits would count themselves. With 3
        // visits stored and 2 in the tree, place is 3 and the new visits' pauses go under 3 and 4.
        // Inside this branch the statement hides the int of the same name.
        DatabaseStatement count(Handle(),
                                "select count(*) from tb_session_metrics where c_guid_session=?1;");
        if (!count.Bind(1, first[0]) || count.Next() != DatabaseStatement::Step::Row) {
            return false;
        }
        place = count.Int64(0);
    }
    DatabaseStatement insertMetrics(Handle(), std::string("insert into tb_session_metrics (") +
                                                  kSessionMetricsColumns +
                                                  ") VALUES (?1,?2,?3,?4,?5,?6);");
    LocalTimeReader reader;
    // A file without the pauses table still needs a statement that prepares; the plain select is
    // not run, since visitPauses_ is tested before each use.
    DatabaseStatement insertPause(Handle(),
                                  visitPauses_ ? "insert into quillmark_visit_pauses "
                                                 "(c_guid_session,c_visit,c_paused_seconds) "
                                                 "VALUES (?1,?2,?3);"
                                               : "select 1;");
    for (int i = 0; i < count; ++i) {
        const auto& m = metrics[static_cast<std::size_t>(i)];
        if (!insertMetrics.RunBound({m[0], m[2], m[3], m[4], m[5], m[6]})) {
            return false;
        }
        std::string paused;
        root.GetChild("metrics", i)->GetValue("metrics_paused", paused);
        // Never more than the visit lasted: a session's length is then its
        // visits' spans less its pauses, whether summed visit by visit or
        // all at once.
        const long long seconds =
            std::min(std::atoll(paused.c_str()), VisitSeconds(reader, m[4], m[5]));
        // Places count the session's visits from 0 in stored order, as GetVisitPauses reads them
        // back. A pause of 900 on a visit of 600 seconds arrives here as 600. One of 0 or less
        // gets no row, because a visit without a row reads as not paused.
        if (visitPauses_ && seconds > 0 &&
            !insertPause.RunBound({first[0], std::to_string(place + i), std::to_string(seconds)})) {
            return false;
        }
    }
    group.Commit();
    return true;
}

// The pair form of the search below. Results are appended to what sessions already holds, and
// after a failure those found before it are appended as well.
bool Database::FindSessions(const std::string& filter,
                            std::vector<std::pair<std::string, std::string>>& sessions) {
    std::vector<FoundSession> found;
    const bool read = FindSessions(filter, found);
    sessions.reserve(sessions.size() + found.size());
    for (FoundSession& session : found) {
        sessions.emplace_back(std::move(session.guid), std::move(session.label));
    }
    return read;
}

// Blank text lists the sessions with a start; text without a comma is looked for in the start or
// the list name; otherwise the part before the first comma must be in the start and the rest in
// the list name. "2017-01, work" becomes %2017-01% and %work%, while "2017-01," leaves %%, which
// fits any name that is not NULL. The texts are bound as parameters and do not become part of the
// SQL.
bool Database::FindSessions(const std::string& filter, std::vector<FoundSession>& sessions) {
    const std::string trimmed = Trim(filter, " ");
    std::string condition;
    std::vector<std::string> patterns;
    const auto comma = trimmed.find(',');
    if (trimmed.empty()) {
        condition = "c_dt_started != ''";
    } else if (comma == std::string::npos) {
        condition = "(c_dt_started like ?1) OR (c_tasklist_name like ?1)";
        patterns = {"%" + trimmed + "%"};
    } else {
        condition = "(c_dt_started like ?1) AND (c_tasklist_name like ?2)";
        patterns = {"%" + Trim(trimmed.substr(0, comma), " ") + "%",
                    "%" + Trim(trimmed.substr(comma + 1), " ") + "%"};
    }
    // Sessions started in the same second come in the reversed order of the
    // listing index: by list name, then GUID.
    DatabaseStatement search(Handle(),
                             "select c_guid,c_tasklist_name,c_dt_started from "
                             "tb_session where " +
                                 condition + " order by c_dt_started desc;");
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (!search.Bind(static_cast<int>(i) + 1, patterns[i])) {
            return false;
        }
    }
    // A long history lists 100,000 sessions: read the columns in place and
    // allocate only the two texts kept per session.
    auto step = search.Next();
    for (; step == DatabaseStatement::Step::Row; step = search.Next()) {
        const std::string_view guid = search.View(0);
        const std::string_view listName = search.View(1);
        const std::string_view started = search.View(2);
        if (guid.data() == nullptr || listName.data() == nullptr || started.data() == nullptr) {
            return false;
        }
        std::string label;
        label.reserve(started.size() + 3 + listName.size());
        label.append(started).append(" - ").append(listName);
        // The third value is where the list name begins in the label: a start of 19 characters
        // plus the 3 of " - " gives 22.
        sessions.push_back({std::string(guid), std::move(label), started.size() + 3});
    }
    return step == DatabaseStatement::Step::Done;
}

// False for an unknown GUID, a NULL name or a failed read alike, with name left as it was. Of
// several rows with the GUID the first stored one counts.
bool Database::GetSessionListName(const std::string& guid, std::string& name) {
    DatabaseStatement statement(
        Handle(), "select c_tasklist_name from tb_session where c_guid=?1 order by rowid limit 1;");
    if (!statement.Bind(1, guid) || statement.Next() != DatabaseStatement::Step::Row ||
        statement.IsNull(0)) {
        return false;
    }
    name = statement.Text(0);
    return true;
}

// Rebuilds the tree WriteSession takes, with the list name from tb_session repeated in each visit.
// The root must come in empty. It is named and filled as rows are read, so after a false it may
// hold part of a session.
bool Database::LoadSession(const std::string& guid, StringRegistry& root) {
    if (!IsEmptyTree(root)) {
        return false;
    }
    root.SetName("metrics_list");
    std::string listName;
    if (!GetSessionListName(guid, listName)) {
        return false;
    }
    DatabaseStatement metrics(Handle(), std::string("select ") + kSessionMetricsColumns +
                                            " from tb_session_metrics where c_guid_session=?1 "
                                            "order by rowid;");
    if (!metrics.Bind(1, guid)) {
        return false;
    }
    std::vector<std::string> row;
    auto step = metrics.Next();
    for (; step == DatabaseStatement::Step::Row; step = metrics.Next()) {
        if (!metrics.RowTexts(row)) {
            return false;
        }
        auto node = root.AddChild("metrics", "");
        node->AddValue("metrics_session_guid", row[0]);
        node->AddValue("metrics_tasklist_name", listName);
        node->AddValue("metrics_activity_guid", row[1]);
        node->AddValue("metrics_activity_name", row[2]);
        node->AddValue("metrics_started", row[3]);
        node->AddValue("metrics_stopped", row[4]);
        node->AddValue("metrics_completed", row[5]);
    }
    if (step != DatabaseStatement::Step::Done) {
        return false;
    }
    // Pauses are added in a second pass because they are keyed by the visit's place in rowid
    // order. Each node gets a metrics_paused, "0" when nothing is stored.
    const int visits = root.GetChildCount("metrics");
    std::vector<long long> paused(static_cast<std::size_t>(visits), 0);
    if (!GetVisitPauses(guid, paused)) {
        return false;
    }
    for (int i = 0; i < visits; ++i) {
        root.GetChild("metrics", i)->AddValue("metrics_paused",
                                             std::to_string(paused[static_cast<std::size_t>(i)]));
    }
    return true;
}

// Adds each stored pause to the entry at its visit's place. The caller sizes paused to the number
// of visits and fills it with zeros, since values are added and the size is the upper bound: with
// 3 visits, a row for place 3 is passed over. Negative seconds count as 0. A file without the
// pauses table succeeds and changes nothing.
bool Database::GetVisitPauses(const std::string& guid, std::vector<long long>& paused) {
    if (!visitPauses_) {
        return true;
    }
    DatabaseStatement statement(Handle(),
                                "select c_visit,c_paused_seconds from quillmark_visit_pauses "
                                "where c_guid_session=?1;");
    if (!statement.Bind(1, guid)) {
        return false;
    }
    auto step = statement.Next();
    for (; step == DatabaseStatement::Step::Row; step = statement.Next()) {
        const long long visit = statement.Int64(0);
        if (visit >= 0 && visit < static_cast<long long>(paused.size())) {
            paused[static_cast<std::size_t>(visit)] += std::max(0LL, statement.Int64(1));
        }
    }
    return step == DatabaseStatement::Step::Done;
}

// Reads the visits in stored order together with their activities, then takes off the pauses in a
// second pass, since a pause is found by the visit's place among the results. After a false the
// results may be partly filled, their lengths not yet set.
bool Database::GetSessionResults(const std::string& guid, std::vector<SessionResult>& results) {
    // The activity as its list holds it now (the first stored row of its
    // GUID); its columns are NULL once it is removed.
    DatabaseStatement metrics(
        Handle(),
        "select m.c_name_activity,m.c_dt_started,m.c_dt_stopped,m.c_percent_completed,"
        "a.c_name,a.c_type,a.c_duration,a.c_settings from tb_session_metrics m "
        "left join tb_activity a on a.rowid=(select b.rowid from tb_activity b "
        "where b.c_guid=m.c_guid_activity order by b.rowid limit 1) "
        "where m.c_guid_session=?1 order by m.rowid;");
    if (!metrics.Bind(1, guid)) {
        return false;
    }
    results.clear();
    LocalTimeReader reader;
    auto step = metrics.Next();
    for (; step == DatabaseStatement::Step::Row; step = metrics.Next()) {
        for (int i = 0; i < 4; ++i) {
            if (metrics.IsNull(i)) {
                return false;
            }
        }
        SessionResult result;
        // The present name wins over the one saved with the visit, so a renamed activity shows its
        // new name and a removed one its old.
        result.activityName = metrics.IsNull(4) ? metrics.Text(0) : metrics.Text(4);
        result.started = metrics.Text(1);
        result.stopped = metrics.Text(2);
        result.percentCompleted = static_cast<float>(TextToFloat(metrics.Text(3)));
        // Kind, planned length and colour come from the activity; without it they keep the
        // defaults of SessionResult. The planned length is set just for type "0", and a negative
        // duration becomes 0.
        if (!metrics.IsNull(5)) {
            const std::string type = metrics.Text(5);
            if (type == "0") {
                result.kind = SessionResult::Kind::Timer;
                result.plannedSeconds = std::max<long long>(0, metrics.Int64(6));
            } else if (type == "1") {
                result.kind = SessionResult::Kind::Reminder;
            }
            // This Activity serves only to parse the settings. The text is also searched for
            // bg_color:, so that settings which parse without naming a colour do not count as
            // having one.
            Activity colours(ActivityType::Timer, "", "", "");
            const std::string settings = metrics.IsNull(7) ? std::string() : metrics.Text(7);
            result.hasColour = colours.ParseSettings(settings) &&
                               settings.find("bg_color:") != std::string::npos;
            result.colour = colours.GetBackgroundColour();
        }
        results.push_back(std::move(result));
    }
    std::vector<long long> paused(results.size(), 0);
    if (step != DatabaseStatement::Step::Done || !GetVisitPauses(guid, paused)) {
        return false;
    }
    for (std::size_t i = 0; i < results.size(); ++i) {
        results[i].pausedSeconds = paused[i];
        results[i].seconds =
            VisitSeconds(reader, results[i].started, results[i].stopped, paused[i]);
    }
    return true;
}

namespace {

// Per session: its first start, last stop, real seconds, visits, completed
// visits and mean percentage within 0..100, as SummariseVisits sums them.
const char kSummaryColumns[] =
    "min(case when length(c_dt_started)=19 then c_dt_started end),"
    "max(case when length(c_dt_stopped)=19 then c_dt_stopped end),"
    "sum(max(0,coalesce(local_seconds(c_dt_started,c_dt_stopped),0))),count(*),"
    "sum(cast(c_percent_completed as real)>=99.999),"
    "avg(min(100.0,max(0.0,cast(c_percent_completed as real))))";

// Reads the six columns of kSummaryColumns from index first on: 0 when they lead the select, 1
// when the session GUID stands before them. The SQL checks only a time's length, so 19 characters
// that are no date are cleared here. Without visits min, max and avg give NULL, read as empty
// texts and 0. The mean is of clamped values: visits at 150 and 50 percent give 75. Taking the
// pauses off the seconds is left to the callers.
SessionSummary SummaryOf(DatabaseStatement& statement, int first) {
    SessionSummary summary;
    summary.started = statement.IsNull(first) ? std::string() : statement.Text(first);
    summary.stopped = statement.IsNull(first + 1) ? std::string() : statement.Text(first + 1);
    if (!IsValidDateTimeText(summary.started)) {
        summary.started.clear();
    }
    if (!IsValidDateTimeText(summary.stopped)) {
        summary.stopped.clear();
    }
    summary.seconds = statement.Int64(first + 2);
    summary.visits = statement.Int64(first + 3);
    summary.done = statement.Int64(first + 4);
    summary.completion = statement.IsNull(first + 5) ? 0.0 : statement.Double(first + 5);
    return summary;
}

}  // namespace

bool Database::GetSessionSummary(const std::string& guid, SessionSummary& summary) {
    std::unordered_map<std::string, SessionSummary> found;
    if (!GetSessionSummaries({guid}, found)) {
        return false;
    }
    summary = found[guid];
    return true;
}

// Adds or overwrites one entry per GUID and leaves the map's other entries alone. An aggregate
// without group by yields one row even when nothing matches, so a GUID without visits gets an
// entry with 0 visits, and a step that gives no row is an error.
bool Database::GetSessionSummaries(const std::vector<std::string>& guids,
                                   std::unordered_map<std::string, SessionSummary>& summaries) {
    // Per session a seek in the visits index, which carries every column
    // read, and one in the pauses' (of its visits only), in one statement
    // prepared once for all.
    const std::string pauses =
        visitPauses_ ? ",(select coalesce(sum(max(0,p.c_paused_seconds)),0) from "
                       "quillmark_visit_pauses p where p.c_guid_session=?1 and p.c_visit<"
                       "(select count(*) from tb_session_metrics n where n.c_guid_session=?1))"
                     : ",0";
    // The pauses' sum follows the six summary columns and is thus column 6; a file without the
    // table gets a constant 0 there, which keeps the index the same.
    DatabaseStatement statement(Handle(), std::string("select ") + kSummaryColumns + pauses +
                                              " from tb_session_metrics where c_guid_session=?1;");
    for (const std::string& guid : guids) {
        statement.Reset();
        if (!statement.Bind(1, guid) || statement.Next() != DatabaseStatement::Step::Row) {
            return false;
        }
        SessionSummary summary = SummaryOf(statement, 0);
        summary.seconds = std::max(0LL, summary.seconds - statement.Int64(6));
        summaries[guid] = std::move(summary);
    }
    return true;
}

// Replaces the map with the summaries of the sessions that have visits. Unlike in the form with
// GUIDs, a session without visits gets no entry, so a caller has to expect a missing key. After a
// false the map may be incomplete or hold lengths with pauses still in them.
bool Database::GetSessionSummaries(std::unordered_map<std::string, SessionSummary>& summaries) {
    // One scan of the visits index, session after session: no sort.
    DatabaseStatement statement(Handle(), std::string("select c_guid_session,") +
                                              kSummaryColumns +
                                              " from tb_session_metrics group by c_guid_session;");
    summaries.clear();
    auto step = statement.Next();
    for (; step == DatabaseStatement::Step::Row; step = statement.Next()) {
        summaries.emplace(statement.Text(0), SummaryOf(statement, 1));
    }
    if (step != DatabaseStatement::Step::Done) {
        return false;
    }
    if (!visitPauses_) {
        return true;
    }
    // Few visits are paused: their sums come off the sessions' after.
    DatabaseStatement pauses(Handle(),
                             "select c_guid_session,c_visit,c_paused_seconds from "
                             "quillmark_visit_pauses;");
    step = pauses.Next();
    for (; step == DatabaseStatement::Step::Row; step = pauses.Next()) {
        const auto found = summaries.find(pauses.Text(0));
        // A pause counts only if its session has visits and its place is below their number; a row
        // beyond the last visit would otherwise shorten the session.
        if (found != summaries.end() && pauses.Int64(1) >= 0 &&
            pauses.Int64(1) < found->second.visits) {
            found->second.seconds =
                std::max(0LL, found->second.seconds - std::max(0LL, pauses.Int64(2)));
        }
    }
    return step == DatabaseStatement::Step::Done;
}

void Database::DeleteSession(const std::string& guid) { DeleteSessions({guid}); }

// Deletes the session row, visits and pauses of each GUID in one transaction, kept only by the
// Commit at the end. Progress is told the number done after each 256 sessions, still before that
// commit: 600 GUIDs give 256 and 512, with no call for the last 88.
void Database::DeleteSessions(const std::vector<std::string>& guids,
                              const std::function<void(std::size_t done)>& progress) {
    constexpr std::size_t kProgressStep = 256;
    Group group(*this);
    DatabaseStatement session(Handle(), "delete from tb_session where c_guid=?1;");
    DatabaseStatement metrics(Handle(), "delete from tb_session_metrics where c_guid_session=?1;");
    DatabaseStatement pauses(Handle(), visitPauses_ ? "delete from quillmark_visit_pauses where "
                                                      "c_guid_session=?1;"
                                                    : "select 1;");
    for (std::size_t i = 0; i < guids.size(); ++i) {
        if (!session.RunBound({guids[i]})) {
            Refuse("Unable to remove session content from database.");
        }
        if (!metrics.RunBound({guids[i]}) || (visitPauses_ && !pauses.RunBound({guids[i]}))) {
            Refuse("Unable to remove session metric content from database.");
        }
        if (progress && (i + 1) % kProgressStep == 0) {
            progress(i + 1);
        }
    }
    group.Commit();
}

// Hands over the visits session by session in the order of guids, and within a session in stored
// order. A GUID without a session row is skipped, not an error. A false may come after earlier
// sessions have already reached the callback, since each is passed on once it is complete.
bool Database::ForEachVisit(const std::vector<std::string>& guids,
                            const std::function<void(const Visit&)>& visit) {
    DatabaseStatement session(Handle(),
                              "select c_tasklist_name,c_dt_started from tb_session "
                              "where c_guid=?1 order by rowid limit 1;");
    DatabaseStatement metrics(Handle(),
                              "select c_name_activity,c_dt_started,c_dt_stopped,"
                              "c_percent_completed from tb_session_metrics "
                              "where c_guid_session=?1 order by rowid;");
    LocalTimeReader reader;
    // A session's visits, held until its length is known.
    std::vector<Visit> rows;
    for (const auto& guid : guids) {
        session.Reset();
        if (!session.Bind(1, guid)) {
            return false;
        }
        const auto found = session.Next();
        if (found == DatabaseStatement::Step::Error) {
            return false;
        }
        if (found == DatabaseStatement::Step::Done) {
            continue;
        }
        const std::string listName = session.Text(0);
        const std::string sessionStarted = session.Text(1);
        metrics.Reset();
        if (!metrics.Bind(1, guid)) {
            return false;
        }
        rows.clear();
        long long sessionSeconds = 0;
        auto step = metrics.Next();
        for (; step == DatabaseStatement::Step::Row; step = metrics.Next()) {
            Visit row;
            row.sessionStarted = sessionStarted;
            row.listName = listName;
            row.activityName = metrics.Text(0);
            row.started = metrics.Text(1);
            row.stopped = metrics.Text(2);
            row.percentCompleted = metrics.Text(3);
            row.seconds = VisitSeconds(reader, row.started, row.stopped);
            sessionSeconds += row.seconds;
            rows.push_back(std::move(row));
        }
        if (step != DatabaseStatement::Step::Done) {
            return false;
        }
        std::vector<long long> paused(rows.size(), 0);
        if (!GetVisitPauses(guid, paused)) {
            return false;
        }
        sessionSeconds = 0;
        // Lengths less pauses, and their sum: visits of 600 and 300 seconds with 60 paused in the
        // second give 600 and 240, and 840 for the session.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].seconds = VisitSeconds(reader, rows[i].started, rows[i].stopped, paused[i]);
            sessionSeconds += rows[i].seconds;
        }
        for (Visit& row : rows) {
            row.sessionSeconds = sessionSeconds;
            visit(row);
        }
    }
    return true;
}

}  // namespace quillmark
