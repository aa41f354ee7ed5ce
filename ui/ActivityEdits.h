#pragma once

namespace quillmark {

class Activity;
class WndEditActivityReminder;
class WndEditActivityTimer;

// Copies what an activity editor accepted into the activity it edited (or
// the one just made for it): name and colours, and a timer's duration.
void CopyAcceptedTimer(const WndEditActivityTimer& dialog, Activity& activity);
void CopyAcceptedReminder(const WndEditActivityReminder& dialog, Activity& activity);

}  // namespace quillmark
