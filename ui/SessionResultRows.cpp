/*
 * Turns stored visits into what a list of results shows: a picture, the text of each cell, and
 * column widths. The functions keep no state; each works from its arguments, and the session
 * summary is built by copying the visits' times into the form SummariseVisits takes. Column widths
 * also go to a comma-separated text and back, and the reader refuses the whole text rather than
 * return part of it.
 */
#include "ui/SessionResultRows.h"

#include <cmath>
#include <cstdlib>

#include "ui/HistoryTexts.h"
#include "util/DateTimeUtility.h"
#include "util/LocalTimeReader.h"
#include "util/LocaleForms.h"
#include "util/TextUtility.h"

namespace quillmark {

ResultPicture PictureForPercent(float percent) {
    // The tolerance lets a float that just misses 100 count as completed: 99.9995 does, 99.99 is
    // partial.
    if (std::fabs(percent - 100.0f) < 0.001f) {
        return ResultPicture::Completed;
    }
    return percent > 0.0f ? ResultPicture::Partial : ResultPicture::Missed;
}

// Keeps one form in every locale; the Completion cell goes through ShownPercent instead.
std::string PercentText(float percent) { return FloatToText(2, percent); }

std::string ResultCellText(const SessionResult& result, ResultColumn column) {
    switch (column) {
        case ResultColumn::Activity:
            return result.activityName;
        case ResultColumn::Started: {
            DateTimeFields fields;
            // A start that can't be parsed is shown as stored, so the cell still tells something.
            return ParseDateTimeText(result.started, fields) ? ShownClockTime(fields)
                                                             : result.started;
        }
        case ResultColumn::Planned:
            // The kind is tested as well as the length, so a visit that isn't a timer's gets the
            // dash even when plannedSeconds is set.
            return result.kind == SessionResult::Kind::Timer && result.plannedSeconds >= 0
                       ? LengthText(result.plannedSeconds)
                       : "\u2013";
        case ResultColumn::RealTime:
            return LengthText(result.seconds);
        case ResultColumn::Completion:
            return ShownPercent(result.percentCompleted);
        case ResultColumn::Count:
            break;
    }
    return std::string();
}

ResultMark MarkFor(const SessionResult&) { return ResultMark::None; }

SessionSummary SummaryOfResults(const std::vector<SessionResult>& results) {
    std::vector<VisitTimes> visits;
    visits.reserve(results.size());
    for (const SessionResult& result : results) {
        visits.push_back(
            {result.started, result.stopped, result.pausedSeconds, result.percentCompleted});
    }
    LocalTimeReader reader;
    return SummariseVisits(visits, reader);
}

std::vector<int> ResultColumnWidthsFor(int outerWidth, bool rowsOverflow) {
    // A list narrower than the deduction gives width 0, which keeps negative widths out of the
    // shares.
    const int width = std::max(0, outerWidth - (rowsOverflow ? 72 : 40));
    // Shares of 23: the name seven, the clock time and the planned time
    // three each, the real time four, the completion (a bar and its number)
    // six; the name takes what rounding leaves.
    const int shares[] = {7, 3, 3, 4, 6};
    std::vector<int> widths(5);
    int given = 0;
    for (int i = 1; i < 5; ++i) {
        widths[static_cast<std::size_t>(i)] = width * shares[i] / 23;
        given += widths[static_cast<std::size_t>(i)];
    }
    // The divisions round down, so the widths add up to width exactly only because of this line.
    // For width 100 the others get 13, 13, 17 and 26, together 69, and the name gets 31.
    widths[0] = width - given;
    return widths;
}

std::string ColumnWidthsText(const std::vector<int>& widths) {
    std::string text;
    for (const int width : widths) {
        // The comma goes before each width but the first; a trailing one would make
        // ColumnWidthsFromText refuse the text.
        text += (text.empty() ? "" : ",") + std::to_string(width);
    }
    return text;
}

std::vector<int> ColumnWidthsFromText(const std::string& text, std::size_t columns) {
    std::vector<int> widths;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        // Without a further comma the part runs to the end of the text, and start then passes
        // size() and ends the loop. After a trailing comma start equals size(), so one more part
        // is read, found empty and refused.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, comma - start);
        char* end = nullptr;
        const long width = std::strtol(part.c_str(), &end, 10);
        // *end catches characters after the number, as in "60x". The upper limit also refuses the
        // extreme value strtol returns when a number overflows.
        if (part.empty() || *end != '\0' || width <= 0 || width > 10000) {
            return {};
        }
        widths.push_back(static_cast<int>(width));
        start = comma + 1;
    }
    return widths.size() == columns ? widths : std::vector<int>();
}

}  // namespace quillmark
