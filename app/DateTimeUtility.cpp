/*
 * Checks and formats date-times in the fixed form "YYYY-MM-DD HH:MM:SS" and reads the local clock
 * into it. The numeric check is the base: the text check cuts out its fields and passes them on to
 * it, and the formatter runs both before it touches the caller's string. A failure therefore
 * leaves that string as it was, also when the clock cannot be read.
 */
#include "app/DateTimeUtility.h"

#include <cstdio>
#include <ctime>

#include "app/TextUtility.h"

namespace quillmark {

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
    // The length is tested first, so that the fixed positions read after it exist.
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
    // Zero padding keeps the width fixed: 2024, 3, 5, 7, 8, 9 gives "2024-03-05 07:08:09", the 19
    // characters the text check asks for.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    const std::string formatted(buffer);
    if (!IsValidDateTimeText(formatted)) {
        return false;
    }
    text = formatted;
    return true;
}

void CurrentDateTimeText(std::string& text) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) {
        return;
    }
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as 59
    // tm counts years from 1900 and months from 0, so 124 and 2 mean March 2024.
    FormatDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                   local.tm_min, second, text);
}

}  // namespace quillmark
