#include "store/SessionCsvExport.h"

#include "app/AtomicFile.h"
#include "store/Database.h"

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

bool ExportSessionsCsv(Database& database, const std::vector<std::string>& guids,
                       const std::string& path) {
    AtomicFile file(path);
    file.Append("session_started,list,activity,started,stopped,percent_completed\r\n");
    std::string line;
    const bool read = database.ForEachVisit(guids, [&](const Database::Visit& visit) {
        line.clear();
        for (const std::string* field : {&visit.sessionStarted, &visit.listName,
                                         &visit.activityName, &visit.started, &visit.stopped}) {
            line += CsvField(*field);
            line += ',';
        }
        line += CsvField(visit.percentCompleted);
        line += "\r\n";
        file.Append(line);
    });
    return read && file.Commit();
}

}  // namespace quillmark
