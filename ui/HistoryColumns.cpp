#include "ui/HistoryColumns.h"

#include <algorithm>
#include <cstddef>

#include "util/Translation.h"

namespace quillmark {

namespace {

// Stored names: they never change, whatever the language.
const char* StoredName(HistoryColumn column) {
    switch (column) {
        case HistoryColumn::Date:
            return "date";
        case HistoryColumn::List:
            return "list";
        case HistoryColumn::Duration:
            return "duration";
        case HistoryColumn::Activities:
            return "activities";
        case HistoryColumn::Completion:
            return "completion";
    }
    return "";
}

}  // namespace

HistoryColumns::HistoryColumns() : shown_(All()) {}

const std::vector<HistoryColumn>& HistoryColumns::All() {
    static const std::vector<HistoryColumn> all = {HistoryColumn::Date, HistoryColumn::List,
                                                   HistoryColumn::Duration,
                                                   HistoryColumn::Activities,
                                                   HistoryColumn::Completion};
    return all;
}

HistoryColumns HistoryColumns::FromText(const std::string& text) {
    HistoryColumns columns;
    if (text == "compact") {
        columns.compact_ = true;
        return columns;
    }
    std::vector<HistoryColumn> shown;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string name = text.substr(start, comma - start);
        for (const HistoryColumn column : All()) {
            if (name == StoredName(column) &&
                std::find(shown.begin(), shown.end(), column) == shown.end()) {
                shown.push_back(column);
            }
        }
        start = comma + 1;
    }
    if (std::find(shown.begin(), shown.end(), HistoryColumn::Date) != shown.end()) {
        // In their one order, whatever order the text had.
        columns.shown_.clear();
        for (const HistoryColumn column : All()) {
            if (std::find(shown.begin(), shown.end(), column) != shown.end()) {
                columns.shown_.push_back(column);
            }
        }
    }
    return columns;
}

std::string HistoryColumns::ToText() const {
    if (compact_) {
        return "compact";
    }
    std::string text;
    for (const HistoryColumn column : shown_) {
        text += (text.empty() ? "" : ",") + std::string(StoredName(column));
    }
    return text;
}

std::vector<HistoryColumn> HistoryColumns::Shown() const {
    return compact_ ? std::vector<HistoryColumn>{HistoryColumn::Date} : shown_;
}

bool HistoryColumns::IsShown(HistoryColumn column) const {
    const std::vector<HistoryColumn> shown = Shown();
    return std::find(shown.begin(), shown.end(), column) != shown.end();
}

void HistoryColumns::Toggle(HistoryColumn column) {
    if (compact_) {
        compact_ = false;
        if (IsShown(column)) {
            return;  // shown again with the others
        }
    }
    if (column == HistoryColumn::Date) {
        return;
    }
    if (IsShown(column)) {
        shown_.erase(std::find(shown_.begin(), shown_.end(), column));
        return;
    }
    std::vector<HistoryColumn> shown;
    for (const HistoryColumn each : All()) {
        if (each == column || std::find(shown_.begin(), shown_.end(), each) != shown_.end()) {
            shown.push_back(each);
        }
    }
    shown_ = shown;
}

std::vector<int> HistoryColumnWidths(const std::vector<HistoryColumn>& shown, int width) {
    const auto share = [](HistoryColumn column) {
        // The date and time is the longest text; a duration in hours and
        // minutes is longer in some languages than the counts beside it.
        switch (column) {
            case HistoryColumn::Date:
                return 9;
            case HistoryColumn::List:
            case HistoryColumn::Duration:
                return 6;
            default:
                return 4;
        }
    };
    int shares = 0;
    for (const HistoryColumn column : shown) {
        shares += share(column);
    }
    std::vector<int> widths;
    int given = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int each = i + 1 == shown.size() ? width - given : width * share(shown[i]) / shares;
        widths.push_back(std::max(0, each));
        given += each;
    }
    return widths;
}

bool IsNumberColumn(HistoryColumn column) {
    return column == HistoryColumn::Duration || column == HistoryColumn::Activities ||
           column == HistoryColumn::Completion;
}

bool SortsAscendingFirst(HistoryColumn column) { return column == HistoryColumn::List; }

std::string HistorySortText(HistoryColumn column, bool ascending) {
    return std::string(StoredName(column)) + (ascending ? ",ascending" : ",descending");
}

bool HistorySortFromText(const std::string& text, HistoryColumn& column, bool& ascending) {
    for (const HistoryColumn each : HistoryColumns::All()) {
        const std::string name = StoredName(each);
        for (const bool up : {true, false}) {
            if (text == name + (up ? ",ascending" : ",descending")) {
                column = each;
                ascending = up;
                return true;
            }
        }
    }
    return false;
}

std::string HistoryColumnTitle(HistoryColumn column) {
    switch (column) {
        case HistoryColumn::Date:
            // TRANSLATORS: a heading of the session selector: when the session started.
            return Tr("Date");
        case HistoryColumn::List:
            // TRANSLATORS: a heading of the session selector: the activity list run.
            return Tr("List");
        case HistoryColumn::Duration:
            // TRANSLATORS: a heading of the session selector: how long the session really took.
            return Tr("Duration");
        case HistoryColumn::Activities:
            // TRANSLATORS: a heading of the session selector: activities done of all ("8 of 10").
            return Tr("Activities");
        case HistoryColumn::Completion:
            // TRANSLATORS: a heading of the session selector: the session's mean completion.
            return Tr("Completion");
    }
    return std::string();
}

std::string HistoryColumnMenuText(HistoryColumn column) {
    // The session selector's menus of sorting and of columns, beside
    // "Compact History"; each mnemonic is unique there.
    switch (column) {
        case HistoryColumn::Date:
            return Tr("&Date");
        case HistoryColumn::List:
            return Tr("&List");
        case HistoryColumn::Duration:
            return Tr("D&uration");
        case HistoryColumn::Activities:
            return Tr("&Activities");
        case HistoryColumn::Completion:
            return Tr("Com&pletion");
    }
    return std::string();
}

std::string CompactHistoryTitle() { return Tr("Session Date"); }

}  // namespace quillmark
