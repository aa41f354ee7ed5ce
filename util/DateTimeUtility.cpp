/*
 * Converts between Unix seconds, separate date fields and the fixed text form "YYYY-MM-DD
 * hh:mm:ss", and measures the time between two such texts. Range checks in IsValidDateTime guard
 * both directions, and results are handed over only on success, so a caller's value survives a
 * failure. Local times depend on the process's time zone; LocalSecondsBetween parses both texts
 * and turns each into Unix seconds through LocalSeconds, so clock changes between them are
 * counted.
 */
#include "util/DateTimeUtility.h"

#include <cstdio>
#include <ctime>

#include "util/TextUtility.h"
#include "util/WallClock.h"

namespace quillmark {

// Checks ranges and month lengths without looking at leap years: 29 February passes in any year,
// 30 February in none.
bool IsValidDateTime(int year, int month, int day, int hour, int minute, int second) {
    if (year < 0 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return false;
    }
    if (month == 2 && day > 29) {
        return false;
    }
    const bool thirtyDays = month == 4 || month == 6 || month == 9 || month == 11;
    return !(thirtyDays && day == 31);
}

bool IsValidDateTimeText(const std::string& text) {
    // The length is tested first, which makes the fixed positions after it valid to read.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return false;
    }
    const auto field = [&text](std::size_t at, std::size_t length) {
        return TextToInt(text.substr(at, length));
    };
    return IsValidDateTime(field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2),
                           field(17, 2));
}

bool FormatDateTime(int year, int month, int day, int hour, int minute, int second,
                    std::string& text) {
    if (!IsValidDateTime(year, month, day, hour, minute, second)) {
        return false;
    }
    char buffer[32];
    // The ranges checked above keep each number within its width, so the text has exactly 19
    // characters: 5 March 2024, 7:08:09 gives "2024-03-05 07:08:09".
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    const std::string formatted(buffer);
    if (!IsValidDateTimeText(formatted)) {
        return false;
    }
    text = formatted;
    return true;
}

bool LocalDateTimeAt(long long unixSeconds, DateTimeFields& fields) {
    const auto time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // Comparing after the cast catches seconds that a narrower time_t cannot hold.
    if (static_cast<long long>(time) != unixSeconds || localtime_r(&time, &local) == nullptr) {
        return false;
    }
    DateTimeFields read;
    // std::tm counts years from 1900 and months from 0, so 124 and 2 mean March 2024.
    read.year = local.tm_year + 1900;
    read.month = local.tm_mon + 1;
    read.day = local.tm_mday;
    read.hour = local.tm_hour;
    read.minute = local.tm_min;
    // A leap second may be reported as 60, which the range check would refuse; it is shown as 59.
    read.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    if (!IsValidDateTime(read.year, read.month, read.day, read.hour, read.minute, read.second)) {
        return false;
    }
    fields = read;
    return true;
}

// When the moment has no valid local date, such as one after year 9999, `text` keeps what it held.
void DateTimeTextAt(long long unixSeconds, std::string& text) {
    DateTimeFields local;
    if (LocalDateTimeAt(unixSeconds, local)) {
        FormatDateTime(local.year, local.month, local.day, local.hour, local.minute, local.second,
                       text);
    }
}

void CurrentDateTimeText(const WallClock& clock, std::string& text) {
    DateTimeTextAt(UnixSecondsOf(clock.UnixMilliseconds()), text);
}

}  // namespace quillmark

namespace quillmark {

bool ParseDateTimeText(std::string_view text, DateTimeFields& fields) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return false;
    }
    bool digits = true;
    // A non-digit gives 0, which is also a valid year or hour, so failure is recorded in `digits`
    // instead. No later field sets it back to true.
    const auto number = [&text, &digits](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                digits = false;
                return 0;
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    DateTimeFields read;
    read.year = number(0, 4);
    read.month = number(5, 2);
    read.day = number(8, 2);
    read.hour = number(11, 2);
    read.minute = number(14, 2);
    read.second = number(17, 2);
    if (!digits ||
        !IsValidDateTime(read.year, read.month, read.day, read.hour, read.minute, read.second)) {
        return false;
    }
    fields = read;
    return true;
}

