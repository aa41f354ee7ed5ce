#include "display/SpokenCountdown.h"

#include <vector>

#include "model/Activity.h"
#include "session/SessionManager.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

using Phase = SpokenCountdown::Moment::Phase;

bool SameActivity(const SpokenCountdown::Moment& before, const SpokenCountdown::Moment& now) {
    return before.phase != Phase::NoSession && before.sessionGuid == now.sessionGuid &&
           before.index == now.index && before.count == now.count &&
           // Restarted or given more time: it starts again.
           now.secondsLeft <= before.secondsLeft;
}

std::string ActivityText(const SpokenCountdown::Moment& now) {
    if (now.reminder) {
        // TRANSLATORS: said by a screen reader as a reminder comes up; %s is its name.
        return FormatText(Tr("%s, reminder"), now.activityName);
    }
    // TRANSLATORS: said by a screen reader as a timer starts: its name and its
    // time, as in "Stretching, 5 minutes".
    return FormatText(Tr("%1$s, %2$s"), now.activityName,
                      SpokenCountdown::Duration(now.secondsLeft));
}

std::string LeftText(std::int32_t seconds) {
    // TRANSLATORS: said by a screen reader; %s is a time such as "1 minute, 10 seconds".
    return FormatText(Tr("%s left"), SpokenCountdown::Duration(seconds));
}

// Whether the countdown reached one of the marks since `before`.
bool ReachedMark(std::int32_t before, std::int32_t now) {
    for (const std::int32_t mark : SpokenCountdown::kMarks) {
        if (before > mark && now <= mark) {
            return true;
        }
    }
    return false;
}

bool EndedComplete(const SpokenCountdown::Moment& before, const SpokenCountdown::Moment& now) {
    if (before.index + 1 != before.count) {
        return false;  // stopped before its last activity
    }
    // A timer that ran out is seen at zero at the update before the end.
    return before.reminder ? now.lastVisitComplete
                           : before.secondsLeft == 0 || now.lastVisitComplete;
}

}  // namespace

SpokenCountdown::Moment SpokenCountdown::Moment::Of(const SessionManager& session) {
    Moment moment;
    if (!session.IsRunning()) {
        const auto& visits = session.GetMetrics();
        moment.lastVisitComplete = !visits.empty() && visits.back()->GetCompleted() >= 100.0f;
        return moment;
    }
    if (session.CanMarkCompleted()) {
        moment.phase = Phase::AwaitingCompletion;
    } else {
        moment.phase = session.IsPaused() ? Phase::Paused : Phase::Running;
    }
    moment.sessionGuid = session.GetSessionGuid();
    moment.index = session.GetCurrentIndex();
    moment.count = session.GetActivityCount();
    moment.activityName = session.GetCurrentActivityName();
    const auto activity = session.GetCurrentActivity();
    moment.reminder = activity && activity->GetType() == ActivityType::Reminder;
    moment.secondsLeft = moment.reminder ? 0 : session.GetSecondsLeftNow();
    return moment;
}

std::string SpokenCountdown::Between(const Moment& before, const Moment& now) {
    std::vector<std::string> said;
    if (now.phase == Phase::NoSession) {
        if (before.phase != Phase::NoSession) {
            // TRANSLATORS: said by a screen reader as a session ends.
            said.push_back(EndedComplete(before, now) ? Tr("Session complete")
                                                      : Tr("Session stopped"));
        }
    } else if (!SameActivity(before, now)) {
        said.push_back(ActivityText(now));
        if (now.phase == Phase::Paused) {
            // TRANSLATORS: said by a screen reader as the session pauses.
            said.push_back(Tr("Paused"));
        }
    } else {
        const bool running = now.phase == Phase::Running || before.phase == Phase::Running;
        if (running && !now.reminder && now.secondsLeft > 0 &&
            ReachedMark(before.secondsLeft, now.secondsLeft)) {
            said.push_back(LeftText(now.secondsLeft));
        }
        if (before.phase != Phase::Paused && now.phase == Phase::Paused) {
            said.push_back(Tr("Paused"));
        } else if (before.phase == Phase::Paused && now.phase != Phase::Paused) {
            // TRANSLATORS: said by a screen reader as the session goes on after a pause.
            said.push_back(Tr("Resumed"));
        }
    }
    std::string text;
    for (const std::string& part : said) {
        text += (text.empty() ? "" : ". ") + part;
    }
    return text;
}

std::string SpokenCountdown::TimeLeft(const Moment& now) {
    switch (now.phase) {
        case Phase::NoSession:
            return Tr("No session running");
        case Phase::AwaitingCompletion:
            return Tr("Awaiting completion");
        case Phase::Paused:
            // TRANSLATORS: said by a screen reader when asked for the time left of a
            // paused timer; %s is a time such as "4 minutes, 12 seconds".
            return FormatText(Tr("%s left, paused"), Duration(now.secondsLeft));
        case Phase::Running:
            break;
    }
    return now.reminder ? Tr("Awaiting completion") : LeftText(now.secondsLeft);
}

std::string SpokenCountdown::Duration(std::int32_t seconds) {
    const int hours = seconds / 3600;
    const int minutes = seconds % 3600 / 60;
    const int rest = seconds % 60;
    std::string text;
    auto add = [&text](const std::string& part) {
        // TRANSLATORS: between the hours, minutes and seconds of a time shown or said.
        text += (text.empty() ? "" : Tr(", ")) + part;
    };
    if (hours > 0) {
        add(FormatText(TrPlural("%d hour", "%d hours", hours), hours));
    }
    if (minutes > 0) {
        add(FormatText(TrPlural("%d minute", "%d minutes", minutes), minutes));
    }
    if (rest > 0 || text.empty()) {
        add(FormatText(TrPlural("%d second", "%d seconds", rest), rest));
    }
    return text;
}

}  // namespace quillmark
