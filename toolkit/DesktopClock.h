#pragma once

namespace quillmark {

// Whether the user reads the time of day on the 12-hour clock: the
// desktop's own choice when the user made one (GNOME's clock-format), else
// what the time format of the user's locale (LC_TIME) uses.
bool DesktopUsesTwelveHourClock();

}  // namespace quillmark
