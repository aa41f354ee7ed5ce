// Database: the list records. Each table's columns are named once, beside
// the row field each one fills; reading and writing both go by that list.
#include "store/Database.h"

#include <cstddef>
#include <string>
#include <vector>

#include "model/StoredLists.h"
#include "model/StoredListsReader.h"
#include "store/DatabaseGroup.h"
#include "store/DatabaseStatement.h"

namespace quillmark {

namespace {

template <typename Row>
struct Column {
    const char* name;
    std::string Row::*field;
    bool nullable;  // another writer may leave it NULL; it reads as empty text
};

// In the order of the tables' own columns.
const Column<StoredListRow> kListColumns[] = {
    {"c_name", &StoredListRow::name, false},
    {"c_guid", &StoredListRow::guid, false},
    {"c_settings", &StoredListRow::settings, true},
};
const Column<StoredActivityRow> kActivityColumns[] = {
    {"c_type", &StoredActivityRow::type, false},
    {"c_guid", &StoredActivityRow::guid, false},
    {"c_parent_guid", &StoredActivityRow::parentGuid, false},
    {"c_name", &StoredActivityRow::name, false},
    {"c_duration", &StoredActivityRow::duration, false},
    {"c_settings", &StoredActivityRow::settings, true},
};
// Beside the five tables (ExtensionSteps.cpp).
const Column<StoredScheduleRow> kScheduleColumns[] = {
    {"c_list_guid", &StoredScheduleRow::listGuid, false},
    {"c_days", &StoredScheduleRow::days, false},
    {"c_time", &StoredScheduleRow::time, false},
    {"c_kind", &StoredScheduleRow::kind, false},
};
const char* const kScheduleTable = "quillmark_schedule";
const Column<StoredListOptionRow> kListOptionColumns[] = {
    {"c_list_guid", &StoredListOptionRow::listGuid, false},
    {"c_name", &StoredListOptionRow::name, false},
    {"c_value", &StoredListOptionRow::value, false},
};
const char* const kListOptionTable = "quillmark_list_options";

template <typename Row, std::size_t N>
std::string SelectFrom(const char* table, const Column<Row> (&columns)[N]) {
    std::string names;
    for (const auto& column : columns) {
        names += (names.empty() ? "" : ",") + std::string(column.name);
    }
    return "select " + names + " from " + table;
}

template <typename Row, std::size_t N>
std::string InsertInto(const char* table, const Column<Row> (&columns)[N]) {
    std::string names;
    std::string values;
    for (std::size_t i = 0; i < N; ++i) {
        names += (i == 0 ? "" : ",") + std::string(columns[i].name);
        values += (i == 0 ? "?" : ",?") + std::to_string(i + 1);
    }
    return "insert into " + std::string(table) + " (" + names + ") VALUES (" + values + ");";
}

// False when a column that may not be NULL is.
template <typename Row, std::size_t N>
bool ReadRow(const DatabaseStatement& statement, const Column<Row> (&columns)[N], Row& row) {
    for (std::size_t i = 0; i < N; ++i) {
        const int index = static_cast<int>(i);
        if (!columns[i].nullable && statement.IsNull(index)) {
            return false;
        }
        row.*columns[i].field = statement.Text(index);
    }
    return true;
}

// Hands every row to `take`; false when a read fails or a row lacks a column.
template <typename Row, std::size_t N, typename Take>
bool ReadRows(DatabaseStatement& statement, const Column<Row> (&columns)[N], Take take) {
    Row row;
    auto step = statement.Next();
    for (; step == DatabaseStatement::Step::Row; step = statement.Next()) {
        if (!ReadRow(statement, columns, row)) {
            return false;
        }
        take(row);
    }
    return step == DatabaseStatement::Step::Done;
}

template <typename Row, std::size_t N>
bool InsertRows(sqlite3* handle, const char* table, const Column<Row> (&columns)[N],
                const std::vector<Row>& rows) {
    DatabaseStatement insert(handle, InsertInto(table, columns));
    std::vector<std::string> values(N);
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < N; ++i) {
            values[i] = row.*columns[i].field;
        }
        if (!insert.RunBound(values)) {
            return false;
        }
    }
    return true;
}

