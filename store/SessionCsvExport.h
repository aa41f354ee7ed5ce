#pragma once

#include <string>
#include <vector>

namespace quillmark {

class Database;

// One field of a CSV file (RFC 4180): quoted, with its quotes doubled, when
// it holds a comma, a quote, CR or LF; else as it is.
std::string CsvField(const std::string& text);

// Writes the visits of the sessions, in the order of `guids`, to a CSV file
// for a spreadsheet: UTF-8, CR LF line ends, a header row
// "session_started,list,activity,started,stopped,percent_completed", then one
// row per activity visit with every text as stored. The file is replaced
// whole or not at all; false when the history cannot be read or the file
// cannot be written.
bool ExportSessionsCsv(Database& database, const std::vector<std::string>& guids,
                       const std::string& path);

}  // namespace quillmark
