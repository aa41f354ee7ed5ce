#pragma once

#include <string>

// The program's one date-time text form, "YYYY-MM-DD HH:MM:SS" in local time:
// 19 characters, zero-padded, so that texts sort chronologically. The session
// history stores and sorts these texts.
namespace quillmark {

// Ranges checked: year 0..9999, month 1..12, day 1..31, hour 0..23, minute and
// second 0..59; day 30/31 refused in February and day 31 in April, June,
// September and November. 29 February is accepted in every year.
bool IsValidDateTime(int year, int month, int day, int hour, int minute, int second);

bool IsValidDateTimeText(const std::string& text);

// Writes the date-time form into `text` and returns true when the values are
// valid; otherwise leaves `text` alone and returns false.
bool FormatDateTime(int year, int month, int day, int hour, int minute, int second,
                    std::string& text);

// The current local date and time; `text` is left as it was on failure.
void CurrentDateTimeText(std::string& text);

}  // namespace quillmark
