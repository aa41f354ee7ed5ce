#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace quillmark {

class StringRegistry;
class WallClock;

// The user's preferences and remembered window placements, kept in
// "Settings.xml". The constructor loads the file and fills in every missing
// key with its default; a file whose structure is broken yields the defaults.
// Such a file is never overwritten: the first Save renames it beside itself to
// "Settings.xml.damaged-YYYYMMDD-HHMMSS" (local time) before writing anew.
// So is a file read only in part, whose values that could be read are used:
// one with anything the tree does not carry (StringRegistry::ReadFile), a
// key missing that every written file has, or a value of the wrong kind
// ("12a" for a position, "yes" for a choice: it reads as missing) or given
// twice (the first counts).
// Setters change only the tree in memory: callers Save() after each change.
//
// The defaults depend on two facts of the desktop that the caller passes in
// (the primary screen's size and the default interface font's face name), so
// the store needs no toolkit. `wallClock` (not owned) dates the damaged
// file's name.
class Settings {
public:
    Settings(const std::string& path, int screenWidth, int screenHeight,
             const std::string& defaultFontFace, const WallClock& wallClock);
    ~Settings();

    // Writes the whole tree to the file, atomically. False when it cannot be
    // written, or when an unreadable file found at loading cannot be kept
    // aside; the previous file and the tree in memory are then unchanged.
    bool Save() const;
    // Saves like Save(), for the saves made on the program's own account
    // after every move or resize of a window: true when this save failed and
    // the save before it had not. A folder that refuses writes is then told
    // of once, not after every move, until a save succeeds again.
    bool SaveFailsAnew() const;
    // After a failed Save: FileFailureDetail of the file and the system's
    // reason, for a message box.
    const std::string& GetLastErrorDetail() const { return lastErrorDetail_; }

    const std::string& GetPath() const { return path_; }
    // The tree as loaded and completed; unknown keys are kept and saved back.
    const StringRegistry& GetRegistry() const { return *registry_; }

    int GetMainWindowPosX() const;
    void SetMainWindowPosX(int value);
    int GetMainWindowPosY() const;
    void SetMainWindowPosY(int value);
    int GetMainWindowSizeX() const;
    void SetMainWindowSizeX(int value);
    int GetMainWindowSizeY() const;
    void SetMainWindowSizeY(int value);
    bool GetMainWindowMaximized() const;
    void SetMainWindowMaximized(bool value);

    int GetSessionWindowPosX() const;
    void SetSessionWindowPosX(int value);
    int GetSessionWindowPosY() const;
    void SetSessionWindowPosY(int value);
    int GetSessionWindowSizeX() const;
    void SetSessionWindowSizeX(int value);
    int GetSessionWindowSizeY() const;
    void SetSessionWindowSizeY(int value);
    bool GetSessionWindowMaximized() const;
    void SetSessionWindowMaximized(bool value);

    int GetStatisticsWindowPosX() const;
    void SetStatisticsWindowPosX(int value);
    int GetStatisticsWindowPosY() const;
    void SetStatisticsWindowPosY(int value);
    int GetStatisticsWindowSizeX() const;
    void SetStatisticsWindowSizeX(int value);
    int GetStatisticsWindowSizeY() const;
    void SetStatisticsWindowSizeY(int value);
    bool GetStatisticsWindowMaximized() const;
    void SetStatisticsWindowMaximized(bool value);

    std::string GetListLastSelected() const;
    void SetListLastSelected(const std::string& guid);

    int GetDisplayWindowPosX() const;
    void SetDisplayWindowPosX(int value);
    int GetDisplayWindowPosY() const;
    void SetDisplayWindowPosY(int value);
    int GetDisplayWindowSizeX() const;
    void SetDisplayWindowSizeX(int value);
    int GetDisplayWindowSizeY() const;
    void SetDisplayWindowSizeY(int value);
    void SetDisplayWindowMaximized(bool value);

    std::string GetDisplayFont() const;
    void SetDisplayFont(const std::string& face);
    bool GetCheckUpdates() const;
    void SetCheckUpdates(bool value);
    bool GetPauseBetweenActivities() const;
    void SetPauseBetweenActivities(bool value);
    bool GetSoundEffectsEnabled() const;
    void SetSoundEffectsEnabled(bool value);
    bool GetDisplayFullscreen() const;
    void SetDisplayFullscreen(bool value);
    bool GetDisplayHideBorder() const;
    void SetDisplayHideBorder(bool value);
    bool GetDisplayAlwaysOnTop() const;
    void SetDisplayAlwaysOnTop(bool value);

