#pragma once

#include <string>
#include <vector>

#include "store/SessionResult.h"
#include "store/SessionSummary.h"

namespace quillmark {

// How the session viewer shows one visit, as plain values.

// The status picture of a visit: its index in the viewer's image list.
enum class ResultPicture { Completed = 0, Missed = 1, Partial = 2 };

// Completed within 0.001 of 100 %, else partial above 0, else missed.
ResultPicture PictureForPercent(float percent);

// Two decimals and a "." whatever the user's locale: "42.86", "100.00".
std::string PercentText(float percent);

// The viewer's columns, in their order.
enum class ResultColumn { Activity, Started, Planned, RealTime, Completion, Count };

// The text of a visit's cell, in the user's language and number form: the
// activity's name, the clock time it started ("07:02"), a timer's planned
// length ("10 min"; "–" for a reminder or an activity no list holds any
// more), its real time ("9 min 30 s") and its completion ("95.00%").
std::string ResultCellText(const SessionResult& result, ResultColumn column);

// What the viewer marks beside a visit's real time: nothing yet (a visit
// in overtime, or paused while its user was away, once the session records
// them).
enum class ResultMark { None };
ResultMark MarkFor(const SessionResult& result);

// The session's summary from the visits shown.
SessionSummary SummaryOfResults(const std::vector<SessionResult>& results);

// The columns' widths across `width` pixels of the list (less room for the
// frame and, when the rows do not fit, the scroll bar): the name and the
// completion's bar and number a quarter each, the times the rest.
std::vector<int> ResultColumnWidthsFor(int outerWidth, bool rowsOverflow);

// Column widths as the settings keep them ("180,60,60,80,120"); read back
// only when the text holds one positive width per column, else empty.
std::string ColumnWidthsText(const std::vector<int>& widths);
std::vector<int> ColumnWidthsFromText(const std::string& text, std::size_t columns);

}  // namespace quillmark
