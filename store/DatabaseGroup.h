#pragma once

#include "store/Database.h"

namespace quillmark {

// Begins a transaction and rolls it back when it goes uncommitted, so an early
// return or an exception never keeps half a write. Shared by the files that
// define Database's writes and by the ExtensionLadder's steps; nothing else
// uses it.
class Database::Group {
public:
    // Throws as BeginGroup.
    explicit Group(Database& database);
    ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    // Throws as EndGroup.
    void Commit();

private:
    Database& database_;
    bool committed_ = false;
};

}  // namespace quillmark
