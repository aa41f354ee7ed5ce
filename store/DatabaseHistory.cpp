// Database: the session history. A session is saved from and loaded into a
// "metrics_list" tree; the history is searched, read as results or visits,
// and deleted session by session.
#include "store/Database.h"

#include "model/StringRegistry.h"
#include "store/DatabaseGroup.h"
#include "store/DatabaseStatement.h"
#include "util/TextUtility.h"

namespace quillmark {

namespace {

// The order fixes the indexes used in WriteSession: 0 session GUID, 1 list name, 2 activity GUID,
// 3 activity name, 4 started, 5 stopped, 6 completed. Moving a key means changing those indexes
// too.
const std::vector<const char*> kMetricsKeys = {"metrics_session_guid",  "metrics_tasklist_name",
                                               "metrics_activity_guid", "metrics_activity_name",
                                               "metrics_started",       "metrics_stopped",
                                               "metrics_completed"};

// Shared by the insert in WriteSession and the select in LoadSession, so the order here must match
// both the values bound to ?1 to ?6 and row[0] to row[5]. The list name is absent because it is
// stored once, in the session row.
const char* const kSessionMetricsColumns =
    "c_guid_session,c_guid_activity,c_name_activity,c_dt_started,c_dt_stopped,"
    "c_percent_completed";

}  // namespace

bool Database::SaveSession(const StringRegistry& root) { return WriteSession(root, false); }

bool Database::ReplaceSession(const StringRegistry& root) { return WriteSession(root, true); }

// Reads the whole tree into memory before the transaction begins, so an incomplete entry is
// refused without touching the database. Every return of false after that point leaves the group
// uncommitted, which rolls back the deletes and inserts made so far.
bool Database::WriteSession(const StringRegistry& root, bool replaceVisits) {
    if (root.GetName() != "metrics_list") {
        return false;
    }
    const int count = root.GetChildCount("metrics");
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

    // The first visit stands for the session: its GUID, list name and start time become the
    // session row, so the session starts when its first visit does.
    const auto& first = metrics.front();
    Group group(*this);
    // A failure here may have ended the transaction itself (a rollback);
    // going on would commit every later insert on its own.
    if (!DatabaseStatement(Handle(), "delete from tb_session where c_guid=?1;")
             .RunBound({first[0]})) {
        return false;
    }
    // Without this step the new visits join the stored ones. With 3 visits stored and a tree of 4,
    // SaveSession ends with 7 rows and ReplaceSession with 4.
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
    // Prepared once and run for each visit. The rows go in by tree order, and the readers below
    // sort by rowid to get that order back.
    DatabaseStatement insertMetrics(Handle(), std::string("insert into tb_session_metrics (") +
                                                  kSessionMetricsColumns +
                                                  ") VALUES (?1,?2,?3,?4,?5,?6);");
    for (const auto& m : metrics) {
        // m[1], the list name, is skipped on purpose: it has no column here, and LoadSession puts
        // it back from the session row.
        if (!insertMetrics.RunBound({m[0], m[2], m[3], m[4], m[5], m[6]})) {
            return false;
        }
    }
    group.Commit();
    return true;
}

// Builds the condition from fixed text only; what the user typed travels as bound patterns.
// Matches are appended, so entries already in the vector stay, and after a failed read those found
// before it stay too.
bool Database::FindSessions(const std::string& filter,
                            std::vector<std::pair<std::string, std::string>>& sessions) {
    const std::string trimmed = Trim(filter, " ");
    std::string condition;
    std::vector<std::string> patterns;
    const auto comma = trimmed.find(',');
    if (trimmed.empty()) {
        condition = "c_dt_started != ''";
    } else if (comma == std::string::npos) {
        // Both places name ?1, so the single pattern is bound once and tested against either
        // column.
        condition = "(c_dt_started like ?1) OR (c_tasklist_name like ?1)";
        patterns = {"%" + trimmed + "%"};
    } else {
        // Only the first comma splits: "2017-01, a, b" looks for "%2017-01%" in the start and "%a,
        // b%" in the list name. An empty side gives "%%", which matches any text, so ", b" filters
        // by list name alone.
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
    // SQL parameters count from 1, the vector from 0. With an empty filter there is no pattern and
    // nothing to bind.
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
        // A null data pointer marks a NULL column, as distinct from empty text, which is accepted.
        if (guid.data() == nullptr || listName.data() == nullptr || started.data() == nullptr) {
            return false;
        }
        std::string label;
        // The 3 is the length of " - ": a start of 19 characters and the list name "Daily" need 19
        // + 3 + 5 = 27, so the label is allocated once.
        label.reserve(started.size() + 3 + listName.size());
        label.append(started).append(" - ").append(listName);
        // The GUID is copied here because the views point into the current row and do not outlive
        // the next step.
        sessions.emplace_back(std::string(guid), std::move(label));
    }
    // The loop ends on anything but a row; only Done means that every match was read.
    return step == DatabaseStatement::Step::Done;
}

// Doubles as the existence check for LoadSession. `name` is assigned only on success, and a NULL
// list name counts as not found.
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

bool Database::LoadSession(const std::string& guid, StringRegistry& root) {
    if (!IsEmptyTree(root)) {
        return false;
    }
    // The name is set before the session is looked up, so an unknown GUID still leaves `root`
    // renamed, though without children. A later read failure leaves the visits added so far.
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
        // Rebuilds the seven entries that WriteSession requires, so a loaded tree can be saved
        // again. A session without visits gives a tree without children and still counts as
        // loaded.
        auto node = root.AddChild("metrics", "");
        node->AddValue("metrics_session_guid", row[0]);
        node->AddValue("metrics_tasklist_name", listName);
        node->AddValue("metrics_activity_guid", row[1]);
        node->AddValue("metrics_activity_name", row[2]);
        node->AddValue("metrics_started", row[3]);
        node->AddValue("metrics_stopped", row[4]);
        node->AddValue("metrics_completed", row[5]);
    }
    return step == DatabaseStatement::Step::Done;
}

