#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/HistoryStatistics.h"

namespace quillmark {

class TaskListManager;

// The statistics window's texts that need no toolkit. Numbers are written
// in the user's number form (ShownLocaleForms): "42.86", German "42,86".

// "0 min", "42 min", "5 h", "5 h 20 min" (seconds rounded to minutes).
std::string DurationText(long long seconds);
// Whole minutes, rounded: "42 minutes", "1 minute".
std::string MinutesText(long long seconds);
// The percentage with two decimals: "42.86"; "0.00" for no visits.
std::string RateText(long long completed, long long visits);
// The same with its sign as the user's language writes it: "42.86%",
// German "42,86 %" (WithPercentSign).
std::string RatePercentText(long long completed, long long visits);
// "12 sessions · 5 h 20 min spent · 34 of 50 activities completed (68.00%)"
std::string TotalsText(const HistoryStatistics& statistics);
// The same in its three parts, each but the last ending in " · ", for a
// line that may wrap between them.
std::vector<std::string> TotalsParts(const HistoryStatistics& statistics);
// "Stretch: 75.00% completed (3 of 4 visits, 35 min)"
std::string ActivityText(const ActivityTotal& activity);

struct ChartColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const ChartColour& a, const ChartColour& b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
};

// The colour of an activity name's bar: the display background of the first
// activity of that name in the lists, in their order (its text colour when
// the background was never set or is too near the chart's `ground` to see:
// too pale on white, too dark on a dark theme's background); a name no list
// holds, or one with neither colour usable, takes the `index`-th colour of a
// fixed palette.
ChartColour ActivityChartColour(const TaskListManager& lists, const std::string& name,
                                std::size_t index, ChartColour ground);
// The palette the fallback draws from, for bars that show no activity.
ChartColour PaletteColour(std::size_t index);

}  // namespace quillmark