// Reads the fields as if they were UTC: neither time zone nor summer time enters the result.
long long WallClockSeconds(const DateTimeFields& fields) {
    // Days from the civil date (proleptic Gregorian), after H. Hinnant.
    const long long y = fields.year - (fields.month <= 2 ? 1 : 0);
    // Division truncates towards zero, so negative years are shifted first: January of year 0 has
    // y = -1 and falls into era -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    // Years start in March here, which puts the leap day last: 1 March is day 0 and 1 January day
    // 306.
    const long long dayOfYear =
        (153 * (fields.month + (fields.month > 2 ? -3 : 9)) + 2) / 5 + fields.day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1 January 1970 the era is 4 and the day of the era 135080; 4 * 146097 + 135080 - 719468
    // is 0, the start of Unix time.
    const long long days = era * 146097 + dayOfEra - 719468;
    return days * 86400 + fields.hour * 3600 + fields.minute * 60 + fields.second;
}

// `isDst` tells mktime how to read the time: 1 as summer time, 0 as standard time, -1 to decide by
// itself.
std::tm ToTm(const DateTimeFields& fields, int isDst) {
    std::tm tm{};
    tm.tm_year = fields.year - 1900;
    tm.tm_mon = fields.month - 1;
    tm.tm_mday = fields.day;
    tm.tm_hour = fields.hour;
    tm.tm_min = fields.minute;
    tm.tm_sec = fields.second;
    tm.tm_isdst = isDst;
    return tm;
}

namespace {

// mktime moves a time that does not exist to another one, so a difference after converting back
// exposes a reading that the clock never showed.
bool Names(const std::tm& tm, const DateTimeFields& fields) {
    return tm.tm_year == fields.year - 1900 && tm.tm_mon == fields.month - 1 &&
           tm.tm_mday == fields.day && tm.tm_hour == fields.hour && tm.tm_min == fields.minute &&
           tm.tm_sec == fields.second;
}

}  // namespace

long long LocalSeconds(const DateTimeFields& fields) {
    // Each reading of the wall-clock time, in summer time and in standard
    // time, that really shows it; the earlier one when both do.
    bool found = false;
    long long earliest = 0;
    // When clocks go back from 03:00 to 02:00, 02:30 comes twice; the summer time reading is an
    // hour earlier and wins.
    for (const int isDst : {1, 0}) {
        // Filled afresh for each reading, because mktime overwrites the fields it is given.
        std::tm tm = ToTm(fields, isDst);
        const std::time_t time = std::mktime(&tm);
        std::tm back{};
        if (localtime_r(&time, &back) != nullptr && Names(back, fields) &&
            (!found || time < earliest)) {
            earliest = time;
            found = true;
        }
    }
    if (found) {
        return earliest;
    }
    // Reached when neither reading holds, as for 02:30 on a night when clocks jump from 02:00 to
    // 03:00, or 29 February in a common year. mktime then chooses a nearby moment.
    std::tm tm = ToTm(fields, -1);
    return std::mktime(&tm);
}

long long LocalSecondsBetween(std::string_view started, std::string_view stopped) {
    DateTimeFields from;
    DateTimeFields to;
    if (!ParseDateTimeText(started, from) || !ParseDateTimeText(stopped, to)) {
        return 0;
    }
    // Each end uses its own offset: from 01:30 to 03:30 across a jump from 02:00 to 03:00 is 3600
    // seconds, not 7200. A stop before the start gives 0, as unreadable text does.
    const long long seconds = LocalSeconds(to) - LocalSeconds(from);
    return seconds > 0 ? seconds : 0;
}

}  // namespace quillmark
