#include "store/Settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "model/StringRegistry.h"
#include "util/FileUtility.h"
#include "util/TextUtility.h"

namespace quillmark {

namespace {

constexpr const char* kRootName = "settings";
constexpr const char* kThemes = "themes";
constexpr const char* kTheme = "theme";
constexpr const char* kProperties = "properties";

using Defaults = std::vector<std::pair<const char*, std::string>>;

// Adds each key that has no entry yet; existing entries are never changed.
void AddMissing(StringRegistry& node, const Defaults& defaults) {
    for (const auto& [key, text] : defaults) {
        if (!node.HasValue(key)) {
            node.AddValue(key, text);
        }
    }
}

bool HasAll(const std::shared_ptr<StringRegistry>& node, const Defaults& defaults) {
    if (!node) {
        return false;
    }
    for (const auto& entry : defaults) {
        if (!node->HasValue(entry.first)) {
            return false;
        }
    }
    return true;
}

// The defaults per node, in the order they are added. Validation checks the
// presence of exactly these keys, so one list serves both.
Defaults RootDefaults(int w, int h) {
    return {
        {"window_main_pos_x", IntToText((w - 400) / 2)},
        {"window_main_pos_y", IntToText((h - 600) / 2)},
        {"window_main_size_x", "400"},
        {"window_main_size_y", "600"},
        {"window_main_maximized", "false"},
        {"window_session_pos_x", IntToText((w - 500) / 2)},
        {"window_session_pos_y", IntToText((h - 500) / 2)},
        {"window_session_size_x", "500"},
        {"window_session_size_y", "500"},
        {"window_session_maximized", "false"},
        {"list_last_selected", ""},
    };
}

// Keys of windows added later: a file written before them gets them like any
// missing key, but they are no part of validation, so such a file stays valid.
Defaults LaterRootDefaults(int w, int h) {
    return {
        {"window_statistics_pos_x", IntToText((w - 900) / 2)},
        {"window_statistics_pos_y", IntToText((h - 600) / 2)},
        {"window_statistics_size_x", "900"},
        {"window_statistics_size_y", "600"},
        {"window_statistics_maximized", "false"},
    };
}

Defaults ThemeDefaults(int w, int h) {
    return {
        {"window_display_large_pos_x", IntToText((w - 800) / 2)},
        {"window_display_large_pos_y", IntToText((h - 600) / 2)},
        {"window_display_large_size_x", "800"},
        {"window_display_large_size_y", "600"},
        {"window_display_large_maximized", "false"},
    };
}

Defaults PropertyDefaults(const std::string& font) {
    return {
        {"display_font", font},
        {"check_updates", "true"},
        {"pause_between_activities", "false"},
        {"sound_effects_enabled", "true"},
        {"display_fullscreen", "false"},
        {"display_hide_border", "false"},
        {"display_always_on_top", "false"},
    };
}

// Keys written only once they have a value: the folders the file choosers
// last saved into. A file without them reads whole, as one written before
// they existed; one with them reads whole in a program that does not know
// them (it keeps unknown keys).
Defaults OptionalPropertyDefaults() {
    return {
        {"last_export_folder", ""},
        {"last_backup_folder", ""},
    };
}

// Whether a stored text is of the kind its default is: a whole number
// within int's range as IntToText writes it, "true" or "false" in any case,
// or any text for the keys that hold names and folders.
bool IsOfItsKind(const char* key, const std::string& fallback, const std::string& text) {
    for (const char* named : {"display_font", "list_last_selected", "last_export_folder",
                              "last_backup_folder"}) {
        if (std::strcmp(key, named) == 0) {
            return true;
        }
    }
    if (fallback == "true" || fallback == "false") {
        return CompareIgnoreCase(text, "true") == 0 || CompareIgnoreCase(text, "false") == 0;
    }
    const std::size_t digits = text.rfind('-', 0) == 0 ? 1 : 0;
    return text.size() > digits && text.size() <= digits + 10 &&
           text.find_first_not_of("0123456789", digits) == std::string::npos &&
           IntToText(TextToInt(text)) == text;
}

// Whether `node` holds each key once and of its kind; `required`: whether a
// missing key counts against it. A key given more than once keeps its first
// text, and one of the wrong kind is dropped for its default, so that what is
// saved reads back whole.
bool ReadExactly(const std::shared_ptr<StringRegistry>& node, const Defaults& defaults,
                 bool required) {
    if (!node) {
        return !required;
    }
    bool exact = true;
    for (const auto& [key, fallback] : defaults) {
        std::string text;
        if (!node->GetValue(key, text)) {
            exact = exact && !required;
            continue;
        }
        const bool once = node->GetValueCount(key) == 1;
        const bool ofItsKind = IsOfItsKind(key, fallback, text);
        if (!once || !ofItsKind) {
            node->SetOnlyValue(key, ofItsKind ? text : fallback);
            exact = false;
        }
    }
    return exact;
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
    // it the tree does not carry, a key every written file has missing, a
    // value of the wrong kind or given twice. The keys of windows added
    // later are all there or, in a file from before them, none.
    const auto later = LaterRootDefaults(screenWidth_, screenHeight_);
    const bool someLater = std::any_of(later.begin(), later.end(), [this](const auto& entry) {
        return registry_->HasValue(entry.first);
    });
    // Every check runs, since each sets its keys right.
    const bool rootExact = ReadExactly(registry_, RootDefaults(screenWidth_, screenHeight_), true);
    const bool laterExact = ReadExactly(registry_, later, someLater);
    const bool themeExact =
        ReadExactly(Find(Node::Theme), ThemeDefaults(screenWidth_, screenHeight_), true);
    const bool propertiesExact =
        ReadExactly(Find(Node::Properties), PropertyDefaults(defaultFontFace_), true);
    const bool optionalExact =
        ReadExactly(Find(Node::Properties), OptionalPropertyDefaults(), false);
    const bool exact = readable && whole && rootExact && laterExact && themeExact &&
                       propertiesExact && optionalExact;
    ApplyDefaults();
    if (!IsValid()) {
        readable = false;
        registry_ = std::make_shared<StringRegistry>(kRootName, "");
        ApplyDefaults();
    }
    damagedFilePending_ = (!readable || !exact) && FileExists(path);
}

Settings::~Settings() = default;

void Settings::ApplyDefaults() {
    StringRegistry& root = *registry_;
    AddMissing(root, RootDefaults(screenWidth_, screenHeight_));
    AddMissing(root, LaterRootDefaults(screenWidth_, screenHeight_));

    const bool addThemes = !root.HasChild(kThemes);
    if (addThemes) {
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
        if (auto theme = themes->GetChild(kTheme)) {
            AddMissing(*theme, ThemeDefaults(screenWidth_, screenHeight_));
        }
    }
    if (auto properties = root.GetChild(kProperties)) {
        AddMissing(*properties, PropertyDefaults(defaultFontFace_));
    }
}

bool Settings::IsValid() const {
    return HasAll(Find(Node::Theme), ThemeDefaults(screenWidth_, screenHeight_)) &&
           HasAll(Find(Node::Properties), PropertyDefaults(defaultFontFace_)) &&
           HasAll(registry_, RootDefaults(screenWidth_, screenHeight_));
}

bool Settings::Save() const {
    lastSaveFailed_ = true;
    if (damagedFilePending_ && !KeepDamagedFile()) {
        lastErrorDetail_ = FileFailureDetail(path_, std::strerror(errno));
        return false;
    }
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

std::shared_ptr<StringRegistry> Settings::Find(Node node) const {
    switch (node) {
        case Node::Root:
            return registry_;
        case Node::Theme: {
            const auto themes = registry_->GetChild(kThemes);
            return themes ? themes->GetChild(kTheme) : nullptr;
        }
        case Node::Properties:
            return registry_->GetChild(kProperties);
    }
    return nullptr;
}

std::string Settings::GetText(Node node, const char* key) const {
    std::string text;
    if (const auto found = Find(node)) {
        found->GetValue(key, text);
    }
    return text;
}

void Settings::SetText(Node node, const char* key, const std::string& text) {
    if (const auto found = Find(node)) {
        found->SetValue(key, text);
    }
}

void Settings::SetOptionalText(Node node, const char* key, const std::string& text) {
    if (const auto found = Find(node)) {
        found->SetOnlyValue(key, text);
    }
}

int Settings::GetInt(Node node, const char* key) const { return TextToInt(GetText(node, key)); }

void Settings::SetInt(Node node, const char* key, int value) {
    SetText(node, key, IntToText(value));
}

bool Settings::GetBool(Node node, const char* key) const {
    return CompareIgnoreCase(GetText(node, key), "true") == 0;
}

void Settings::SetBool(Node node, const char* key, bool value) {
    SetText(node, key, BoolToText(value));
}

// clang-format off
int Settings::GetMainWindowPosX() const { return GetInt(Node::Root, "window_main_pos_x"); }
void Settings::SetMainWindowPosX(int value) { SetInt(Node::Root, "window_main_pos_x", value); }
int Settings::GetMainWindowPosY() const { return GetInt(Node::Root, "window_main_pos_y"); }
void Settings::SetMainWindowPosY(int value) { SetInt(Node::Root, "window_main_pos_y", value); }
int Settings::GetMainWindowSizeX() const { return GetInt(Node::Root, "window_main_size_x"); }
void Settings::SetMainWindowSizeX(int value) { SetInt(Node::Root, "window_main_size_x", value); }
int Settings::GetMainWindowSizeY() const { return GetInt(Node::Root, "window_main_size_y"); }
void Settings::SetMainWindowSizeY(int value) { SetInt(Node::Root, "window_main_size_y", value); }
bool Settings::GetMainWindowMaximized() const { return GetBool(Node::Root, "window_main_maximized"); }
void Settings::SetMainWindowMaximized(bool value) { SetBool(Node::Root, "window_main_maximized", value); }

int Settings::GetSessionWindowPosX() const { return GetInt(Node::Root, "window_session_pos_x"); }
void Settings::SetSessionWindowPosX(int value) { SetInt(Node::Root, "window_session_pos_x", value); }
int Settings::GetSessionWindowPosY() const { return GetInt(Node::Root, "window_session_pos_y"); }
void Settings::SetSessionWindowPosY(int value) { SetInt(Node::Root, "window_session_pos_y", value); }
int Settings::GetSessionWindowSizeX() const { return GetInt(Node::Root, "window_session_size_x"); }
void Settings::SetSessionWindowSizeX(int value) { SetInt(Node::Root, "window_session_size_x", value); }
int Settings::GetSessionWindowSizeY() const { return GetInt(Node::Root, "window_session_size_y"); }
void Settings::SetSessionWindowSizeY(int value) { SetInt(Node::Root, "window_session_size_y", value); }
bool Settings::GetSessionWindowMaximized() const { return GetBool(Node::Root, "window_session_maximized"); }
void Settings::SetSessionWindowMaximized(bool value) { SetBool(Node::Root, "window_session_maximized", value); }

int Settings::GetStatisticsWindowPosX() const { return GetInt(Node::Root, "window_statistics_pos_x"); }
void Settings::SetStatisticsWindowPosX(int value) { SetInt(Node::Root, "window_statistics_pos_x", value); }
int Settings::GetStatisticsWindowPosY() const { return GetInt(Node::Root, "window_statistics_pos_y"); }
void Settings::SetStatisticsWindowPosY(int value) { SetInt(Node::Root, "window_statistics_pos_y", value); }
int Settings::GetStatisticsWindowSizeX() const { return GetInt(Node::Root, "window_statistics_size_x"); }
void Settings::SetStatisticsWindowSizeX(int value) { SetInt(Node::Root, "window_statistics_size_x", value); }
int Settings::GetStatisticsWindowSizeY() const { return GetInt(Node::Root, "window_statistics_size_y"); }
void Settings::SetStatisticsWindowSizeY(int value) { SetInt(Node::Root, "window_statistics_size_y", value); }
bool Settings::GetStatisticsWindowMaximized() const { return GetBool(Node::Root, "window_statistics_maximized"); }
void Settings::SetStatisticsWindowMaximized(bool value) { SetBool(Node::Root, "window_statistics_maximized", value); }

std::string Settings::GetListLastSelected() const { return GetText(Node::Root, "list_last_selected"); }
void Settings::SetListLastSelected(const std::string& guid) { SetText(Node::Root, "list_last_selected", guid); }

int Settings::GetDisplayWindowPosX() const { return GetInt(Node::Theme, "window_display_large_pos_x"); }
void Settings::SetDisplayWindowPosX(int value) { SetInt(Node::Theme, "window_display_large_pos_x", value); }
int Settings::GetDisplayWindowPosY() const { return GetInt(Node::Theme, "window_display_large_pos_y"); }
void Settings::SetDisplayWindowPosY(int value) { SetInt(Node::Theme, "window_display_large_pos_y", value); }
int Settings::GetDisplayWindowSizeX() const { return GetInt(Node::Theme, "window_display_large_size_x"); }
void Settings::SetDisplayWindowSizeX(int value) { SetInt(Node::Theme, "window_display_large_size_x", value); }
int Settings::GetDisplayWindowSizeY() const { return GetInt(Node::Theme, "window_display_large_size_y"); }
void Settings::SetDisplayWindowSizeY(int value) { SetInt(Node::Theme, "window_display_large_size_y", value); }
void Settings::SetDisplayWindowMaximized(bool value) { SetBool(Node::Theme, "window_display_large_maximized", value); }

std::string Settings::GetDisplayFont() const { return GetText(Node::Properties, "display_font"); }
void Settings::SetDisplayFont(const std::string& face) { SetText(Node::Properties, "display_font", face); }
bool Settings::GetCheckUpdates() const { return GetBool(Node::Properties, "check_updates"); }
void Settings::SetCheckUpdates(bool value) { SetBool(Node::Properties, "check_updates", value); }
bool Settings::GetPauseBetweenActivities() const { return GetBool(Node::Properties, "pause_between_activities"); }
void Settings::SetPauseBetweenActivities(bool value) { SetBool(Node::Properties, "pause_between_activities", value); }
bool Settings::GetSoundEffectsEnabled() const { return GetBool(Node::Properties, "sound_effects_enabled"); }
void Settings::SetSoundEffectsEnabled(bool value) { SetBool(Node::Properties, "sound_effects_enabled", value); }
bool Settings::GetDisplayFullscreen() const { return GetBool(Node::Properties, "display_fullscreen"); }
void Settings::SetDisplayFullscreen(bool value) { SetBool(Node::Properties, "display_fullscreen", value); }
bool Settings::GetDisplayHideBorder() const { return GetBool(Node::Properties, "display_hide_border"); }
void Settings::SetDisplayHideBorder(bool value) { SetBool(Node::Properties, "display_hide_border", value); }
bool Settings::GetDisplayAlwaysOnTop() const { return GetBool(Node::Properties, "display_always_on_top"); }
void Settings::SetDisplayAlwaysOnTop(bool value) { SetBool(Node::Properties, "display_always_on_top", value); }
std::string Settings::GetLastExportFolder() const { return GetText(Node::Properties, "last_export_folder"); }
void Settings::SetLastExportFolder(const std::string& folder) { SetOptionalText(Node::Properties, "last_export_folder", folder); }
std::string Settings::GetLastBackupFolder() const { return GetText(Node::Properties, "last_backup_folder"); }
void Settings::SetLastBackupFolder(const std::string& folder) { SetOptionalText(Node::Properties, "last_backup_folder", folder); }
// clang-format on

}  // namespace quillmark
