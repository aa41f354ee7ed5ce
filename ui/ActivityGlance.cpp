#include "ui/ActivityGlance.h"

#include <algorithm>

#include "model/Activity.h"
#include "model/TaskList.h"
#include "util/Translation.h"

namespace quillmark {

std::string ShortDurationText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    const auto hours = static_cast<int>(seconds / 3600);
    const auto minutes = static_cast<int>(seconds % 3600 / 60);
    const auto rest = static_cast<int>(seconds % 60);
    std::string text;
    if (hours > 0) {
        // TRANSLATORS: the hours of a short length, as in "1 h 05 min".
        text = FormatText(Tr("%d h"), hours) + " " +
               // TRANSLATORS: the minutes of a short length after its hours,
               // always two digits, as in "1 h 05 min".
               FormatText(Tr("%02d min"), minutes);
    } else if (minutes > 0 || rest == 0) {
        // TRANSLATORS: the minutes of a short length, as in "10 min".
        text = FormatText(Tr("%d min"), minutes);
    }
    if (rest > 0) {
        // TRANSLATORS: the seconds of a short length, as in "45 s" or "10 min 30 s".
        text += (text.empty() ? "" : " ") + FormatText(Tr("%d s"), rest);
    }
    return text;
}

std::string SpokenDurationText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    const auto hours = static_cast<int>(seconds / 3600);
    const auto minutes = static_cast<int>(seconds % 3600 / 60);
    const auto rest = static_cast<int>(seconds % 60);
    std::string text;
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
    if (hours > 0) {
        add(FormatText(TrPlural("%d hour", "%d hours", hours), hours));
    }
    if (minutes > 0 || (hours == 0 && rest == 0)) {
        add(FormatText(TrPlural("%d minute", "%d minutes", minutes), minutes));
    }
    if (rest > 0) {
        add(FormatText(TrPlural("%d second", "%d seconds", rest), rest));
    }
    return text;
}

std::string ListTotalText(int activities, std::int64_t timerSeconds) {
    const auto count = static_cast<unsigned long>(std::max(activities, 0));
    // TRANSLATORS: beside the list chooser: the number of activities of the
    // chosen list, then its length, as in "7 activities · 35 min".
    return FormatText(TrPlural("%d activity · %s", "%d activities · %s", count),
                      static_cast<int>(count), ShortDurationText(timerSeconds));
}

std::string ListTotalText(const TaskList& list) {
    return ListTotalText(list.GetActivityCount(), list.GetTotalSeconds());
}

ActivityRowTexts ActivityRow(const Activity& activity, bool showDurations) {
    ActivityRowTexts row;
    row.name = activity.GetName();
    row.accessibleName = row.name;
    if (!showDurations) {
        return row;
    }
    if (activity.GetType() == ActivityType::Timer) {
        row.duration = ShortDurationText(activity.GetDuration());
        // TRANSLATORS: a row of the main list as a screen reader reads it:
        // the activity's name, its kind and its length, as in "Shower,
        // timer, 10 minutes".
        row.accessibleName =
            FormatText(Tr("%1$s, timer, %2$s"), row.name, SpokenDurationText(activity.GetDuration()));
    } else {
        // TRANSLATORS: a reminder's row of the main list as a screen reader
        // reads it, as in "Floss, reminder".
        row.accessibleName = FormatText(Tr("%s, reminder"), row.name);
    }
    return row;
}

}  // namespace quillmark