bool Database::GetSessionResults(const std::string& guid, std::vector<SessionResult>& results) {
    // The last column is the activity's current name, NULL once it is removed.
    DatabaseStatement metrics(
        Handle(),
        "select m.c_name_activity,m.c_dt_started,m.c_dt_stopped,m.c_percent_completed,"
        "(select a.c_name from tb_activity a where a.c_guid=m.c_guid_activity order by a.rowid "
        "limit 1) from tb_session_metrics m where m.c_guid_session=?1 order by m.rowid;");
    if (!metrics.Bind(1, guid)) {
        return false;
    }
    // Cleared only once the query is ready to run, so a failed bind leaves the caller's earlier
    // results in place.
    results.clear();
    auto step = metrics.Next();
    for (; step == DatabaseStatement::Step::Row; step = metrics.Next()) {
        // Only the first four columns must be present; the fifth may be NULL and is handled below.
        for (int i = 0; i < 4; ++i) {
            if (metrics.IsNull(i)) {
                return false;
            }
        }
        SessionResult result;
        // Prefers the current name: a visit recorded as "Read" whose activity is now called
        // "Study" shows "Study", and "Read" again once that activity is removed.
        result.activityName = metrics.IsNull(4) ? metrics.Text(0) : metrics.Text(4);
        result.started = metrics.Text(1);
        result.stopped = metrics.Text(2);
        result.percentCompleted = static_cast<float>(TextToFloat(metrics.Text(3)));
        results.push_back(std::move(result));
    }
    return step == DatabaseStatement::Step::Done;
}

void Database::DeleteSession(const std::string& guid) { DeleteSessions({guid}); }

// One transaction covers all the GUIDs, and Refuse leaves by exception, so a failure at the last
// session also restores the first. A GUID that matches no row deletes nothing and is no failure.
void Database::DeleteSessions(const std::vector<std::string>& guids,
                              const std::function<void(std::size_t done)>& progress) {
    constexpr std::size_t kProgressStep = 256;
    Group group(*this);
    // Declared after the group, so both statements are destroyed before its destructor rolls back.
    DatabaseStatement session(Handle(), "delete from tb_session where c_guid=?1;");
    DatabaseStatement metrics(Handle(), "delete from tb_session_metrics where c_guid_session=?1;");
    for (std::size_t i = 0; i < guids.size(); ++i) {
        if (!session.RunBound({guids[i]})) {
            Refuse("Unable to remove session content from database.");
        }
        if (!metrics.RunBound({guids[i]})) {
            Refuse("Unable to remove session metric content from database.");
        }
        // Reports full steps only: 600 sessions give calls with 256 and 512, and none for the
        // remainder. The calls come before the commit, so the counts are provisional, and an
        // exception from `progress` undoes everything.
        if (progress && (i + 1) % kProgressStep == 0) {
            progress(i + 1);
        }
    }
    group.Commit();
}

// Prepares both queries once and reuses them for each GUID, which keeps a long export from
// compiling SQL per session. A GUID listed twice has its visits delivered twice.
bool Database::ForEachVisit(const std::vector<std::string>& guids,
                            const std::function<void(const Visit&)>& visit) {
    DatabaseStatement session(Handle(),
                              "select c_tasklist_name,c_dt_started from tb_session "
                              "where c_guid=?1 order by rowid limit 1;");
    DatabaseStatement metrics(Handle(),
                              "select c_name_activity,c_dt_started,c_dt_stopped,"
                              "c_percent_completed from tb_session_metrics "
                              "where c_guid_session=?1 order by rowid;");
    // One object is refilled for every visit, so the callback must copy what it wants to keep.
    Visit row;
    for (const auto& guid : guids) {
        // SQLite refuses to bind to a statement that is still on a row, and this query stops at
        // its first row without being run to its end.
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
        // Set once per session and left standing while the loop below replaces the four visit
        // texts.
        row.listName = session.Text(0);
        row.sessionStarted = session.Text(1);
        metrics.Reset();
        if (!metrics.Bind(1, guid)) {
            return false;
        }
        auto step = metrics.Next();
        for (; step == DatabaseStatement::Step::Row; step = metrics.Next()) {
            row.activityName = metrics.Text(0);
            row.started = metrics.Text(1);
            row.stopped = metrics.Text(2);
            row.percentCompleted = metrics.Text(3);
            visit(row);
        }
        // Visits handed over before the error are not taken back; the caller has to discard them
        // when it gets false.
        if (step != DatabaseStatement::Step::Done) {
            return false;
        }
    }
    return true;
}

}  // namespace quillmark
