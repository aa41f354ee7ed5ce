#pragma once

#include <string>
#include <vector>

namespace quillmark {

class Database;

// One field of a CSV file (RFC 4180): quoted, with its quotes doubled, when
// it holds a comma, a quote, CR or LF; else as it is.
std::string CsvField(const std::string& text);

// A text cell that a spreadsheet would read as a formula (it begins with
// "=", "+", "-", "@", a tab or a carriage return) with an apostrophe put in
// front, so the spreadsheet shows it as text and never runs it; any other
// text as it is.
std::string SpreadsheetText(const std::string& text);

// Writes the visits of the sessions, in the order of `guids`, to a CSV file
// for a spreadsheet: UTF-8, CR LF line ends, a header row
// "session_started,list,activity,started,stopped,percent_completed,
// duration_seconds,session_duration_seconds", then one row per activity
// visit with every text as stored but for the apostrophe of SpreadsheetText
// (the percentage keeps a sign when it is a number), and last the real
// seconds of the visit and of its whole session (Database::Visit), in
// whole seconds. The file is replaced whole
// or not at all, through a temporary file of a new name beside it (nothing else in the folder is
// touched); false when the history cannot be read or the file cannot be
// written, with the system's reason in `error` when given.
bool ExportSessionsCsv(Database& database, const std::vector<std::string>& guids,
                       const std::string& path, std::string* error = nullptr);

}  // namespace quillmark
