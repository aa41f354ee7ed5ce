/*
 * Turns stored session visits into CSV rows and puts them in place as one file. Each text goes
 * through SpreadsheetText first and CsvField second, and ExportSessionsCsv appends the finished
 * rows to an AtomicFile while the database walks the visits. Commit comes last, and only after the
 * whole read has succeeded.
 */
#include "store/SessionCsvExport.h"

#include "store/Database.h"
#include "util/AtomicFile.h"

namespace quillmark {

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

namespace {

// A sign followed by a plain decimal number ("-5", "+1.25"), which a
// spreadsheet reads as a number and nothing else.
bool IsSignedNumber(const std::string& text) {
    bool digits = false;
    bool point = false;
    // Starts after the sign, which is tested last. For empty text the loop does not run and
    // text[0] is the terminating null, so the result is false.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return (text[0] == '-' || text[0] == '+') && digits;
}

}  // namespace

std::string SpreadsheetText(const std::string& text) {
    if (text.empty() || std::string("=+-@\t\r").find(text[0]) == std::string::npos) {
        return text;
    }
    return "'" + text;
}

bool ExportSessionsCsv(Database& database, const std::vector<std::string>& guids,
                       const std::string& path, std::string* error) {
    AtomicFile file(path, AtomicFile::Temporary::Unique);
    file.Append(
        "session_started,list,activity,started,stopped,percent_completed,duration_seconds,"
        "session_duration_seconds\r\n");
    std::string line;
    const bool read = database.ForEachVisit(guids, [&](const Database::Visit& visit) {
        line.clear();
        for (const std::string* field : {&visit.sessionStarted, &visit.listName,
                                         &visit.activityName, &visit.started, &visit.stopped}) {
            // The order matters: =A,B becomes '=A,B and then "'=A,B". Quoting first would put a
            // quote in front and hide the sign from SpreadsheetText.
            line += CsvField(SpreadsheetText(*field));
            line += ',';
        }
        // The one number column: a stored "-0.5" stays a number.
        const std::string& percent = visit.percentCompleted;
        // "+1.25" stays bare, "-2+3" gets an apostrophe, and an unsigned "87.5" passes through
        // SpreadsheetText unchanged.
        line += CsvField(IsSignedNumber(percent) ? percent : SpreadsheetText(percent));
        // Whole seconds, never negative: a spreadsheet reads them as numbers.
        line += ',' + std::to_string(visit.seconds) + ',' + std::to_string(visit.sessionSeconds);
        line += "\r\n";
        file.Append(line);
    });
    // Leaving before Commit keeps a half-read history from replacing the file at `path`.
    if (!read) {
        if (error != nullptr) {
            *error = database.GetLastError();
        }
        return false;
    }
    if (!file.Commit()) {
        if (error != nullptr) {
            *error = file.GetError();
        }
        return false;
    }
    return true;
}

}  // namespace quillmark
