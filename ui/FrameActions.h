#pragma once

#include <memory>
#include <string>

namespace quillmark {

class Activity;

// What the main frame asks of the program around it: the commands of its
// menus that reach beyond the frame and its list panel. Not owned by the
// frame; outlives it.
class FrameActions {
public:
    // Runs a one-activity session that stores nothing.
    virtual void StartQuickTimer(const std::shared_ptr<Activity>& activity) = 0;
    // Ends the program (after the frame asked about a running session).
    virtual void ExitProgram() = 0;
    // The database backup and about windows, run modally over the frame.
    virtual void ShowBackup() = 0;
    virtual void ShowAbout() = 0;
    // Shows the statistics window, raising it when it is open already.
    virtual void ShowStatistics() = 0;
    // The sounds window, run modally over the frame; stores what it sets.
    virtual void ShowSounds() = 0;
    // Shows or hides the session viewer, which is made at its first use.
    virtual void ShowSessionViewer(bool show) = 0;
    // Whether the desktop starts the program at login (its autostart entry).
    virtual bool StartsAtLogin() const = 0;
    // Writes or removes that entry; tells the user when it cannot.
    virtual void SetStartAtLogin(bool start) = 0;
    // Why the screen's lock cannot pause a session here (the desktop tells
    // of none), in the user's language; empty when it can.
    virtual std::string AwayUnavailableReason() const = 0;
    // The same for an idle desk: empty when its idle time can be read.
    virtual std::string IdleUnavailableReason() const = 0;
    // Watches the desk for `minutes` without input (0: not), as just stored.
    virtual void WatchIdle(int minutes) = 0;
    // How long before a timer's end the user is warned, in seconds (one of
    // Settings::kEndWarningChoices, 0: not at all): stored, and followed by
    // a running session at once.
    virtual void SetEndWarning(int seconds) = 0;

protected:
    ~FrameActions() = default;
};

}  // namespace quillmark
