/*
 * Brings a database file up to the newest extension version by running the steps it lacks, in
 * order. Climb reads the version, returns at once if nothing is lacking, then checks that the file
 * can be written and copies it aside unless it is fresh, before any step runs. Each step commits
 * together with its version record, so a climb that stops midway can resume from the last
 * committed step. The version comes from the version table when there is one, otherwise from what
 * the leading steps recognise in the file.
 */
#include "store/ExtensionLadder.h"

#include <sqlite3.h>
#include <unistd.h>

#include <exception>

#include "store/DamagedDatabaseCopy.h"
#include "store/Database.h"
#include "store/DatabaseGroup.h"
#include "store/DatabaseStatement.h"
#include "util/DetailedError.h"
#include "util/FileUtility.h"
#include "util/TextUtility.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

const char* const kVersionTable = "quillmark_extension";
const char* const kCreateVersionTable =
    "create table if not exists quillmark_extension (c_name TEXT NOT NULL PRIMARY KEY,"
    "c_version INTEGER NOT NULL);";
// The row of this program's extensions; other names are left to whoever
// wrote them.
const char* const kLadderName = "quillmark";

[[noreturn]] void Refuse(const Database& database, const char* message, const std::string& reason) {
    throw DetailedError(message, FileFailureDetail(database.GetPath(), reason));
}

// A version as stored: digits only, within an int.
bool ParseVersion(const std::string& text, int& version) {
    // Nine digits reach at most 999999999, which fits a 32-bit int; ten might not, so even
    // "2147483647" is refused. A minus sign is not a digit, so "-1" fails too.
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    version = TextToInt(text);
    return true;
}

}  // namespace

int ExtensionLadder::Recognisable() const {
    int count = 0;
    // Counting stops at the first step without a `present`; one on a later step is ignored.
    while (count < Newest() && steps_[count].present) {
        ++count;
    }
    return count;
}

int ExtensionLadder::ReadVersion(Database& database) const {
    if (!database.TableExists(kVersionTable)) {
        int version = 0;
        // The bound keeps an empty `present` from being called. The first step not found ends the
        // count, even if a later one would be found.
        while (version < Recognisable() && steps_[version].present(database)) {
            ++version;
        }
        return version;
    }
    DatabaseStatement read(database.Handle(),
                           "select c_version from quillmark_extension where c_name=?1;");
    // A failed bind, a failed read and a missing row all end in the same refusal.
    if (!read.Bind(1, kLadderName) || read.Next() != DatabaseStatement::Step::Row) {
        Refuse(database, TrLater("Invalid or missing database version."),
               "no version in quillmark_extension");
    }
    int version = 0;
    if (!ParseVersion(read.Text(0), version)) {
        Refuse(database, TrLater("Invalid or missing database version."),
               "version " + read.Text(0) + " in quillmark_extension");
    }
    return version;
}

bool ExtensionLadder::RunStep(Database& database, int index, std::string& reason) const {
    const int reached = index + 1;
    try {
        Database::Group group(database);
        if (!steps_[index].run(database)) {
            reason = database.GetLastError();
            return false;
        }
        // With one recognisable step, reaching 1 records nothing in a file without the table,
        // while reaching 2 creates it. Once the table exists it must be updated at every step,
        // because ReadVersion then looks nowhere else.
        if (reached > Recognisable() || database.TableExists(kVersionTable)) {
            if (!database.Execute(kCreateVersionTable) ||
                !DatabaseStatement(database.Handle(),
                                   "insert or replace into quillmark_extension (c_name,c_version) "
                                   "VALUES (?1,?2);")
                     .RunBound({kLadderName, IntToText(reached)})) {
                reason = database.GetLastError();
                return false;
            }
        }
        group.Commit();
        return true;
    } catch (const std::exception& error) {
        const std::string& detail = DetailOf(error);
        reason = detail.empty() ? error.what() : detail;
        return false;
    }
}

int ExtensionLadder::Climb(Database& database, const WallClock& clock, bool fresh) const {
    const int version = ReadVersion(database);
    if (version >= Newest()) {
        return version;
    }
    // A failure from step `at` on leaves the file at `at` when nothing after
    // it is needed for more than speed; else the file is refused.
    const auto fail = [&](int at, const std::string& reason) {
        for (int step = at; step < Newest(); ++step) {
            if (!steps_[step].speedOnly) {
                Refuse(database, TrLater("Unable to add table to database."),
                       steps_[at].what + ": " + (reason.empty() ? "failed" : reason));
            }
        }
        return at;
    };
    if (sqlite3_db_readonly(database.Handle(), "main") == 1) {
        return fail(version, "the file is read-only");
    }
    std::string copy;
    if (!fresh) {
        std::string reason;
        copy =
            KeepDatabaseCopy(database.GetPath(), "before-v" + IntToText(version), clock, &reason);
        if (copy.empty()) {
            return fail(version, "no copy could be kept beside it: " + reason);
        }
    }
    for (int step = version; step < Newest(); ++step) {
        std::string reason;
        if (!RunStep(database, step, reason)) {
            // Only a failure of the first step run makes the copy redundant; after a committed
            // step it alone holds the earlier state.
            if (step == version && !copy.empty()) {
                ::unlink(copy.c_str());  // the file is still what was copied
            }
            return fail(step, reason);
        }
    }
    return Newest();
}

}  // namespace quillmark
