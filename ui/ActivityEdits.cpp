/*
 * Carries values from an editor's getters to an Activity's setters. Neither function asks whether
 * the dialog was accepted, so call them after it was.
 */
#include "ui/ActivityEdits.h"

#include "model/Activity.h"
#include "ui/WndEditActivityReminder.h"
#include "ui/WndEditActivityTimer.h"

namespace quillmark {

void CopyAcceptedTimer(const WndEditActivityTimer& dialog, Activity& activity) {
    activity.SetName(dialog.GetActivityName());
    activity.SetDuration(dialog.GetDuration());
    activity.SetForegroundColour(dialog.GetActivityForeground());
    activity.SetBackgroundColour(dialog.GetActivityBackground());
}

// A reminder's editor supplies no duration here, so SetDuration is not called.
void CopyAcceptedReminder(const WndEditActivityReminder& dialog, Activity& activity) {
    activity.SetName(dialog.GetActivityName());
    activity.SetForegroundColour(dialog.GetActivityForeground());
    activity.SetBackgroundColour(dialog.GetActivityBackground());
}

}  // namespace quillmark
