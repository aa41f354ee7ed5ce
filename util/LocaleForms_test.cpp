/*
 * Checks the shown forms of numbers, dates and percentages, both with locales installed on the
 * system and with forms filled in by hand. The forms are process-wide state, so each test that
 * installs some does it through ScopedForms, which puts the C forms back at the end of its scope.
 * The environment test changes variables of the process instead and restores them itself.
 */
#include "util/LocaleForms.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/TableTranslator.h"

namespace quillmark {
namespace {

// Installs `forms` for one test and the C forms after it.
class ScopedForms {
public:
    // The destructor restores the defaults and not the forms found here, so an inner ScopedForms
    // would also end the effect of an outer one.
    explicit ScopedForms(const LocaleForms& forms) { SetLocaleForms(forms); }
    ~ScopedForms() { SetLocaleForms(LocaleForms()); }
};

DateTimeFields Fields(int year, int month, int day, int hour, int minute, int second) {
    return {year, month, day, hour, minute, second};
}

TEST(LocaleFormsTest, NumbersDatesAndTimesFollowTheLocaleShown) {
    // "\u202f" is the narrow no-break space French groups digits with.
    const struct {
        const char* locale;
        const char* integer;
        const char* fixed;
        const char* dateTime;
        const char* clock;
    } cases[] = {
        {"C", "1234567", "1234.57", "2027-01-04 19:02:43", "19:02"},
        {"POSIX", "1234567", "1234.57", "2027-01-04 19:02:43", "19:02"},
        {"de_DE.UTF-8", "1.234.567", "1.234,57", "04.01.2027 19:02:43", "19:02"},
        {"fr_FR.UTF-8", "1\u202f234\u202f567", "1\u202f234,57", "04/01/2027 19:02:43", "19:02"},
        // A locale the system lacks shows what is stored.
        {"xx_NOWHERE.UTF-8", "1234567", "1234.57", "2027-01-04 19:02:43", "19:02"},
    };
    for (const auto& c : cases) {
        const LocaleForms forms = LocaleForms::OfLocale(c.locale);
        // Empty date patterns are right for C, POSIX and the unknown locale; for the others they
        // mean that the system lacks the locale. That is reported as a failure, and the remaining
        // cases still run.
        if (std::string(c.locale) != "xx_NOWHERE.UTF-8" && std::string(c.locale) != "C" &&
            std::string(c.locale) != "POSIX" && forms.dateFormat.empty()) {
            ADD_FAILURE() << c.locale << " is not installed (tools/install-deps.sh makes it)";
            continue;
        }
        // Lives for one pass of the loop, so no case sees the forms of the one before.
        ScopedForms shown(forms);
        EXPECT_EQ(c.integer, ShownInteger(1234567)) << c.locale;
        EXPECT_EQ(c.fixed, ShownFixed(1234.567, 2)) << c.locale;
        EXPECT_EQ(c.dateTime, ShownDateTime(Fields(2027, 1, 4, 19, 2, 43))) << c.locale;
        EXPECT_EQ(c.clock, ShownClockTime(Fields(2027, 1, 4, 19, 2, 43))) << c.locale;
    }
}

// The forms are written by hand, so no twelve-hour locale has to be installed. The full time keeps
// the zero of %I ("07"), while the clock time drops the padding, and half past midnight reads as
// 12:30 AM.
TEST(LocaleFormsTest, ATwelveHourLocaleShowsAmAndPm) {
    LocaleForms forms;
    forms.dateFormat = "%m/%d/%Y";
    forms.timeFormat = "%I:%M:%S %p";
    ScopedForms shown(forms);
    EXPECT_EQ("01/04/2027 07:02:43 PM", ShownDateTime(Fields(2027, 1, 4, 19, 2, 43)));
    EXPECT_EQ("7:02 PM", ShownClockTime(Fields(2027, 1, 4, 19, 2, 43)));
    EXPECT_EQ("12:30 AM", ShownClockTime(Fields(2027, 1, 4, 0, 30, 0)));
}

TEST(LocaleFormsTest, RoundingAndSignsOfShownNumbers) {
    LocaleForms german;
    german.decimalPoint = ",";
    german.thousandsSeparator = ".";
    ScopedForms shown(german);
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {60.0, 2, "60,00"},       {100.0, 2, "100,00"},  {2.857142, 2, "2,86"},
        {99.999, 2, "100,00"},    {0.004, 2, "0,00"},    {-0.5, 2, "-0,50"},
        {-1234.5, 1, "-1.234,5"}, {999.5, 0, "1.000"},   {7.0, 0, "7"},
    };
    // The table covers a carry into the whole part (99.999 becomes 10000 hundredths, "100,00"), a
    // minus in front of a zero whole part, and a carry that brings in a group separator (999.5
    // becomes "1.000").
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, ShownFixed(c.value, c.digits)) << c.value << " " << c.digits;
    }
    EXPECT_EQ("-1.000", ShownInteger(-1000));
    EXPECT_EQ("999", ShownInteger(999));
}

TEST(LocaleFormsTest, ThePercentSignIsPlacedAsTheLanguageWritesIt) {
    LocaleForms german;
    german.decimalPoint = ",";
    ScopedForms shown(german);
    // German forms alone change only the decimal point; the space before the sign comes from the
    // translated "%s%%", as the second expectation shows.
    EXPECT_EQ("60,00%", ShownPercent(60.0));
    testing::TableTranslator language(std::map<std::string, std::string>{{"%s%%", "%s\u00a0%%"}});
    EXPECT_EQ("60,00\u00a0%", ShownPercent(60.0));
}

TEST(LocaleFormsTest, TheEnvironmentNamesTheLocaleOfEachCategory) {
    const char* const names[] = {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG"};
    std::string saved[4];
    bool had[4];
    for (int i = 0; i < 4; ++i) {
        // The values are copied into strings because a pointer from getenv may not outlive later
        // changes to the environment. had tells an unset variable from one set to an empty value,
        // so both can be restored as they were.
        const char* value = std::getenv(names[i]);
        had[i] = value != nullptr;
        saved[i] = had[i] ? value : "";
        unsetenv(names[i]);
    }
    setenv("LANG", "fr_FR.UTF-8", 1);
    setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
    // LC_TIME is unset, so dates fall through to LANG, while numbers stop at LC_NUMERIC.
    const LocaleForms forms = LocaleForms::OfLocale("");
    EXPECT_EQ(",", forms.decimalPoint);
    EXPECT_EQ(".", forms.thousandsSeparator);  // German, not French
    EXPECT_EQ("%d/%m/%Y", forms.dateFormat);   // French
    // LC_ALL comes before LC_NUMERIC, which still names German here.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(".", LocaleForms::OfLocale("").decimalPoint);
    // The checks above are EXPECT and not ASSERT, so a failed one does not return before the
    // environment is restored.
    for (int i = 0; i < 4; ++i) {
        if (had[i]) {
            setenv(names[i], saved[i].c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
}

}  // namespace
}  // namespace quillmark
