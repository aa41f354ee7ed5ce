#pragma once

#include <ctime>
#include <string>
#include <string_view>

// The program's one date-time text form, "YYYY-MM-DD HH:MM:SS" in local time:
// 19 characters, zero-padded, so that texts sort chronologically. The session
// history stores and sorts these texts.
namespace quillmark {

class WallClock;

// Ranges checked: year 0..9999, month 1..12, day 1..31, hour 0..23, minute and
// second 0..59; day 30/31 refused in February and day 31 in April, June,
// September and November. 29 February is accepted in every year.
bool IsValidDateTime(int year, int month, int day, int hour, int minute, int second);

bool IsValidDateTimeText(const std::string& text);

// Writes the date-time form into `text` and returns true when the values are
// valid; otherwise leaves `text` alone and returns false.
bool FormatDateTime(int year, int month, int day, int hour, int minute, int second,
                    std::string& text);

struct DateTimeFields {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The local date and time, under the time zone's rules (TZ), of the instant
// `unixSeconds` after 1970-01-01 00:00:00 UTC; a leap second reads as 59.
// False, leaving `fields` alone, when the C library cannot place it or its
// year lies outside 0..9999.
bool LocalDateTimeAt(long long unixSeconds, DateTimeFields& fields);

// The date-time form of that instant; `text` is left as it was on failure.
void DateTimeTextAt(long long unixSeconds, std::string& text);

// The date-time form of the wall clock's reading now.
void CurrentDateTimeText(const WallClock& clock, std::string& text);

// Reads the date-time form: 19 characters, digits and separators in their
// places, values that pass IsValidDateTime.
bool ParseDateTimeText(std::string_view text, DateTimeFields& fields);

// The fields counted as if every day had 24 hours (UTC): seconds since
// 1970-01-01 00:00:00. Only differences of these within one offset mean
// anything.
long long WallClockSeconds(const DateTimeFields& fields);

// Seconds since the epoch of local date-time fields under the time zone's
// rules (TZ), so that the difference of two stored texts is the real time
// between them across a daylight-saving change. A time that occurs twice
// (the hour repeated when the clocks go back) is taken as its first
// occurrence; one that never occurs (skipped when they go forward) is placed
// as the C library's mktime places it.
long long LocalSeconds(const DateTimeFields& fields);

// `fields` as the C library's broken-down time, with `isDst` as its
// daylight-saving flag (-1: the library finds it); weekday and day of the
// year are not set.
std::tm ToTm(const DateTimeFields& fields, int isDst);

// The real seconds from `started` to `stopped`, both local date-time texts
// read as LocalSeconds does; 0 when either is no date-time or `stopped`
// comes first.
long long LocalSecondsBetween(std::string_view started, std::string_view stopped);

}  // namespace quillmark