    // The folders the export and the backup last saved into; empty until
    // then. Written only once set, so a file of a user who never saved one
    // stays as it was.
    std::string GetLastExportFolder() const;
    void SetLastExportFolder(const std::string& folder);
    // The session selector's columns as HistoryColumns writes them; empty
    // until chosen.
    std::string GetHistoryColumns() const;
    void SetHistoryColumns(const std::string& columns);
    // The session viewer's column widths in pixels, comma-separated; empty
    // until the user resized one.
    std::string GetViewerColumnWidths() const;
    void SetViewerColumnWidths(const std::string& widths);
    // The session selector's sort as HistorySortText writes it; empty until
    // the user sorted.
    std::string GetHistorySort() const;
    void SetHistorySort(const std::string& sort);
    std::string GetLastBackupFolder() const;
    void SetLastBackupFolder(const std::string& folder);
    // Where a list was last exported to or imported from.
    std::string GetLastListFolder() const;
    void SetLastListFolder(const std::string& folder);

    // Whether the user was told, at a close of the main frame on a desktop
    // with no tray, how to bring it back. Written only once set, so a file
    // from before it reads as not told.
    bool GetNoTrayNoticeShown() const;
    void SetNoTrayNoticeShown(bool value);
    // The sounds the user chose, each written only once it differs from
    // what an unset key means. GetSoundChoice: the stored text of the sound
    // of the event of value `event` (the session's SoundEffect values; empty
    // until chosen, and for a value outside them, whose set is ignored).
    std::string GetSoundChoice(int event) const;
    void SetSoundChoice(int event, const std::string& choice);
    // The volume of all sounds in percent, 0..100; 100 until set.
    int GetSoundVolume() const;
    void SetSoundVolume(int percent);
    // Whether a timer's completion sound repeats while the session waits
    // after it; off until set.
    bool GetRepeatCompletionSound() const;
    void SetRepeatCompletionSound(bool value);
    // Whether locking the screen pauses a running timer (on at first), and
    // whether coming back resumes what was paused so (off at first).
    bool GetPauseWhenLocked() const;
    void SetPauseWhenLocked(bool value);
    bool GetResumeWhenBack() const;
    void SetResumeWhenBack(bool value);
    // Whether the main list shows each timer's length and the list's
    // total; on until set.
    bool GetShowDurations() const;
    void SetShowDurations(bool value);
    // Whether the list editor has told that reminders need the program
    // running; not until set.
    bool GetLoginNoteShown() const;
    void SetLoginNoteShown(bool value);
    // After how many minutes of an idle desk a running timer pauses: one of
    // kIdleMinutesChoices, 0 (off) at first and for any other stored number.
    static constexpr int kIdleMinutesChoices[] = {0, 5, 10, 15};
    int GetPauseWhenIdleMinutes() const;
    void SetPauseWhenIdleMinutes(int minutes);
    // The choices of how long before a timer's end the user is warned, in
    // seconds; 0 is no warning.
    static constexpr int kEndWarningChoices[] = {0, 10, 30, 60, 120};
    // One of those; 0 until set, and for a stored time that is none of them.
    int GetWarnBeforeEndSeconds() const;
    void SetWarnBeforeEndSeconds(int seconds);
    // The display's options: the end time's line, the progress, text that
    // grows with the window (each on at first), and the countdown as the
    // large text (off at first).
    bool GetDisplayShowEndTime() const;
    void SetDisplayShowEndTime(bool value);
    bool GetDisplayShowProgress() const;
    void SetDisplayShowProgress(bool value);
    bool GetDisplayScaleText() const;
    void SetDisplayScaleText(bool value);
    bool GetDisplayLargeCountdown() const;
    void SetDisplayLargeCountdown(bool value);

private:
    // Stores an optional choice (a Key) unless it is unset and `value` is
    // its default.
    void SetOptionalChoice(int key, bool value, bool fallback);
    void ApplyDefaults();
    bool IsValid() const;
    bool KeepDamagedFile() const;

    std::string path_;
    int screenWidth_;
    int screenHeight_;
    std::string defaultFontFace_;
    const WallClock& wallClock_;
    std::shared_ptr<StringRegistry> registry_;
    // The file at the path could not be read and still lies there.
    mutable bool damagedFilePending_ = false;
    // The last Save failed.
    mutable bool lastSaveFailed_ = false;
    mutable std::string lastErrorDetail_;
};

}  // namespace quillmark
