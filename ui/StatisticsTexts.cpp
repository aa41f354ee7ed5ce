#include "ui/StatisticsTexts.h"

#include <algorithm>
#include <cmath>

#include "model/TaskList.h"
#include "model/TaskListManager.h"
#include "util/LocaleForms.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

std::string Count(long long value) { return std::to_string(value); }

double Luminance(const ActivityColour& c) {
    return (0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue) / 255.0;
}

}  // namespace

std::string DurationText(long long seconds) {
    const long long minutes = (std::max(0LL, seconds) + 30) / 60;
    if (minutes < 60) {
        // TRANSLATORS: a duration in minutes, short: "42 min".
        return FormatText(Tr("%s min"), ShownInteger(minutes));
    }
    const long long rest = minutes % 60;
    if (rest == 0) {
        // TRANSLATORS: a duration in whole hours, short: "5 h".
        return FormatText(Tr("%s h"), ShownInteger(minutes / 60));
    }
    // TRANSLATORS: a duration in hours and minutes, short: "5 h 20 min".
    return FormatText(Tr("%s h %s min"), ShownInteger(minutes / 60), ShownInteger(rest));
}

std::string MinutesText(long long seconds) {
    const long long minutes = (std::max(0LL, seconds) + 30) / 60;
    return FormatText(TrPlural("%lld minute", "%lld minutes", static_cast<unsigned long>(minutes)),
                      minutes);
}

std::string RateText(long long completed, long long visits) {
    if (visits <= 0) {
        return "0" + ShownLocaleForms().decimalPoint + "00";
    }
    // In hundredths of a percent, rounded half up, so that no float rounding
    // shows.
    const long long hundredths = (completed * 20000 + visits) / (2 * visits);
    std::string fraction = Count(hundredths % 100);
    return ShownInteger(hundredths / 100) + ShownLocaleForms().decimalPoint +
           (fraction.size() == 1 ? "0" : "") + fraction;
}

std::string RatePercentText(long long completed, long long visits) {
    return WithPercentSign(RateText(completed, visits));
}

std::vector<std::string> TotalsParts(const HistoryStatistics& s) {
    // The parts are joined by " · " (a middle dot), which stays as it is.
    const std::string separator = " \xC2\xB7 ";
    return {FormatText(
                TrPlural("%lld session", "%lld sessions", static_cast<unsigned long>(s.sessions)),
                s.sessions) +
                separator,
            // TRANSLATORS: the time spent in the sessions counted; %s is a
            // duration such as "5 h 20 min".
            FormatText(Tr("%s spent"), DurationText(s.seconds)) + separator,
            // TRANSLATORS: 34 of 50 activities completed (68.00%); the last
            // %s is the percentage with its sign, as translated on its own.
            FormatText(TrPlural("%lld of %lld activity completed (%s)",
                                "%lld of %lld activities completed (%s)",
                                static_cast<unsigned long>(s.visits)),
                       s.completed, s.visits, RatePercentText(s.completed, s.visits))};
}

std::string TotalsText(const HistoryStatistics& s) {
    std::string text;
    for (const auto& part : TotalsParts(s)) {
        text += part;
    }
    return text;
}

std::string ActivityText(const ActivityTotal& a) {
    // TRANSLATORS: an activity's line in the statistics: "Stretch: 75.00%
    // completed (3 of 4 visits, 35 min)". %1$s is the activity's name, %2$s
    // the percentage with its sign, as translated on its own, %5$s the time
    // spent.
    return FormatText(TrPlural("%1$s: %2$s completed (%3$lld of %4$lld visit, %5$s)",
                               "%1$s: %2$s completed (%3$lld of %4$lld visits, %5$s)",
                               static_cast<unsigned long>(a.visits)),
                      a.name, RatePercentText(a.completed, a.visits), a.completed, a.visits,
                      DurationText(a.seconds));
}

ChartColour PaletteColour(std::size_t index) {
    static const ChartColour kPalette[] = {
        {0x4C, 0x7B, 0xD0}, {0xE0, 0x8A, 0x3C}, {0x4F, 0xA8, 0x6B}, {0xC8, 0x55, 0x6E},
        {0x8A, 0x6F, 0xC9}, {0x3A, 0xA5, 0xA8}, {0xC9, 0xA2, 0x2F}, {0x7D, 0x8A, 0x99},
    };
    return kPalette[index % (sizeof kPalette / sizeof kPalette[0])];
}

ChartColour ActivityChartColour(const TaskListManager& lists, const std::string& name,
                                std::size_t index, ChartColour ground) {
    const double groundLuminance = Luminance({ground.red, ground.green, ground.blue, 255});
    for (int l = 0; l < lists.GetListCount(); ++l) {
        const auto list = lists.GetList(l);
        for (int a = 0; list && a < list->GetActivityCount(); ++a) {
            const auto activity = list->GetActivity(a);
            if (!activity || activity->GetName() != name) {
                continue;
            }
            // A colour never set is all zero, transparent; one too near the
            // chart's own background (too pale on white, too dark on a
            // dark theme's) does not show on it.
            const auto usable = [groundLuminance](const ActivityColour& c) {
                return c.alpha != 0 && std::abs(Luminance(c) - groundLuminance) >= 0.1;
            };
            const ActivityColour& back = activity->GetBackgroundColour();
            const ActivityColour& text = activity->GetForegroundColour();
            if (usable(back)) {
                return {back.red, back.green, back.blue};
            }
            if (usable(text)) {
                return {text.red, text.green, text.blue};
            }
            return PaletteColour(index);
        }
    }
    return PaletteColour(index);
}

}  // namespace quillmark
