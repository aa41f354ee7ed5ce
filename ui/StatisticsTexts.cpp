#include "ui/StatisticsTexts.h"

#include <algorithm>

#include "model/TaskList.h"
#include "model/TaskListManager.h"

namespace quillmark {

namespace {

std::string Count(long long value) { return std::to_string(value); }

std::string Plural(long long value, const char* one, const char* many) {
    return Count(value) + " " + (value == 1 ? one : many);
}

double Luminance(const ActivityColour& c) {
    return (0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue) / 255.0;
}

}  // namespace

std::string DurationText(long long seconds) {
    const long long minutes = (std::max(0LL, seconds) + 30) / 60;
    if (minutes < 60) {
        return Count(minutes) + " min";
    }
    const long long rest = minutes % 60;
    return Count(minutes / 60) + " h" + (rest == 0 ? "" : " " + Count(rest) + " min");
}

std::string MinutesText(long long seconds) {
    return Plural((std::max(0LL, seconds) + 30) / 60, "minute", "minutes");
}

std::string RateText(long long completed, long long visits) {
    if (visits <= 0) {
        return "0.00";
    }
    // In hundredths of a percent, rounded half up, so that no float rounding
    // shows.
    const long long hundredths = (completed * 20000 + visits) / (2 * visits);
    std::string fraction = Count(hundredths % 100);
    return Count(hundredths / 100) + "." + (fraction.size() == 1 ? "0" : "") + fraction;
}

std::vector<std::string> TotalsParts(const HistoryStatistics& s) {
    return {Plural(s.sessions, "session", "sessions") + " \xC2\xB7 ",
            DurationText(s.seconds) + " spent \xC2\xB7 ",
            Count(s.completed) + " of " + Plural(s.visits, "activity", "activities") +
                " completed (" + RateText(s.completed, s.visits) + "%)"};
}

std::string TotalsText(const HistoryStatistics& s) {
    std::string text;
    for (const auto& part : TotalsParts(s)) {
        text += part;
    }
    return text;
}

std::string ActivityText(const ActivityTotal& a) {
    return a.name + ": " + RateText(a.completed, a.visits) + "% completed (" + Count(a.completed) +
           " of " + Plural(a.visits, "visit", "visits") + ", " + DurationText(a.seconds) + ")";
}

ChartColour PaletteColour(std::size_t index) {
    static const ChartColour kPalette[] = {
        {0x4C, 0x7B, 0xD0}, {0xE0, 0x8A, 0x3C}, {0x4F, 0xA8, 0x6B}, {0xC8, 0x55, 0x6E},
        {0x8A, 0x6F, 0xC9}, {0x3A, 0xA5, 0xA8}, {0xC9, 0xA2, 0x2F}, {0x7D, 0x8A, 0x99},
    };
    return kPalette[index % (sizeof kPalette / sizeof kPalette[0])];
}

ChartColour ActivityChartColour(const TaskListManager& lists, const std::string& name,
                                std::size_t index) {
    for (int l = 0; l < lists.GetListCount(); ++l) {
        const auto list = lists.GetList(l);
        for (int a = 0; list && a < list->GetActivityCount(); ++a) {
            const auto activity = list->GetActivity(a);
            if (!activity || activity->GetName() != name) {
                continue;
            }
            // A colour never set is all zero, transparent; one too pale
            // does not show on white.
            const auto usable = [](const ActivityColour& c) {
                return c.alpha != 0 && Luminance(c) <= 0.9;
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
