#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quillmark {

class Database;
class WallClock;

// What Quillmark keeps in Content.sdb beside its five tables, and how a file
// is brought up to it one step at a time. The five tables, their texts and
// their version 100 never change, so any reader of those tables still reads
// the file; what the program adds lives in tables (and indexes) of its own,
// with a version of its own: the extension version, kept in the table
// quillmark_extension (c_name 'quillmark', c_version). Step i takes a file
// from extension version i to i + 1.
//
// A file is changed only by a step it needs: opening a file that has every
// step writes nothing. The version table is written by the first step whose
// result cannot be recognised in the file itself; the first step (the
// history's indexes) is recognised by its indexes, so files made before the
// table existed keep their version without it.
//
// Before the first step on a file that held anything, the whole file is
// copied aside as "<path>.before-v<N>-YYYYMMDD-HHMMSS" (0600), N being the
// version it had. A file of a newer extension version than the program knows
// opens as it is: no step runs and nothing of its extensions is touched.
// That is safe because every extension must stay right when the five tables
// are rewritten by a writer that does not know it (an older Quillmark, or
// any other program that reads and writes those tables).
class ExtensionLadder {
public:
    struct Step {
        Step(std::string what, std::function<bool(Database&)> run, bool speedOnly = false,
             std::function<bool(const Database&)> present = {})
            : what(std::move(what)),
              run(std::move(run)),
              speedOnly(speedOnly),
              present(std::move(present)) {}

        // What the step adds, named in the reason of a refusal.
        std::string what;
        // Runs in the step's own transaction, which commits only when it
        // returns true; false or a throw rolls the whole step back.
        std::function<bool(Database&)> run;
        // Only speed depends on what it adds: when the step fails (a
        // read-only file, say) the file still opens, at the version before.
        bool speedOnly = false;
        // For a file without the version table: whether it already holds
        // what the step adds. Only leading steps may have one.
        std::function<bool(const Database&)> present;
    };

    explicit ExtensionLadder(std::vector<Step> steps) : steps_(std::move(steps)) {}

    // The program's steps (store/ExtensionSteps.cpp).
    static const ExtensionLadder& Program();

    const std::vector<Step>& Steps() const { return steps_; }
    // The extension version of a file that has every step.
    int Newest() const { return static_cast<int>(steps_.size()); }

    // Brings the file of `database` to Newest(): reads its version and runs
    // the steps it lacks, each in one transaction that also records the new
    // version. `fresh` is a file that held nothing before this open: it is
    // not copied aside. Returns the file's extension version afterwards
    // (above Newest() for a newer file). Throws a DetailedError "Invalid or
    // missing database version." for a version table that holds no version
    // (nothing is changed then), and "Unable to add table to database." when
    // a step that is not speedOnly fails or the copy aside cannot be made
    // (the file keeps the steps that ran before it, and the copy).
    int Climb(Database& database, const WallClock& clock, bool fresh) const;

private:
    // The version a file records or, without the table, the number of
    // leading steps whose `present` finds them in it.
    int ReadVersion(Database& database) const;
    // The steps a file without the table can be recognised to have.
    int Recognisable() const;
    // Runs step `index` and records index + 1 in one transaction; false,
    // with `reason` set and nothing of the step kept, when it fails.
    bool RunStep(Database& database, int index, std::string& reason) const;

    std::vector<Step> steps_;
};

}  // namespace quillmark
