/*
 * Wraps one SQLite statement from prepare to finalize. A null statement_ marks an object that
 * could not be prepared, and the other calls test for it, so a caller may skip the check and still
 * get a failure or an empty value. The usual order is to bind, step with Next until it stops
 * returning Row, and read columns in between; Reset or RunBound starts over. Prepare and step
 * failures are copied into a per-thread record that LastError reads.
 */
#include "store/DatabaseStatement.h"

#include <sqlite3.h>

#include <cstring>

namespace quillmark {

namespace {

struct Failure {
    sqlite3* connection = nullptr;
    std::string reason;
};

// One slot per thread: a later failure replaces the earlier one, whichever connection it came
// from.
thread_local Failure lastFailure;

}  // namespace

void DatabaseStatement::NoteError(sqlite3* connection) const {
    const int system = sqlite3_system_errno(connection);
    lastFailure.connection = connection;
    lastFailure.reason = sqlite3_errmsg(connection);
    if (system != 0) {
        lastFailure.reason += std::string(" (") + std::strerror(system) + ")";
    }
}

std::string DatabaseStatement::LastError(sqlite3* connection) {
    return lastFailure.connection == connection ? lastFailure.reason : std::string();
}

DatabaseStatement::DatabaseStatement(sqlite3* connection, const std::string& sql) {
    if (connection == nullptr || sql.empty()) {
        return;
    }
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(connection, sql.c_str(), static_cast<int>(sql.size()), &statement_,
                           &tail) != SQLITE_OK) {
        NoteError(connection);
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        return;
    }
    // A second statement in the text would silently never run.
    const char* end = sql.c_str() + sql.size();
    // SQLite leaves tail just past the first statement. For "select 1; " only a blank remains and
    // the statement stays; for "select 1; select 2" the loop stops at the second "s" and drops it.
    for (; tail != nullptr && tail < end; ++tail) {
        if (*tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n' && *tail != ';') {
            sqlite3_finalize(statement_);
            statement_ = nullptr;
            return;
        }
    }
}

DatabaseStatement::~DatabaseStatement() { sqlite3_finalize(statement_); }

bool DatabaseStatement::Bind(int index, const std::string& text) {
    return IsValid() &&
           sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

DatabaseStatement::Step DatabaseStatement::Next() {
    if (!IsValid()) {
        return Step::Error;
    }
    switch (sqlite3_step(statement_)) {
        case SQLITE_ROW:
            return Step::Row;
        case SQLITE_DONE:
            return Step::Done;
        default:
            // The connection is not stored here, so it is asked of the statement.
            NoteError(sqlite3_db_handle(statement_));
            return Step::Error;
    }
}

bool DatabaseStatement::Run() {
    Step step = Next();
    while (step == Step::Row) {
        step = Next();
    }
    return step == Step::Done;
}

void DatabaseStatement::Reset() {
    if (IsValid()) {
        sqlite3_reset(statement_);
    }
}

bool DatabaseStatement::RunBound(const std::vector<std::string>& values) {
    // SQLite refuses to bind to a statement that has been stepped and not reset, so this must come
    // before the binds.
    Reset();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Vector positions count from 0 and SQL parameters from 1: values[0] goes to ?1.
        if (!Bind(static_cast<int>(i) + 1, values[i])) {
            return false;
        }
    }
    return Run();
}

int DatabaseStatement::ColumnCount() const {
    return IsValid() ? sqlite3_column_count(statement_) : 0;
}

std::string DatabaseStatement::ColumnName(int column) const {
    const char* name = IsValid() ? sqlite3_column_name(statement_, column) : nullptr;
    return name == nullptr ? std::string() : std::string(name);
}

bool DatabaseStatement::IsNull(int column) const {
    return !IsValid() || sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::string DatabaseStatement::Text(int column) const { return std::string(View(column)); }

std::string_view DatabaseStatement::View(int column) const {
    if (!IsValid()) {
        return std::string_view();
    }
    const auto* text = sqlite3_column_text(statement_, column);
    if (text == nullptr) {
        return std::string_view();
    }
    // The length is asked for after the text, since reading the text may convert the value and
    // change its byte count.
    return std::string_view(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

long long DatabaseStatement::Int64(int column) const {
    return statement_ == nullptr ? 0 : sqlite3_column_int64(statement_, column);
}

double DatabaseStatement::Double(int column) const {
    return statement_ == nullptr ? 0.0 : sqlite3_column_double(statement_, column);
}

bool DatabaseStatement::RowTexts(std::vector<std::string>& values, int nullable) const {
    values.resize(static_cast<std::size_t>(ColumnCount()));
    for (int i = 0; i < ColumnCount(); ++i) {
        // With nullable 2, a NULL in column 2 becomes empty text, but one in column 1 ends the
        // copy, leaving values resized and only column 0 filled from this row.
        if (IsNull(i) && i != nullable) {
            return false;
        }
        values[static_cast<std::size_t>(i)] = IsNull(i) ? "" : Text(i);
    }
    return true;
}

}  // namespace quillmark
