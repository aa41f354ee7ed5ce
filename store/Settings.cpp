#include "store/Settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "model/StringRegistry.h"
#include "util/FileUtility.h"
#include "util/TextUtility.h"

namespace quillmark {

namespace {

// These names are part of the file format. Were kProperties changed, the node in existing files
// would no longer be found, and a new one with defaults would be added beside it. The root name is
// used only for fresh trees; a loaded root is not compared with it here.
constexpr const char* kRootName = "settings";
constexpr const char* kThemes = "themes";
constexpr const char* kTheme = "theme";
constexpr const char* kProperties = "properties";

// Which node of the tree a key lives in.
enum class Node { Root, Theme, Properties };

// How a key's text reads: a whole number within int's range as IntToText
// writes it, a choice ("true" or "false" in any case), or any text (names
// and folders).
enum class Kind { Number, Choice, Text };

// Which files hold a key, and so whether a file without it is damaged.
// Always: every file written holds it. StatisticsWindow (and any group of
// keys added after files were written): a file holds all of the group's keys
// or, written before them, none. OnceSet: written only once it has a value,
// so it has no default entry and no file need hold it; a program that does
// not know it keeps it as an unknown key.
enum class Presence { Always, StatisticsWindow, OnceSet };

// What a key's default is made of: a fixed text, the desktop's interface
// font, or the position that centres a window of `size` on the primary
// screen's width or height.
struct Default {
    enum class From { Text, Font, Width, Height } from;
    const char* text;
    int size;
};
constexpr Default Fixed(const char* text) { return {Default::From::Text, text, 0}; }
constexpr Default InterfaceFont() { return {Default::From::Font, "", 0}; }
constexpr Default CentredAcross(int size) { return {Default::From::Width, "", size}; }
constexpr Default CentredDown(int size) { return {Default::From::Height, "", size}; }

// The settings the accessors name; each is one row of kSettings, in this
// order.
// clang-format off
enum class Key {
    MainWindowPosX, MainWindowPosY, MainWindowSizeX, MainWindowSizeY, MainWindowMaximized,
    SessionWindowPosX, SessionWindowPosY, SessionWindowSizeX, SessionWindowSizeY, SessionWindowMaximized,
    ListLastSelected,
    StatisticsWindowPosX, StatisticsWindowPosY, StatisticsWindowSizeX, StatisticsWindowSizeY, StatisticsWindowMaximized,
    DisplayWindowPosX, DisplayWindowPosY, DisplayWindowSizeX, DisplayWindowSizeY, DisplayWindowMaximized,
    DisplayFont, CheckUpdates, PauseBetweenActivities, SoundEffectsEnabled, DisplayFullscreen, DisplayHideBorder, DisplayAlwaysOnTop,
    LastExportFolder, LastBackupFolder, NoTrayNoticeShown, LastListFolder,
    SoundStart, SoundStop, SoundComplete, SoundNext, SoundPrevious, SoundMarkCompleted, SoundWarning, SoundStartReminder,
    SoundVolume, SoundRepeatCompletion,
    HistoryColumns, ViewerColumnWidths,
    PauseWhenLocked, ResumeWhenBack, ShowDurations, LoginNoteShown,
    PauseWhenIdleMinutes,
    WarnBeforeEnd,
    DisplayShowEndTime, DisplayShowProgress, DisplayScaleText, DisplayLargeCountdown,
    HistorySort,
    Count  // not a setting
};
// clang-format on

struct Setting {
    Key id;
    Node node;
    const char* key;
    Kind kind;
    Default fallback;
    Presence presence;
};

// Every setting of the file. Loading, completing, checking and the accessors
// all work from these rows: a new setting is a row here (and its Key). Files
// written before it lack it, so it is never Always.
// clang-format off
constexpr Setting kSettings[] = {
    {Key::MainWindowPosX,            Node::Root,       "window_main_pos_x",              Kind::Number, CentredAcross(400), Presence::Always},
    {Key::MainWindowPosY,            Node::Root,       "window_main_pos_y",              Kind::Number, CentredDown(600),   Presence::Always},
    {Key::MainWindowSizeX,           Node::Root,       "window_main_size_x",             Kind::Number, Fixed("400"),       Presence::Always},
    {Key::MainWindowSizeY,           Node::Root,       "window_main_size_y",             Kind::Number, Fixed("600"),       Presence::Always},
    {Key::MainWindowMaximized,       Node::Root,       "window_main_maximized",          Kind::Choice, Fixed("false"),     Presence::Always},
    {Key::SessionWindowPosX,         Node::Root,       "window_session_pos_x",           Kind::Number, CentredAcross(500), Presence::Always},
    {Key::SessionWindowPosY,         Node::Root,       "window_session_pos_y",           Kind::Number, CentredDown(500),   Presence::Always},
    {Key::SessionWindowSizeX,        Node::Root,       "window_session_size_x",          Kind::Number, Fixed("500"),       Presence::Always},
    {Key::SessionWindowSizeY,        Node::Root,       "window_session_size_y",          Kind::Number, Fixed("500"),       Presence::Always},
    {Key::SessionWindowMaximized,    Node::Root,       "window_session_maximized",       Kind::Choice, Fixed("false"),     Presence::Always},
    {Key::ListLastSelected,          Node::Root,       "list_last_selected",             Kind::Text,   Fixed(""),          Presence::Always},
    {Key::StatisticsWindowPosX,      Node::Root,       "window_statistics_pos_x",        Kind::Number, CentredAcross(900), Presence::StatisticsWindow},
    {Key::StatisticsWindowPosY,      Node::Root,       "window_statistics_pos_y",        Kind::Number, CentredDown(600),   Presence::StatisticsWindow},
    {Key::StatisticsWindowSizeX,     Node::Root,       "window_statistics_size_x",       Kind::Number, Fixed("900"),       Presence::StatisticsWindow},
    {Key::StatisticsWindowSizeY,     Node::Root,       "window_statistics_size_y",       Kind::Number, Fixed("600"),       Presence::StatisticsWindow},
    {Key::StatisticsWindowMaximized, Node::Root,       "window_statistics_maximized",    Kind::Choice, Fixed("false"),     Presence::StatisticsWindow},
    {Key::DisplayWindowPosX,         Node::Theme,      "window_display_large_pos_x",     Kind::Number, CentredAcross(800), Presence::Always},
    {Key::DisplayWindowPosY,         Node::Theme,      "window_display_large_pos_y",     Kind::Number, CentredDown(600),   Presence::Always},
    {Key::DisplayWindowSizeX,        Node::Theme,      "window_display_large_size_x",    Kind::Number, Fixed("800"),       Presence::Always},
    {Key::DisplayWindowSizeY,        Node::Theme,      "window_display_large_size_y",    Kind::Number, Fixed("600"),       Presence::Always},
    {Key::DisplayWindowMaximized,    Node::Theme,      "window_display_large_maximized", Kind::Choice, Fixed("false"),     Presence::Always},
    {Key::DisplayFont,               Node::Properties, "display_font",                   Kind::Text,   InterfaceFont(),    Presence::Always},
    {Key::CheckUpdates,              Node::Properties, "check_updates",                  Kind::Choice, Fixed("true"),      Presence::Always},
    {Key::PauseBetweenActivities,    Node::Properties, "pause_between_activities",       Kind::Choice, Fixed("false"),     Presence::Always},
    {Key::SoundEffectsEnabled,       Node::Properties, "sound_effects_enabled",          Kind::Choice, Fixed("true"),      Presence::Always},
    {Key::DisplayFullscreen,         Node::Properties, "display_fullscreen",             Kind::Choice, Fixed("false"),     Presence::Always},
    {Key::DisplayHideBorder,         Node::Properties, "display_hide_border",            Kind::Choice, Fixed("false"),     Presence::Always},
    {Key::DisplayAlwaysOnTop,        Node::Properties, "display_always_on_top",          Kind::Choice, Fixed("false"),     Presence::Always},
    {Key::LastExportFolder,          Node::Properties, "last_export_folder",             Kind::Text,   Fixed(""),          Presence::OnceSet},
    {Key::LastBackupFolder,          Node::Properties, "last_backup_folder",             Kind::Text,   Fixed(""),          Presence::OnceSet},
    {Key::NoTrayNoticeShown,         Node::Properties, "no_tray_notice_shown",           Kind::Choice, Fixed("false"),     Presence::OnceSet},
    {Key::LastListFolder,            Node::Properties, "last_list_folder",               Kind::Text,   Fixed(""),          Presence::OnceSet},
    {Key::SoundStart,                Node::Properties, "sound_start",                    Kind::Text,   Fixed(""),          Presence::OnceSet},
    {Key::SoundStop,                 Node::Properties, "sound_stop",                     Kind::Text,   Fixed(""),          Presence::OnceSet},
    {Key::SoundComplete,             Node::Properties, "sound_complete",                 Kind::Text,   Fixed(""),          Presence::OnceSet},
    {Key::SoundNext,                 Node::Properties, "sound_next",                     Kind::Text,   Fixed(""),          Presence::OnceSet},
    {Key::SoundPrevious,             Node::Properties, "sound_previous",                 Kind::Text,   Fixed(""),          Presence::OnceSet},
    {Key::SoundMarkCompleted,        Node::Properties, "sound_mark_completed",           Kind::Text,   Fixed(""),          Presence::OnceSet},
    {Key::SoundWarning,              Node::Properties, "sound_warning",                  Kind::Text,   Fixed(""),          Presence::OnceSet},
    {Key::SoundStartReminder,        Node::Properties, "sound_start_reminder",           Kind::Text,   Fixed(""),          Presence::OnceSet},
    {Key::SoundVolume,               Node::Properties, "sound_volume",                   Kind::Number, Fixed("100"),       Presence::OnceSet},
    {Key::SoundRepeatCompletion,     Node::Properties, "sound_repeat_completion",        Kind::Choice, Fixed("false"),     Presence::OnceSet},
    {Key::HistoryColumns,            Node::Properties, "history_columns",                Kind::Text,   Fixed(""),          Presence::OnceSet},
    {Key::ViewerColumnWidths,        Node::Properties, "viewer_column_widths",           Kind::Text,   Fixed(""),          Presence::OnceSet},
    {Key::PauseWhenLocked,           Node::Properties, "pause_when_locked",              Kind::Choice, Fixed("true"),      Presence::OnceSet},
    {Key::ResumeWhenBack,            Node::Properties, "resume_when_back",               Kind::Choice, Fixed("false"),     Presence::OnceSet},
    {Key::ShowDurations,             Node::Properties, "show_durations",                 Kind::Choice, Fixed("true"),      Presence::OnceSet},
    {Key::LoginNoteShown,            Node::Properties, "login_note_shown",               Kind::Choice, Fixed("false"),     Presence::OnceSet},
    {Key::PauseWhenIdleMinutes,      Node::Properties, "pause_when_idle_minutes",        Kind::Number, Fixed("0"),         Presence::OnceSet},
    {Key::WarnBeforeEnd,             Node::Properties, "warn_before_end",                Kind::Number, Fixed("0"),         Presence::OnceSet},
    {Key::DisplayShowEndTime,        Node::Properties, "display_show_end_time",          Kind::Choice, Fixed("true"),      Presence::OnceSet},
    {Key::DisplayShowProgress,       Node::Properties, "display_show_progress",          Kind::Choice, Fixed("true"),      Presence::OnceSet},
    {Key::DisplayScaleText,          Node::Properties, "display_scale_text",             Kind::Choice, Fixed("true"),      Presence::OnceSet},
    {Key::DisplayLargeCountdown,     Node::Properties, "display_large_countdown",        Kind::Choice, Fixed("false"),     Presence::OnceSet},
    {Key::HistorySort,               Node::Properties, "history_sort",                   Kind::Text,   Fixed(""),          Presence::OnceSet},
};
// clang-format on

constexpr bool EachKeyHasItsRow() {
    for (std::size_t i = 0; i < std::size(kSettings); ++i) {
        if (kSettings[i].id != static_cast<Key>(i)) {
            return false;
        }
    }
    return std::size(kSettings) == static_cast<std::size_t>(Key::Count);
}
static_assert(EachKeyHasItsRow(), "kSettings holds one row per Key, in the order of Key");

const Setting& Row(Key id) { return kSettings[static_cast<std::size_t>(id)]; }

std::shared_ptr<StringRegistry> Find(const std::shared_ptr<StringRegistry>& root, Node node) {
    switch (node) {
        case Node::Root:
            return root;
        case Node::Theme: {
            const auto themes = root->GetChild(kThemes);
            return themes ? themes->GetChild(kTheme) : nullptr;
        }
        case Node::Properties:
            return root->GetChild(kProperties);
    }
    return nullptr;
}

std::string DefaultText(const Setting& setting, int screenWidth, int screenHeight,
                        const std::string& font) {
    const Default& fallback = setting.fallback;
    switch (fallback.from) {
        case Default::From::Text:
            return fallback.text;
        case Default::From::Font:
            return font;
        case Default::From::Width:
            return IntToText((screenWidth - fallback.size) / 2);
        case Default::From::Height:
            return IntToText((screenHeight - fallback.size) / 2);
    }
    return {};
}

// Whether a file without `setting` counts as damaged: always for the keys
// every file has, never for those written once set, and for a later group's
// keys when the file holds any key of that group.
bool IsRequired(const std::shared_ptr<StringRegistry>& root, const Setting& setting) {
    switch (setting.presence) {
        case Presence::Always:
            return true;
        case Presence::OnceSet:
            return false;
        default:
            return std::any_of(std::begin(kSettings), std::end(kSettings),
                               [&root, &setting](const Setting& other) {
                                   const auto node = Find(root, other.node);
                                   return other.presence == setting.presence && node &&
                                          node->HasValue(other.key);
                               });
    }
}

bool IsOfItsKind(Kind kind, const std::string& text) {
    switch (kind) {
        case Kind::Text:
            return true;
        case Kind::Choice:
            return CompareIgnoreCase(text, "true") == 0 || CompareIgnoreCase(text, "false") == 0;
        case Kind::Number: {
            const std::size_t digits = text.rfind('-', 0) == 0 ? 1 : 0;
            return text.size() > digits && text.size() <= digits + 10 &&
                   text.find_first_not_of("0123456789", digits) == std::string::npos &&
                   IntToText(TextToInt(text)) == text;
        }
    }
    return false;
}

// Whether the tree holds each key once and of its kind, and each key its
// file must hold. A key given more than once keeps its first text, and one of
// the wrong kind is dropped for its default, so that what is saved reads back
// whole.
bool ReadExactly(const std::shared_ptr<StringRegistry>& root, int screenWidth, int screenHeight,
                 const std::string& font) {
    bool exact = true;
    // Every row is checked, since each sets its key right.
    for (const Setting& setting : kSettings) {
        const auto node = Find(root, setting.node);
        std::string text;
        if (!node || !node->GetValue(setting.key, text)) {
            exact = exact && !IsRequired(root, setting);
            continue;
        }
        const bool once = node->GetValueCount(setting.key) == 1;
        const bool ofItsKind = IsOfItsKind(setting.kind, text);
        if (!once || !ofItsKind) {
            node->SetOnlyValue(
                setting.key,
                ofItsKind ? text : DefaultText(setting, screenWidth, screenHeight, font));
            exact = false;
        }
    }
    return exact;
}

std::string TextOf(const std::shared_ptr<StringRegistry>& root, Key id) {
    const Setting& setting = Row(id);
    std::string text;
    if (const auto node = Find(root, setting.node)) {
        node->GetValue(setting.key, text);
    }
    return text;
}

int NumberOf(const std::shared_ptr<StringRegistry>& root, Key id) {
    return TextToInt(TextOf(root, id));
}

bool ChoiceOf(const std::shared_ptr<StringRegistry>& root, Key id) {
    return CompareIgnoreCase(TextOf(root, id), "true") == 0;
}

// Every key with a default entry holds exactly one text once loaded, so one
// way of setting serves them and the keys written only once set alike.
void Store(const std::shared_ptr<StringRegistry>& root, Key id, const std::string& text) {
    const Setting& setting = Row(id);
    if (const auto node = Find(root, setting.node)) {
        node->SetOnlyValue(setting.key, text);
    }
}

}  // namespace

Settings::Settings(const std::string& path, int screenWidth, int screenHeight,
                   const std::string& defaultFontFace, const WallClock& wallClock)
    : path_(path),
      screenWidth_(screenWidth),
      screenHeight_(screenHeight),
      defaultFontFace_(defaultFontFace),
      wallClock_(wallClock),
      registry_(nullptr) {
    bool whole = false;
    registry_ = StringRegistry::ReadFile(path, &whole);
    bool readable = registry_ != nullptr;
    if (!registry_) {
        registry_ = std::make_shared<StringRegistry>(kRootName, "");
    }
    // Read in part, the file is kept as for an unreadable one: anything of
    // it the tree does not carry, a key its file must hold missing, a value
    // of the wrong kind or given twice. The keys are set right whether or
    // not the rest was read whole.
    const bool keysExact = ReadExactly(registry_, screenWidth_, screenHeight_, defaultFontFace_);
    const bool exact = readable && whole && keysExact;
    ApplyDefaults();
    if (!IsValid()) {
        readable = false;
        registry_ = std::make_shared<StringRegistry>(kRootName, "");
        ApplyDefaults();
    }
    damagedFilePending_ = (!readable || !exact) && FileExists(path);
}

Settings::~Settings() = default;

// Adds each key with a default entry that has none yet, with the nodes they
// live in; existing entries are never changed.
void Settings::ApplyDefaults() {
    StringRegistry& root = *registry_;
    if (!root.HasChild(kThemes)) {
        if (auto themes = root.AddChild(kThemes, "")) {
            themes->SetNodeValue("default");
        }
    }
    if (!root.HasChild(kProperties)) {
        root.AddChild(kProperties, "");
    }
    if (auto themes = root.GetChild(kThemes)) {
        if (!themes->HasChild(kTheme)) {
            themes->AddChild(kTheme, "");
        }
    }
    for (const Setting& setting : kSettings) {
        const auto node = Find(registry_, setting.node);
        if (setting.presence != Presence::OnceSet && node && !node->HasValue(setting.key)) {
            node->AddValue(setting.key,
                           DefaultText(setting, screenWidth_, screenHeight_, defaultFontFace_));
        }
    }
}

// Whether every key that every file holds is there, in its node.
bool Settings::IsValid() const {
    return std::all_of(std::begin(kSettings), std::end(kSettings), [this](const Setting& setting) {
        const auto node = Find(registry_, setting.node);
        return setting.presence != Presence::Always || (node && node->HasValue(setting.key));
    });
}

bool Settings::Save() const {
    // Assumed failed from the start, so that both early returns below leave the flag right; only
    // the last step clears it.
    lastSaveFailed_ = true;
    if (damagedFilePending_ && !KeepDamagedFile()) {
        // The reason is taken directly after the failed rename, since a later library call could
        // replace errno.
        lastErrorDetail_ = FileFailureDetail(path_, std::strerror(errno));
        return false;
    }
    // Cleared before the write, so if that fails the next Save goes straight to writing and does
    // not try to set a file aside again.
    damagedFilePending_ = false;
    if (!StringRegistry::WriteFile(*registry_, path_)) {
        // The failed step's errno: the file's own clean-up keeps it.
        lastErrorDetail_ = FileFailureDetail(path_, std::strerror(errno));
        return false;
    }
    lastSaveFailed_ = false;
    return true;
}

bool Settings::SaveFailsAnew() const {
    // Read first because Save overwrites the flag. For the outcomes good, failed, failed, good,
    // failed, the answers are false, true, false, false, true. A failure of a plain Save counts as
    // the earlier one too.
    const bool failedBefore = lastSaveFailed_;
    return !Save() && !failedBefore;
}

// Renames the unreadable file (the one a link names, when the path is a link)
// beside itself; a name taken in the same second gets a counter. A file that
// is gone by now needs no keeping; what is not a regular file is no damaged
// settings file and is left to the write to fail on.
bool Settings::KeepDamagedFile() const {
    const std::string damaged = ResolveLinks(path_);
    if (!FileExists(damaged)) {
        return true;
    }
    return std::rename(damaged.c_str(), FreeDamagedName(damaged, wallClock_).c_str()) == 0;
}

// clang-format off
int Settings::GetMainWindowPosX() const { return NumberOf(registry_, Key::MainWindowPosX); }
void Settings::SetMainWindowPosX(int value) { Store(registry_, Key::MainWindowPosX, IntToText(value)); }
int Settings::GetMainWindowPosY() const { return NumberOf(registry_, Key::MainWindowPosY); }
void Settings::SetMainWindowPosY(int value) { Store(registry_, Key::MainWindowPosY, IntToText(value)); }
int Settings::GetMainWindowSizeX() const { return NumberOf(registry_, Key::MainWindowSizeX); }
void Settings::SetMainWindowSizeX(int value) { Store(registry_, Key::MainWindowSizeX, IntToText(value)); }
int Settings::GetMainWindowSizeY() const { return NumberOf(registry_, Key::MainWindowSizeY); }
void Settings::SetMainWindowSizeY(int value) { Store(registry_, Key::MainWindowSizeY, IntToText(value)); }
bool Settings::GetMainWindowMaximized() const { return ChoiceOf(registry_, Key::MainWindowMaximized); }
void Settings::SetMainWindowMaximized(bool value) { Store(registry_, Key::MainWindowMaximized, BoolToText(value)); }

int Settings::GetSessionWindowPosX() const { return NumberOf(registry_, Key::SessionWindowPosX); }
void Settings::SetSessionWindowPosX(int value) { Store(registry_, Key::SessionWindowPosX, IntToText(value)); }
int Settings::GetSessionWindowPosY() const { return NumberOf(registry_, Key::SessionWindowPosY); }
void Settings::SetSessionWindowPosY(int value) { Store(registry_, Key::SessionWindowPosY, IntToText(value)); }
int Settings::GetSessionWindowSizeX() const { return NumberOf(registry_, Key::SessionWindowSizeX); }
void Settings::SetSessionWindowSizeX(int value) { Store(registry_, Key::SessionWindowSizeX, IntToText(value)); }
int Settings::GetSessionWindowSizeY() const { return NumberOf(registry_, Key::SessionWindowSizeY); }
void Settings::SetSessionWindowSizeY(int value) { Store(registry_, Key::SessionWindowSizeY, IntToText(value)); }
bool Settings::GetSessionWindowMaximized() const { return ChoiceOf(registry_, Key::SessionWindowMaximized); }
void Settings::SetSessionWindowMaximized(bool value) { Store(registry_, Key::SessionWindowMaximized, BoolToText(value)); }

int Settings::GetStatisticsWindowPosX() const { return NumberOf(registry_, Key::StatisticsWindowPosX); }
void Settings::SetStatisticsWindowPosX(int value) { Store(registry_, Key::StatisticsWindowPosX, IntToText(value)); }
int Settings::GetStatisticsWindowPosY() const { return NumberOf(registry_, Key::StatisticsWindowPosY); }
void Settings::SetStatisticsWindowPosY(int value) { Store(registry_, Key::StatisticsWindowPosY, IntToText(value)); }
int Settings::GetStatisticsWindowSizeX() const { return NumberOf(registry_, Key::StatisticsWindowSizeX); }
void Settings::SetStatisticsWindowSizeX(int value) { Store(registry_, Key::StatisticsWindowSizeX, IntToText(value)); }
int Settings::GetStatisticsWindowSizeY() const { return NumberOf(registry_, Key::StatisticsWindowSizeY); }
void Settings::SetStatisticsWindowSizeY(int value) { Store(registry_, Key::StatisticsWindowSizeY, IntToText(value)); }
bool Settings::GetStatisticsWindowMaximized() const { return ChoiceOf(registry_, Key::StatisticsWindowMaximized); }
void Settings::SetStatisticsWindowMaximized(bool value) { Store(registry_, Key::StatisticsWindowMaximized, BoolToText(value)); }

std::string Settings::GetListLastSelected() const { return TextOf(registry_, Key::ListLastSelected); }
void Settings::SetListLastSelected(const std::string& guid) { Store(registry_, Key::ListLastSelected, guid); }

int Settings::GetDisplayWindowPosX() const { return NumberOf(registry_, Key::DisplayWindowPosX); }
void Settings::SetDisplayWindowPosX(int value) { Store(registry_, Key::DisplayWindowPosX, IntToText(value)); }
int Settings::GetDisplayWindowPosY() const { return NumberOf(registry_, Key::DisplayWindowPosY); }
void Settings::SetDisplayWindowPosY(int value) { Store(registry_, Key::DisplayWindowPosY, IntToText(value)); }
int Settings::GetDisplayWindowSizeX() const { return NumberOf(registry_, Key::DisplayWindowSizeX); }
void Settings::SetDisplayWindowSizeX(int value) { Store(registry_, Key::DisplayWindowSizeX, IntToText(value)); }
int Settings::GetDisplayWindowSizeY() const { return NumberOf(registry_, Key::DisplayWindowSizeY); }
void Settings::SetDisplayWindowSizeY(int value) { Store(registry_, Key::DisplayWindowSizeY, IntToText(value)); }
void Settings::SetDisplayWindowMaximized(bool value) { Store(registry_, Key::DisplayWindowMaximized, BoolToText(value)); }

std::string Settings::GetDisplayFont() const { return TextOf(registry_, Key::DisplayFont); }
void Settings::SetDisplayFont(const std::string& face) { Store(registry_, Key::DisplayFont, face); }
bool Settings::GetCheckUpdates() const { return ChoiceOf(registry_, Key::CheckUpdates); }
void Settings::SetCheckUpdates(bool value) { Store(registry_, Key::CheckUpdates, BoolToText(value)); }
bool Settings::GetPauseBetweenActivities() const { return ChoiceOf(registry_, Key::PauseBetweenActivities); }
void Settings::SetPauseBetweenActivities(bool value) { Store(registry_, Key::PauseBetweenActivities, BoolToText(value)); }
bool Settings::GetSoundEffectsEnabled() const { return ChoiceOf(registry_, Key::SoundEffectsEnabled); }
void Settings::SetSoundEffectsEnabled(bool value) { Store(registry_, Key::SoundEffectsEnabled, BoolToText(value)); }
bool Settings::GetDisplayFullscreen() const { return ChoiceOf(registry_, Key::DisplayFullscreen); }
void Settings::SetDisplayFullscreen(bool value) { Store(registry_, Key::DisplayFullscreen, BoolToText(value)); }
bool Settings::GetDisplayHideBorder() const { return ChoiceOf(registry_, Key::DisplayHideBorder); }
void Settings::SetDisplayHideBorder(bool value) { Store(registry_, Key::DisplayHideBorder, BoolToText(value)); }
bool Settings::GetDisplayAlwaysOnTop() const { return ChoiceOf(registry_, Key::DisplayAlwaysOnTop); }
void Settings::SetDisplayAlwaysOnTop(bool value) { Store(registry_, Key::DisplayAlwaysOnTop, BoolToText(value)); }
std::string Settings::GetLastExportFolder() const { return TextOf(registry_, Key::LastExportFolder); }
void Settings::SetLastExportFolder(const std::string& folder) { Store(registry_, Key::LastExportFolder, folder); }
std::string Settings::GetLastBackupFolder() const { return TextOf(registry_, Key::LastBackupFolder); }
void Settings::SetLastBackupFolder(const std::string& folder) { Store(registry_, Key::LastBackupFolder, folder); }
bool Settings::GetNoTrayNoticeShown() const { return ChoiceOf(registry_, Key::NoTrayNoticeShown); }
void Settings::SetNoTrayNoticeShown(bool value) { Store(registry_, Key::NoTrayNoticeShown, BoolToText(value)); }
std::string Settings::GetLastListFolder() const { return TextOf(registry_, Key::LastListFolder); }
void Settings::SetLastListFolder(const std::string& folder) { Store(registry_, Key::LastListFolder, folder); }
std::string Settings::GetHistoryColumns() const { return TextOf(registry_, Key::HistoryColumns); }
void Settings::SetHistoryColumns(const std::string& columns) { Store(registry_, Key::HistoryColumns, columns); }
std::string Settings::GetViewerColumnWidths() const { return TextOf(registry_, Key::ViewerColumnWidths); }
void Settings::SetViewerColumnWidths(const std::string& widths) { Store(registry_, Key::ViewerColumnWidths, widths); }
std::string Settings::GetHistorySort() const { return TextOf(registry_, Key::HistorySort); }
void Settings::SetHistorySort(const std::string& sort) { Store(registry_, Key::HistorySort, sort); }
// clang-format on

namespace {

// The key of the sound chosen for the event of value `event`; Count for a
// value outside them.
Key SoundKey(int event) {
    constexpr int kEvents = static_cast<int>(Key::SoundStartReminder) - static_cast<int>(Key::SoundStart) + 1;
    return event >= 0 && event < kEvents ? static_cast<Key>(static_cast<int>(Key::SoundStart) + event)
                                         : Key::Count;
}

// Sets a key written only once set, unless it already reads `text` (an
// unset key reads as empty): choosing what is already in force leaves the
// file as it was.
void StoreChanged(const std::shared_ptr<StringRegistry>& root, Key id, const std::string& text) {
    if (TextOf(root, id) != text) {
        Store(root, id, text);
    }
}

}  // namespace

std::string Settings::GetSoundChoice(int event) const {
    const Key key = SoundKey(event);
    return key == Key::Count ? std::string() : TextOf(registry_, key);
}

void Settings::SetSoundChoice(int event, const std::string& choice) {
    const Key key = SoundKey(event);
    if (key != Key::Count) {
        StoreChanged(registry_, key, choice);
    }
}

int Settings::GetSoundVolume() const {
    const std::string text = TextOf(registry_, Key::SoundVolume);
    return text.empty() ? 100 : std::clamp(TextToInt(text), 0, 100);
}

void Settings::SetSoundVolume(int percent) {
    const std::string text = IntToText(std::clamp(percent, 0, 100));
    if (TextOf(registry_, Key::SoundVolume).empty() && text == "100") {
        return;
    }
    StoreChanged(registry_, Key::SoundVolume, text);
}

bool Settings::GetRepeatCompletionSound() const { return ChoiceOf(registry_, Key::SoundRepeatCompletion); }

void Settings::SetRepeatCompletionSound(bool value) {
    if (TextOf(registry_, Key::SoundRepeatCompletion).empty() && !value) {
        return;
    }
    StoreChanged(registry_, Key::SoundRepeatCompletion, BoolToText(value));
}

bool Settings::GetPauseWhenLocked() const {
    // Unset (a file from before the choice) means on.
    return TextOf(registry_, Key::PauseWhenLocked).empty() || ChoiceOf(registry_, Key::PauseWhenLocked);
}

void Settings::SetPauseWhenLocked(bool value) {
    if (TextOf(registry_, Key::PauseWhenLocked).empty() && value) {
        return;
    }
    StoreChanged(registry_, Key::PauseWhenLocked, BoolToText(value));
}

int Settings::GetPauseWhenIdleMinutes() const {
    const std::string text = TextOf(registry_, Key::PauseWhenIdleMinutes);
    const int minutes = text.empty() ? 0 : TextToInt(text);
    for (int offered : kIdleMinutesChoices) {
        if (minutes == offered) {
            return minutes;
        }
    }
    return 0;  // a number no menu offers: off, as at first
}

void Settings::SetPauseWhenIdleMinutes(int minutes) {
    const std::string text = IntToText(minutes);
    if (TextOf(registry_, Key::PauseWhenIdleMinutes).empty() && minutes == 0) {
        return;
    }
    StoreChanged(registry_, Key::PauseWhenIdleMinutes, text);
}

bool Settings::GetResumeWhenBack() const { return ChoiceOf(registry_, Key::ResumeWhenBack); }

void Settings::SetResumeWhenBack(bool value) {
    if (TextOf(registry_, Key::ResumeWhenBack).empty() && !value) {
        return;
    }
    StoreChanged(registry_, Key::ResumeWhenBack, BoolToText(value));
}

bool Settings::GetShowDurations() const {
    return CompareIgnoreCase(TextOf(registry_, Key::ShowDurations), "false") != 0;
}

void Settings::SetShowDurations(bool value) {
    if (TextOf(registry_, Key::ShowDurations).empty() && value) {
        return;
    }
    StoreChanged(registry_, Key::ShowDurations, BoolToText(value));
}

bool Settings::GetLoginNoteShown() const { return ChoiceOf(registry_, Key::LoginNoteShown); }

void Settings::SetLoginNoteShown(bool value) {
    if (TextOf(registry_, Key::LoginNoteShown).empty() && !value) {
        return;
    }
    StoreChanged(registry_, Key::LoginNoteShown, BoolToText(value));
}

int Settings::GetWarnBeforeEndSeconds() const {
    const int seconds = NumberOf(registry_, Key::WarnBeforeEnd);
    // A time this program does not offer (from a later one, or typed by
    // hand) warns not at all rather than at a moment nobody chose.
    return std::find(std::begin(kEndWarningChoices), std::end(kEndWarningChoices), seconds) !=
                   std::end(kEndWarningChoices)
               ? seconds
               : 0;
}

void Settings::SetWarnBeforeEndSeconds(int seconds) {
    const std::string text = IntToText(seconds);
    if (TextOf(registry_, Key::WarnBeforeEnd).empty() && seconds == 0) {
        return;
    }
    StoreChanged(registry_, Key::WarnBeforeEnd, text);
}

namespace {

// A choice written only once it differs from its default, so that a file
// of an older version reads as it did.
bool OptionalChoice(const std::shared_ptr<StringRegistry>& registry, Key key, bool fallback) {
    return TextOf(registry, key).empty() ? fallback : ChoiceOf(registry, key);
}

}  // namespace

void Settings::SetOptionalChoice(int key, bool value, bool fallback) {
    const Key id = static_cast<Key>(key);
    if (TextOf(registry_, id).empty() && value == fallback) {
        return;
    }
    StoreChanged(registry_, id, BoolToText(value));
}

bool Settings::GetDisplayShowEndTime() const {
    return OptionalChoice(registry_, Key::DisplayShowEndTime, true);
}
void Settings::SetDisplayShowEndTime(bool value) {
    SetOptionalChoice(static_cast<int>(Key::DisplayShowEndTime), value, true);
}
bool Settings::GetDisplayShowProgress() const {
    return OptionalChoice(registry_, Key::DisplayShowProgress, true);
}
void Settings::SetDisplayShowProgress(bool value) {
    SetOptionalChoice(static_cast<int>(Key::DisplayShowProgress), value, true);
}
bool Settings::GetDisplayScaleText() const {
    return OptionalChoice(registry_, Key::DisplayScaleText, true);
}
void Settings::SetDisplayScaleText(bool value) {
    SetOptionalChoice(static_cast<int>(Key::DisplayScaleText), value, true);
}
bool Settings::GetDisplayLargeCountdown() const {
    return OptionalChoice(registry_, Key::DisplayLargeCountdown, false);
}
void Settings::SetDisplayLargeCountdown(bool value) {
    SetOptionalChoice(static_cast<int>(Key::DisplayLargeCountdown), value, false);
}


}  // namespace quillmark