// The rows of an extension table that can be read; a row with a NULL
// column is left out. Empty for a file without the table.
template <typename Row, std::size_t N>
bool ReadExtensionRows(Database& database, sqlite3* handle, const char* table,
                       const Column<Row> (&columns)[N], std::vector<Row>& rows) {
    rows.clear();
    if (!database.TableExists(table)) {
        return true;
    }
    DatabaseStatement statement(handle, SelectFrom(table, columns) + " order by rowid;");
    Row row;
    auto step = statement.Next();
    for (; step == DatabaseStatement::Step::Row; step = statement.Next()) {
        if (ReadRow(statement, columns, row)) {
            rows.push_back(row);
        }
    }
    return step == DatabaseStatement::Step::Done;
}

// Replaces the rows of an extension table. Only a file opened without the
// program's ladder (a test's) lacks the table; it can keep no rows.
template <typename Row, std::size_t N>
bool ReplaceExtensionRows(Database& database, sqlite3* handle, const char* table,
                          const Column<Row> (&columns)[N], const std::vector<Row>& rows) {
    if (!database.TableExists(table)) {
        return rows.empty();
    }
    return database.Execute(std::string("delete from ") + table + ";") &&
           InsertRows(handle, table, columns, rows);
}

}  // namespace

// The reader gets every list before the first activity, and no activities at all when the list
// rows fail. The empty GUID is not used: Activities::All has no parameter to bind.
bool Database::ReadLists(StoredListsReader& reader) {
    return ReadListRows(reader) && ReadActivityRows(reader, Activities::All, "");
}

bool Database::ReadListRows(StoredListsReader& reader) {
    DatabaseStatement lists(Handle(),
                            SelectFrom("tb_activity_list", kListColumns) + " order by rowid;");
    return ReadRows(lists, kListColumns,
                    [&reader](const StoredListRow& row) { reader.AddList(row); });
}

bool Database::ReadActivityRows(StoredListsReader& reader, Activities which,
                                const std::string& parentGuid) {
    // The parent GUID is compared as the reader compares it: as the text
    // the row reads as. A row without one goes with the others, where it
    // fails the read as it would in one pass. A row whose list is gone goes
    // with the list asked for.
    const std::string gone =
        "cast(c_parent_guid as text) not in (select cast(c_guid as text) from tb_activity_list)";
    const std::string where[] = {
        "", " where cast(c_parent_guid as text)=?1 or " + gone,
        " where not (cast(c_parent_guid as text) is ?1 or coalesce(" + gone + ",0))"};
    DatabaseStatement activities(Handle(), SelectFrom("tb_activity", kActivityColumns) +
                                               where[static_cast<int>(which)] + " order by rowid;");
    if (which != Activities::All && !activities.Bind(1, parentGuid)) {
        return false;
    }
    return ReadRows(activities, kActivityColumns,
                    [&reader](const StoredActivityRow& row) { reader.AddActivity(row); });
}

bool Database::SaveLists(const StoredLists& rows) {
    Group group(*this);
    if (!Execute("delete from tb_activity_list;") || !Execute("delete from tb_activity;") ||
        !InsertRows(Handle(), "tb_activity", kActivityColumns, rows.activities) ||
        !InsertRows(Handle(), "tb_activity_list", kListColumns, rows.lists) ||
        !ReplaceExtensionRows(*this, Handle(), kScheduleTable, kScheduleColumns, rows.schedules) ||
        !ReplaceExtensionRows(*this, Handle(), kListOptionTable, kListOptionColumns,
                              rows.options)) {
        return false;
    }
    group.Commit();
    return true;
}

bool Database::ReadSchedules(std::vector<StoredScheduleRow>& rows) {
    return ReadExtensionRows(*this, Handle(), kScheduleTable, kScheduleColumns, rows);
}

bool Database::ReadListOptions(std::vector<StoredListOptionRow>& rows) {
    return ReadExtensionRows(*this, Handle(), kListOptionTable, kListOptionColumns, rows);
}

}  // namespace quillmark
