/*
 * Turns the reminders' kept facts into a text of one fact per line and back, and stores that text
 * in a file. Writing goes from ReminderMemoryText into AtomicFile; reading checks the size first,
 * then leaves the content to ParseReminderMemory. The kind words must be the same in the writer
 * and the parser, since a word known to one side alone is passed over without an error.
 */
#include "session/ReminderMemory.h"

#include <fstream>
#include <sstream>

#include "util/AtomicFile.h"

namespace quillmark {

namespace {

// Compared whole, number included, so raising the number makes files written before read as
// nothing.
constexpr const char* kFirstLine = "quillmark-reminders 1";
// A reminder file is a few lines; anything much larger is not one.
constexpr std::streamsize kLargest = 1 << 20;

void AppendFacts(std::string& text, const char* kind,
                 const std::map<std::string, std::int64_t>& facts) {
    for (const auto& [guid, value] : facts) {
        text += std::string(kind) + " " + guid + " " + std::to_string(value) + "\n";
    }
}

// A GUID as the lists keep them: no spaces, nothing that would split a line.
bool IsGuidText(const std::string& text) {
    if (text.empty() || text.size() > 64) {
        return false;
    }
    for (const char c : text) {
        const bool allowed = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                             (c >= 'A' && c <= 'Z') || c == '-' || c == '{' || c == '}';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string ReminderMemoryText(const ReminderMemory& memory) {
    std::string text = std::string(kFirstLine) + "\n";
    text += "watched " + std::to_string(memory.watchedUntil) + "\n";
    AppendFacts(text, "asked", memory.asked);
    AppendFacts(text, "snoozed", memory.snoozedUntil);
    AppendFacts(text, "skipped", memory.skippedDay);
    AppendFacts(text, "missed", memory.missed);
    return text;
}

std::optional<ReminderMemory> ParseReminderMemory(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kFirstLine) {
        return std::nullopt;
    }
    ReminderMemory memory;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind;
        std::string guid;
        long long value = 0;
        std::string rest;
        if (!(words >> kind)) {
            continue;
        }
        if (kind == "watched") {
            // Reading into `rest` has to fail: "watched 5 6" is refused whole instead of being
            // taken as 5.
            if (words >> value && !(words >> rest) && value >= 0) {
                memory.watchedUntil = value;
            }
            continue;
        }
        // Exactly three words, the last a number, or the line is dropped. When a list has two good
        // lines of one kind, the later one wins.
        if (!(words >> guid >> value) || (words >> rest) || !IsGuidText(guid)) {
            continue;
        }
        if (kind == "asked") {
            memory.asked[guid] = value;
        } else if (kind == "snoozed") {
            memory.snoozedUntil[guid] = value;
        } else if (kind == "skipped") {
            memory.skippedDay[guid] = value;
        } else if (kind == "missed") {
            memory.missed[guid] = value;
        }
    }
    return memory;
}

bool WriteReminderMemory(const std::string& path, const ReminderMemory& memory) {
    AtomicFile file(path);
    return file.Append(ReminderMemoryText(memory)) && file.Commit();
}

std::optional<ReminderMemory> ReadReminderMemory(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Room for one byte over the limit tells a file of exactly 1048576 bytes, still read, from a
    // larger one, which fills all 1048577. A shorter file puts the stream in a failed state, so
    // gcount is tested instead.
    std::string text(kLargest + 1, '\0');
    in.read(text.data(), kLargest + 1);
    if (in.gcount() > kLargest) {
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    return ParseReminderMemory(text);
}

}  // namespace quillmark
