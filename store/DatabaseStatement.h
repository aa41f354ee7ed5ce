#pragma once

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace quillmark {

// One prepared SQL statement of a connection, finalized when it goes. Values
// reach SQL only through Bind, never as part of the statement text, so no
// text can change what the statement does. The connection must outlive it.
class DatabaseStatement {
public:
    enum class Step { Row, Done, Error };

    // Prepares exactly one statement; IsValid is false when SQLite refuses
    // the text or the text holds a second statement after the first.
    DatabaseStatement(sqlite3* connection, const std::string& sql);
    ~DatabaseStatement();
    DatabaseStatement(const DatabaseStatement&) = delete;
    DatabaseStatement& operator=(const DatabaseStatement&) = delete;

    bool IsValid() const { return statement_ != nullptr; }

    // Binds a copy of `text` to the 1-based parameter `index`.
    bool Bind(int index, const std::string& text);

    Step Next();
    // Steps through to the end; true when the statement completed.
    bool Run();
    // Makes the statement ready to run again; bindings are kept until rebound.
    void Reset();
    // Runs the statement again from the start with `values` bound to the
    // parameters 1..n in order; false when a bind or the run fails.
    bool RunBound(const std::vector<std::string>& values);

    int ColumnCount() const;
    std::string ColumnName(int column) const;
    bool IsNull(int column) const;
    // The value of the current row as text; empty for NULL.
    std::string Text(int column) const;
    // The same without a copy, valid only until the next step or reset; its
    // data() is null exactly when the value is NULL.
    std::string_view View(int column) const;
    // The value as a whole number (SQLite's conversion; 0 for NULL).
    long long Int64(int column) const;
    // The value as a real number (SQLite's conversion; 0 for NULL).
    double Double(int column) const;
    // Copies the current row into `values`, one text per column; false when
    // a column is NULL, but for column `nullable`, whose NULL reads as empty
    // text.
    bool RowTexts(std::vector<std::string>& values, int nullable = -1) const;

    // Why the last statement of `connection` that failed (to prepare or to
    // step) on this thread failed: SQLite's words and, for a failed file
    // access, the system's. Kept from the moment of the failure, since what
    // runs after it (a rollback, another statement's finalize) clears the
    // connection's own error. Empty when none failed.
    static std::string LastError(sqlite3* connection);

private:
    void NoteError(sqlite3* connection) const;

    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace quillmark
