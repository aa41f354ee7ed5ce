#pragma once

#include <string>

#include "util/DateTimeUtility.h"

namespace quillmark {

// How the user's locale writes numbers, dates and times for a person to
// read. Only what is shown follows it: stored, exported and exchanged
// numbers and dates keep the program's own forms ("42.86", "2027-01-04
// 07:02:43"). The program installs the environment's forms once at start;
// until then (and in tests that set none) the C forms hold, which show
// numbers as stored and dates in the stored order.
struct LocaleForms {
    std::string decimalPoint = ".";
    // Between groups of three digits; empty for none.
    std::string thousandsSeparator;
    // strftime patterns of a date and of a time of day; empty for the
    // stored order ("2027-01-04", "07:02:43").
    std::string dateFormat;
    std::string timeFormat;

    // The forms of the named locale ("de_DE.UTF-8"; "" for the
    // environment's, as LC_ALL, LC_NUMERIC, LC_TIME and LANG name it). The C
    // and POSIX locales, and one the system does not have, give the C forms.
    static LocaleForms OfLocale(const std::string& name);
};

// Installs the forms every call below goes through. Set once, before any
// other thread starts.
void SetLocaleForms(const LocaleForms& forms);
const LocaleForms& ShownLocaleForms();

// A whole number with the locale's groups: "12,345", German "12.345".
std::string ShownInteger(long long value);
// `value` rounded to `digits` decimals with the locale's decimal point:
// "42.86", German "42,86".
std::string ShownFixed(double value, int digits);
// A percentage with two decimals and its sign as the user's language
// writes it: "42.86%", German "42,86 %".
std::string ShownPercent(double percent);
// The number already shown (in the locale's form) with the percent sign
// placed as ShownPercent places it: "42,86" gives German "42,86 %".
std::string WithPercentSign(const std::string& shownNumber);
// The date and time of `fields` in the locale's forms: "01/04/2027
// 07:02:43 AM", German "04.01.2027 07:02:43"; in the stored order without
// forms of the locale.
std::string ShownDateTime(const DateTimeFields& fields);
// The hour and minute: "07:02", or "7:02 AM" where the locale's time of
// day has AM and PM.
std::string ShownClockTime(const DateTimeFields& fields);
// `fields` through a strftime pattern, in the names of the C library's
// locale (the user's, once the toolkit has taken it): "%A %-d %B" makes
// "Monday 4 January".
std::string FormatDateFields(const std::string& pattern, const DateTimeFields& fields);
// The stored date-time text as ShownDateTime shows it; a text that is no
// date-time is shown as it is.
std::string ShownDateTimeText(const std::string& stored);

}  // namespace quillmark
