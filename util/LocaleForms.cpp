/*
 * Turns numbers and dates into text for a person to read. OfLocale collects separators and
 * strftime patterns for a named locale or the environment's, SetLocaleForms copies them into one
 * process-wide object, and the Shown functions consult that object at each call. Dates shown in a
 * locale's form go through Strftime, where the pattern decides the order but weekday, month and
 * AM/PM names come from the C library's current locale. No lock guards the shared object.
 */
#include "util/LocaleForms.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "util/Translation.h"

namespace quillmark {

namespace {

// Built at first use with the C forms, so the Shown functions work before SetLocaleForms. The
// object lasts for the whole run, but references to it see the next forms installed.
LocaleForms& Installed() {
    static LocaleForms forms;
    return forms;
}

// A null or empty name counts as C. rfind at position 0 matches only a leading "C.", so "C.UTF-8"
// is taken and "ca_ES.UTF-8" is not.
bool IsCLocale(const char* name) {
    const std::string text = name != nullptr ? name : "";
    return text.empty() || text == "C" || text == "POSIX" || text.rfind("C.", 0) == 0;
}

// The name the environment gives one category, as setlocale would read it.
std::string EnvironmentName(const char* category) {
    // The first variable that is set and not empty wins: an empty LC_ALL is passed over.
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "C";
}

std::tm TmOf(const DateTimeFields& f) {
    std::tm tm = ToTm(f, -1);
    // The weekday, for a pattern that names it.
    std::tm copy = tm;
    // mktime works on a copy because it normalises the fields it is given: an hour skipped by a
    // clock change would come back shifted. Only the weekday and the day of the year are taken
    // over.
    if (std::mktime(&copy) != static_cast<std::time_t>(-1)) {
        tm.tm_wday = copy.tm_wday;
        tm.tm_yday = copy.tm_yday;
    }
    return tm;
}

std::string Strftime(const std::string& pattern, const DateTimeFields& fields) {
    const std::tm tm = TmOf(fields);
    char text[256];
    // strftime returns 0 when the text does not fit the buffer, which makes the result an empty
    // string.
    const std::size_t length = std::strftime(text, sizeof text, pattern.c_str(), &tm);
    return std::string(text, length);
}

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

bool HasAmPm(const std::string& timeFormat) {
    for (const char* code : {"%r", "%I", "%l", "%p", "%P"}) {
        if (timeFormat.find(code) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

LocaleForms LocaleForms::OfLocale(const std::string& name) {
    LocaleForms forms;
    // The two categories are looked up apart, so German numbers can go with French dates. A locale
    // that newlocale refuses leaves its half at the defaults.
    const std::string numeric = name.empty() ? EnvironmentName("LC_NUMERIC") : name;
    const std::string time = name.empty() ? EnvironmentName("LC_TIME") : name;
    if (!IsCLocale(numeric.c_str())) {
        if (locale_t locale = ::newlocale(LC_NUMERIC_MASK, numeric.c_str(), nullptr)) {
            // Copied into strings here, since the pointers may not be used after freelocale.
            forms.decimalPoint = ::nl_langinfo_l(RADIXCHAR, locale);
            forms.thousandsSeparator = ::nl_langinfo_l(THOUSEP, locale);
            ::freelocale(locale);
        }
    }
    if (!IsCLocale(time.c_str())) {
        if (locale_t locale = ::newlocale(LC_TIME_MASK, time.c_str(), nullptr)) {
            forms.dateFormat = ::nl_langinfo_l(D_FMT, locale);
            forms.timeFormat = ::nl_langinfo_l(T_FMT, locale);
            if (HasAmPm(forms.timeFormat)) {
                // The digits of the locale's own form, with its AM and PM:
                // the C library's names of them are the locale's.
                forms.timeFormat = ::nl_langinfo_l(T_FMT_AMPM, locale);
            }
            ::freelocale(locale);
        }
    }
    if (forms.decimalPoint.empty()) {
        forms.decimalPoint = ".";
    }
    return forms;
}

void SetLocaleForms(const LocaleForms& forms) { Installed() = forms; }

const LocaleForms& ShownLocaleForms() { return Installed(); }

std::string ShownInteger(long long value) {
    // Negated as unsigned, because negating the smallest long long would overflow.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                  : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    const std::string& separator = Installed().thousandsSeparator;
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: 1234567 gets a separator before index 1 (6 left) and
        // index 4 (3 left). Without i > 0, 123456 would start with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += separator;
        }
        text += digits[i];
    }
    return text;
}

std::string ShownFixed(double value, int digits) {
    // llround has no meaningful result for NaN or infinity, so both show as zero.
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    const double scale = std::pow(10.0, digits);
    // Rounded half away from zero on the decimal digits shown, so that
    // 42.855 reads as people round it.
    const long long scaled = std::llround(value * scale);
    // The sign comes from the rounded number: -0.5 with two digits gives -50, whose whole part 0
    // would lose the minus, while -0.001 rounds to 0 and shows none.
    const long long whole = std::llabs(scaled) / static_cast<long long>(scale);
    std::string text = (scaled < 0 ? "-" : "") + ShownInteger(whole);
    if (digits > 0) {
        std::string fraction = std::to_string(std::llabs(scaled) % static_cast<long long>(scale));
        // to_string drops leading zeros: 2.05 gives 205, remainder 5, padded to "05".
        fraction.insert(0, static_cast<std::size_t>(digits) - fraction.size(), '0');
        text += Installed().decimalPoint + fraction;
    }
    return text;
}

std::string ShownPercent(double percent) { return WithPercentSign(ShownFixed(percent, 2)); }

std::string WithPercentSign(const std::string& shownNumber) {
    // TRANSLATORS: a percentage as shown in the history and statistics; %s
    // is the number ("42.86"). Put the space your language writes before
    // the sign, a no-break one ("42,86 %").
    return FormatText(Tr("%s%%"), shownNumber);
}

std::string ShownDateTime(const DateTimeFields& fields) {
    const LocaleForms& forms = Installed();
    // With either pattern missing, the whole text falls back to the stored order and the two are
    // not mixed.
    if (forms.dateFormat.empty() || forms.timeFormat.empty()) {
        std::string text;
        FormatDateTime(fields.year, fields.month, fields.day, fields.hour, fields.minute,
                       fields.second, text);
        return text;
    }
    return Strftime(forms.dateFormat + " " + forms.timeFormat, fields);
}

std::string ShownClockTime(const DateTimeFields& fields) {
    if (HasAmPm(Installed().timeFormat)) {
        std::string text = Strftime("%l:%M %p", fields);
        // %l pads a one-digit hour with a space: " 7:02 PM" loses it, "12:30 AM" has none to lose.
        return text.empty() || text[0] != ' ' ? text : text.substr(1);
    }
    return TwoDigits(fields.hour) + ":" + TwoDigits(fields.minute);
}

std::string FormatDateFields(const std::string& pattern, const DateTimeFields& fields) {
    return Strftime(pattern, fields);
}

std::string ShownDateTimeText(const std::string& stored) {
    DateTimeFields fields;
    return ParseDateTimeText(stored, fields) ? ShownDateTime(fields) : stored;
}

}  // namespace quillmark
