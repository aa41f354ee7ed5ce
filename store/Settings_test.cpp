/*
 * Drives the settings store through real files in a temporary folder and compares the bytes it
 * writes and the values it reads back. A test usually puts bytes at a path, builds a Settings on
 * it, reads or sets values, saves, and then looks at the file and at the copies found by
 * DamagedCopies. The fixture holds the clock, the folder and the path, so a test can drop one
 * Settings and build another on the same file to prove that a value travelled through it. Tables
 * of whole file contents take a new folder per case, because copies left by one case would be
 * counted in the next.
 */
#include "store/Settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "tests/FakeWallClock.h"
#include "tests/TempDir.h"
#include "util/DateTimeUtility.h"
#include "util/TextUtility.h"

namespace quillmark {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Lines joined with CR LF, as the settings file is written.
std::string CrLf(std::initializer_list<const char*> lines) {
    // The last line gets its CR LF too, so a text built here ends in a line break, and comparing
    // it with the saved file also checks how that file ends.
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Names of the kept damaged settings files in `folder` of `dir`, sorted;
// each must carry a local date and time stamp.
std::vector<std::string> DamagedCopies(const TempDir& dir, const std::string& folder = "") {
    // The names come back relative to `dir`, with `folder` in front where one is given, so a
    // caller can hand them straight to dir.File to read the copy.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File(folder))) {
        const std::string name = entry.path().filename().string();
        // Two base names are tried because a copy is named after the file that was really renamed:
        // behind a symbolic link that is the link's target, quillmark.xml, and not Settings.xml.
        for (const std::string base : {"Settings.xml.damaged-", "quillmark.xml.damaged-"}) {
            // rfind with position 0 can match nowhere but at the start, so this is a prefix test
            // that does not search the rest of the name.
            if (name.rfind(base, 0) == 0) {
                // The 15 characters are YYYYMMDD-HHMMSS. Whatever follows them is ignored, which
                // leaves room for the names of two copies made within the same second to differ
                // after the stamp.
                const std::string stamp = name.substr(base.size(), 15);
                // The offsets follow the stamp: year at 0, month at 4, day at 6, the dash at 8,
                // then hour at 9, minute at 11 and second at 13. std::stoi throws where no digits
                // stand, so a malformed stamp fails the test as well. The checks are EXPECT and
                // not ASSERT because ASSERT returns without a value, which a function returning a
                // vector cannot do.
                EXPECT_TRUE(
                    IsValidDateTime(std::stoi(stamp.substr(0, 4)), std::stoi(stamp.substr(4, 2)),
                                    std::stoi(stamp.substr(6, 2)), std::stoi(stamp.substr(9, 2)),
                                    std::stoi(stamp.substr(11, 2)), std::stoi(stamp.substr(13, 2))))
                    << name;
                EXPECT_EQ('-', stamp[8]) << name;
                names.push_back(folder.empty() ? name : folder + "/" + name);
            }
        }
    }
    // A directory iterator gives its entries in no specified order, so sorting makes kept[0] and
    // kept[1] the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// Settings keeps a reference to the clock and not a copy, so the clock has to outlive it. As a
// member of the fixture it does so for the Settings objects local to a test.
class SettingsTest : public ::testing::Test {
protected:
    // Builds the object from whatever lies at path_ at the moment of the call, so calling it again
    // rereads the file. The object is constructed directly in the caller's variable. A copied
    // Settings would share its tree with the source through the shared pointer, and setting a
    // value in one would change the other.
    Settings Load(int width = 1920, int height = 1080) {
        return Settings(path_, width, height, "DejaVu Sans", wallClock_);
    }

    testing::FakeWallClock wallClock_;
    TempDir dir_;
    // Declared after dir_ on purpose: members are initialised in the order of declaration, and
    // this one asks dir_ for the folder's path.
    std::string path_ = dir_.File("Settings.xml");
};

// Pins the whole layout of a new file: the order of the entries, the indentation, the line ends
// and the default values. Windows are centred on the 1920 by 1080 screen, for example the main
// window at (1920 - 400) / 2 = 760 and (1080 - 600) / 2 = 240, and the session window at (1920 -
// 500) / 2 = 710 and (1080 - 500) / 2 = 290. Keys that are written only once chosen do not appear.
TEST_F(SettingsTest, FirstSaveWritesTheDefaultsForTheScreen) {
    Settings settings = Load();
    // ReadBytes gives no bytes for a file that does not exist, so a size of zero here means that
    // loading alone has created nothing with content.
    EXPECT_FALSE(testing::ReadBytes(path_).size()) << "nothing is written before Save";
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(CrLf({
                  R"(<?xml version="1.0" standalone="no" ?>)",
                  R"(<settings value="">)",
                  R"(    <list_last_selected value="" />)",
                  R"(    <window_main_maximized value="false" />)",
                  R"(    <window_main_pos_x value="760" />)",
                  R"(    <window_main_pos_y value="240" />)",
                  R"(    <window_main_size_x value="400" />)",
                  R"(    <window_main_size_y value="600" />)",
                  R"(    <window_session_maximized value="false" />)",
                  R"(    <window_session_pos_x value="710" />)",
                  R"(    <window_session_pos_y value="290" />)",
                  R"(    <window_session_size_x value="500" />)",
                  R"(    <window_session_size_y value="500" />)",
                  R"(    <window_statistics_maximized value="false" />)",
                  R"(    <window_statistics_pos_x value="510" />)",
                  R"(    <window_statistics_pos_y value="240" />)",
                  R"(    <window_statistics_size_x value="900" />)",
                  R"(    <window_statistics_size_y value="600" />)",
                  R"(    <properties value="">)",
                  R"(        <check_updates value="true" />)",
                  R"(        <display_always_on_top value="false" />)",
                  R"(        <display_font value="DejaVu Sans" />)",
                  R"(        <display_fullscreen value="false" />)",
                  R"(        <display_hide_border value="false" />)",
                  R"(        <pause_between_activities value="false" />)",
                  R"(        <sound_effects_enabled value="true" />)",
                  R"(    </properties>)",
                  R"(    <themes value="default">)",
                  R"(        <theme value="">)",
                  R"(            <window_display_large_maximized value="false" />)",
                  R"(            <window_display_large_pos_x value="560" />)",
                  R"(            <window_display_large_pos_y value="240" />)",
                  R"(            <window_display_large_size_x value="800" />)",
                  R"(            <window_display_large_size_y value="600" />)",
                  R"(        </theme>)",
                  R"(    </themes>)",
                  R"(</settings>)",
              }),
              ReadBytes(path_));
}

// A file as the program writes it with every key set, none to its default.
const std::string kEveryKey = CrLf({
    R"(<?xml version="1.0" standalone="no" ?>)",
    R"(<settings value="">)",
    R"(    <list_last_selected value="0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0" />)",
    R"(    <window_main_maximized value="true" />)",
    R"(    <window_main_pos_x value="11" />)",
    R"(    <window_main_pos_y value="12" />)",
    R"(    <window_main_size_x value="13" />)",
    R"(    <window_main_size_y value="14" />)",
    R"(    <window_session_maximized value="true" />)",
    R"(    <window_session_pos_x value="21" />)",
    R"(    <window_session_pos_y value="22" />)",
    R"(    <window_session_size_x value="23" />)",
    R"(    <window_session_size_y value="24" />)",
    R"(    <window_statistics_maximized value="true" />)",
    R"(    <window_statistics_pos_x value="-31" />)",
    R"(    <window_statistics_pos_y value="32" />)",
    R"(    <window_statistics_size_x value="33" />)",
    R"(    <window_statistics_size_y value="34" />)",
    R"(    <properties value="">)",
    R"(        <check_updates value="false" />)",
    R"(        <display_always_on_top value="true" />)",
    R"(        <display_font value="Noto Serif" />)",
    R"(        <display_fullscreen value="true" />)",
    R"(        <display_hide_border value="true" />)",
    R"(        <history_columns value="date,completion" />)",
    R"(        <history_sort value="duration,descending" />)",
    R"(        <last_backup_folder value="/media/stick" />)",
    R"(        <last_export_folder value="/home/ann/Tabellen" />)",
    R"(        <no_tray_notice_shown value="true" />)",
    R"(        <pause_between_activities value="true" />)",
    R"(        <sound_effects_enabled value="false" />)",
    R"(        <viewer_column_widths value="120,60" />)",
    R"(    </properties>)",
    R"(    <themes value="default">)",
    R"(        <theme value="">)",
    R"(            <window_display_large_maximized value="true" />)",
    R"(            <window_display_large_pos_x value="41" />)",
    R"(            <window_display_large_pos_y value="42" />)",
    R"(            <window_display_large_size_x value="43" />)",
    R"(            <window_display_large_size_y value="44" />)",
    R"(        </theme>)",
    R"(    </themes>)",
    R"(</settings>)",
});

// One accessor pair and the key it stands for, its values as stored texts.
struct Accessor {
    const char* key;
    // Has to equal what kEveryKey holds for the key. The test compares the two before it relies on
    // this text.
    const char* stored;                               // its text in kEveryKey
    // Has to differ from `stored`, or a setter that does nothing would pass.
    const char* changed;                              // another text of its kind
    std::function<std::string(const Settings&)> get;  // empty: the key has no getter
    // Takes the value as text, so that numbers, choices and strings fit one table. The wrappers
    // below convert it to the accessor's own type.
    std::function<void(Settings&, const std::string&)> set;
};

// Wraps a pair of int accessors. The parentheses around s.*get are needed because a call binds
// tighter than the .* operator. A number goes through IntToText on its way out, so a getter result
// of -5 is compared as the text "-5".
Accessor Number(const char* key, const char* stored, const char* changed,
                int (Settings::*get)() const, void (Settings::*set)(int)) {
    return {key, stored, changed, [get](const Settings& s) { return IntToText((s.*get)()); },
            [set](Settings& s, const std::string& text) { (s.*set)(TextToInt(text)); }};
}

// Wraps a pair of bool accessors. `get` may be null for a key that can be set but has no getter.
Accessor Choice(const char* key, const char* stored, const char* changed,
                bool (Settings::*get)() const, void (Settings::*set)(bool)) {
    std::function<std::string(const Settings&)> getter;
    // Without this test the lambda would wrap a null member pointer: the std::function would count
    // as filled, and the caller's check for an empty getter would let the call through.
    if (get) {
        getter = [get](const Settings& s) { return BoolToText((s.*get)()); };
    }
    // Only the exact text "true" sets the choice, so the table has to use the lower-case spelling
    // that the file is written with.
    return {key, stored, changed, getter,
            [set](Settings& s, const std::string& text) { (s.*set)(text == "true"); }};
}

// Wraps a pair of string accessors. Strings need no conversion, so what the table holds is passed
// and compared as it is.
Accessor Text(const char* key, const char* stored, const char* changed,
              std::string (Settings::*get)() const, void (Settings::*set)(const std::string&)) {
    return {key, stored, changed, [get](const Settings& s) { return (s.*get)(); },
            [set](Settings& s, const std::string& text) { (s.*set)(text); }};
}

// Each getter reads its own key and each setter writes its own key and
// nothing else; a file with every key set reads whole and is saved back
// byte for byte, as it is with any one value changed.
TEST_F(SettingsTest, EachAccessorReadsAndWritesItsOwnKey) {
    using S = Settings;
    // The texts are chosen to tell the keys apart: the numbers in kEveryKey differ from one
    // another, so a getter reading its neighbour's key gives a wrong value. The two statistics
    // positions change to 2147483647 and -2147483648, the limits of a 32-bit int, to show that the
    // whole range survives being written and read.
    const Accessor accessors[] = {
        Number("window_main_pos_x", "11", "-5", &S::GetMainWindowPosX, &S::SetMainWindowPosX),
        Number("window_main_pos_y", "12", "-6", &S::GetMainWindowPosY, &S::SetMainWindowPosY),
        Number("window_main_size_x", "13", "700", &S::GetMainWindowSizeX, &S::SetMainWindowSizeX),
        Number("window_main_size_y", "14", "701", &S::GetMainWindowSizeY, &S::SetMainWindowSizeY),
        Choice("window_main_maximized", "true", "false", &S::GetMainWindowMaximized,
               &S::SetMainWindowMaximized),
        Number("window_session_pos_x", "21", "-7", &S::GetSessionWindowPosX,
               &S::SetSessionWindowPosX),
        Number("window_session_pos_y", "22", "-8", &S::GetSessionWindowPosY,
               &S::SetSessionWindowPosY),
        Number("window_session_size_x", "23", "702", &S::GetSessionWindowSizeX,
               &S::SetSessionWindowSizeX),
        Number("window_session_size_y", "24", "703", &S::GetSessionWindowSizeY,
               &S::SetSessionWindowSizeY),
        Choice("window_session_maximized", "true", "false", &S::GetSessionWindowMaximized,
               &S::SetSessionWindowMaximized),
        Number("window_statistics_pos_x", "-31", "2147483647", &S::GetStatisticsWindowPosX,
               &S::SetStatisticsWindowPosX),
        Number("window_statistics_pos_y", "32", "-2147483648", &S::GetStatisticsWindowPosY,
               &S::SetStatisticsWindowPosY),
        Number("window_statistics_size_x", "33", "704", &S::GetStatisticsWindowSizeX,
               &S::SetStatisticsWindowSizeX),
        Number("window_statistics_size_y", "34", "705", &S::GetStatisticsWindowSizeY,
               &S::SetStatisticsWindowSizeY),
        Choice("window_statistics_maximized", "true", "false", &S::GetStatisticsWindowMaximized,
               &S::SetStatisticsWindowMaximized),
        Text("list_last_selected", "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", "",
             &S::GetListLastSelected, &S::SetListLastSelected),
        Number("window_display_large_pos_x", "41", "-9", &S::GetDisplayWindowPosX,
               &S::SetDisplayWindowPosX),
        Number("window_display_large_pos_y", "42", "-10", &S::GetDisplayWindowPosY,
               &S::SetDisplayWindowPosY),
        Number("window_display_large_size_x", "43", "706", &S::GetDisplayWindowSizeX,
               &S::SetDisplayWindowSizeX),
        Number("window_display_large_size_y", "44", "707", &S::GetDisplayWindowSizeY,
               &S::SetDisplayWindowSizeY),
        Choice("window_display_large_maximized", "true", "false", nullptr,
               &S::SetDisplayWindowMaximized),
        Text("display_font", "Noto Serif", "Sans", &S::GetDisplayFont, &S::SetDisplayFont),
        Choice("check_updates", "false", "true", &S::GetCheckUpdates, &S::SetCheckUpdates),
        Choice("pause_between_activities", "true", "false", &S::GetPauseBetweenActivities,
               &S::SetPauseBetweenActivities),
        Choice("sound_effects_enabled", "false", "true", &S::GetSoundEffectsEnabled,
               &S::SetSoundEffectsEnabled),
        Choice("display_fullscreen", "true", "false", &S::GetDisplayFullscreen,
               &S::SetDisplayFullscreen),
        Choice("display_hide_border", "true", "false", &S::GetDisplayHideBorder,
               &S::SetDisplayHideBorder),
        Choice("display_always_on_top", "true", "false", &S::GetDisplayAlwaysOnTop,
               &S::SetDisplayAlwaysOnTop),
        Text("last_export_folder", "/home/ann/Tabellen", "", &S::GetLastExportFolder,
             &S::SetLastExportFolder),
        Text("last_backup_folder", "/media/stick", "/mnt", &S::GetLastBackupFolder,
             &S::SetLastBackupFolder),
        Choice("no_tray_notice_shown", "true", "false", &S::GetNoTrayNoticeShown,
               &S::SetNoTrayNoticeShown),
        Text("history_columns", "date,completion", "compact", &S::GetHistoryColumns,
             &S::SetHistoryColumns),
        Text("viewer_column_widths", "120,60", "200,80,80", &S::GetViewerColumnWidths,
             &S::SetViewerColumnWidths),
        Text("history_sort", "duration,descending", "list,ascending", &S::GetHistorySort,
             &S::SetHistorySort),
    };
    // kEveryKey with the one entry of `key` holding `text`.
    const auto with = [](const char* key, const std::string& text) {
        // The opening bracket and the attribute are part of the search text, so a key that is
        // merely a part of a longer name is not matched.
        const std::string entry = std::string("<") + key + " value=\"";
        std::string bytes = kEveryKey;
        const auto at = bytes.find(entry);
        EXPECT_NE(std::string::npos, at) << key;
        // A second hit would mean that the replacement below might change the wrong entry, so the
        // key has to occur once.
        EXPECT_EQ(std::string::npos, bytes.find(entry, at + 1)) << key;
        // `begin` is the first character after the opening quote, and the text up to the next
        // quote is replaced. For window_main_pos_x and "-5", the two characters 11 become -5 and
        // nothing else in the file moves except by the change in length.
        const auto begin = at + entry.size();
        return bytes.replace(begin, bytes.find('"', begin) - begin, text);
    };
    // Saves `settings` and reads back what it wrote; no copy of the file is
    // kept, as the file read whole.
    const auto saved = [this](const Settings& settings) {
        // EXPECT is used because the lambda returns a string, and an ASSERT inside it would not
        // compile.
        EXPECT_TRUE(settings.Save());
        EXPECT_TRUE(DamagedCopies(dir_).empty());
        return ReadBytes(path_);
    };

    // The baseline comes first: if the untouched file did not come back byte for byte, the
    // comparisons in the loop would blame single keys for a general fault.
    ASSERT_TRUE(WriteBytes(path_, kEveryKey));
    EXPECT_EQ(kEveryKey, saved(Load()));
    for (const Accessor& a : accessors) {
        SCOPED_TRACE(a.key);
        // Putting the stored text back in has to give the same file. This catches a table row
        // whose `stored` no longer matches kEveryKey.
        ASSERT_EQ(kEveryKey, with(a.key, a.stored));
        const std::string changedFile = with(a.key, a.changed);
        // The getter is tried on two files, since with one value alone a getter that returned a
        // constant could pass. The key without a getter skips this and is checked through the file
        // comparisons below.
        if (a.get) {
            ASSERT_TRUE(WriteBytes(path_, kEveryKey));
            EXPECT_EQ(a.stored, a.get(Load()));
            ASSERT_TRUE(WriteBytes(path_, changedFile));
            EXPECT_EQ(a.changed, a.get(Load()));
        }
        // Here no setter is called: the changed value is read and saved again, which shows that
        // loading and writing agree on it even for the key without a getter.
        ASSERT_TRUE(WriteBytes(path_, changedFile));
        EXPECT_EQ(changedFile, saved(Load()));

        // The file has to be reset because the save above left the changed one at the path.
        // Comparing the whole file after one set shows both that the right key changed and that no
        // other key did.
        ASSERT_TRUE(WriteBytes(path_, kEveryKey));
        Settings settings = Load();
        a.set(settings, a.changed);
        EXPECT_EQ(changedFile, saved(settings));
    }
}

// The file holds a few keys, an unknown one and a choice of the wrong kind. Values that can be
// read win over the defaults one by one, so a gap in one key does not throw away its neighbours.
TEST_F(SettingsTest, StoredValuesAreKeptAndTheRestDefaulted) {
    ASSERT_TRUE(WriteBytes(path_, CrLf({
                                      R"(<?xml version="1.0" standalone="no" ?>)",
                                      R"(<settings value="">)",
                                      R"(    <window_main_size_x value="900" />)",
                                      R"(    <window_main_maximized value="TRUE" />)",
                                      R"(    <window_session_maximized value="yes" />)",
                                      R"(    <my_own_key value="kept &amp; safe" />)",
                                      R"(</settings>)",
                                  })));
    Settings settings = Load();
    EXPECT_EQ(900, settings.GetMainWindowSizeX());
    EXPECT_EQ(600, settings.GetMainWindowSizeY());
    // A file from before the statistics window had a placement gets its defaults.
    EXPECT_EQ(900, settings.GetStatisticsWindowSizeX());
    // (1920 - 900) / 2 = 510, from the default width of the statistics window.
    EXPECT_EQ(510, settings.GetStatisticsWindowPosX());
    EXPECT_FALSE(settings.GetStatisticsWindowMaximized());
    // The default position is worked out from the default width of 400 and not from the stored
    // 900, which would give (1920 - 900) / 2 = 510 instead of 760.
    EXPECT_EQ(760, settings.GetMainWindowPosX());
    EXPECT_TRUE(settings.GetMainWindowMaximized());      // any case of "true"
    EXPECT_FALSE(settings.GetSessionWindowMaximized());  // "yes": its default
    EXPECT_TRUE(settings.GetSoundEffectsEnabled());
    EXPECT_EQ("DejaVu Sans", settings.GetDisplayFont());

    ASSERT_TRUE(settings.Save());
    const std::string saved = ReadBytes(path_);
    // The value is read as "kept & safe" and its ampersand is escaped again on saving. A key the
    // program does not know therefore passes through a load and a save unchanged.
    EXPECT_NE(std::string::npos, saved.find(R"(<my_own_key value="kept &amp; safe" />)"));
    EXPECT_EQ(900, Load().GetMainWindowSizeX());
}

// A structure that cannot be used is dropped as a whole, unlike a single bad value, which falls
// back alone. The first case shows the difference: its window_main_size_x of 900 is perfectly
// readable, yet the width comes out as 400.
TEST_F(SettingsTest, ABrokenStructureFallsBackToTheDefaults) {
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        // "themes" as a keyed entry blocks the node the display settings need.
        {"themes is a keyed entry",
         CrLf({R"(<settings value="">)", R"(    <window_main_size_x value="900" />)",
               R"(    <themes value="x" />)", R"(</settings>)"})},
        {"not XML", "this is not a settings file"},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        // A folder per case keeps the count of damaged copies at the ones this case made.
        TempDir dir;
        const std::string path = dir.File("Settings.xml");
        ASSERT_TRUE(WriteBytes(path, c.content));
        Settings settings(path, 1920, 1080, "DejaVu Sans", wallClock_);
        EXPECT_EQ(400, settings.GetMainWindowSizeX()) << c.name;
        EXPECT_EQ(800, settings.GetDisplayWindowSizeX()) << c.name;
        EXPECT_TRUE(settings.GetCheckUpdates()) << c.name;

        // The first save keeps the user's file aside, the next ones only write.
        settings.SetMainWindowPosX(77);
        ASSERT_TRUE(settings.Save()) << c.name;
        ASSERT_TRUE(settings.Save()) << c.name;
        const auto kept = DamagedCopies(dir);
        ASSERT_EQ(1u, kept.size()) << c.name;
        // The copy holds the very bytes that were found, including none at all for the empty file,
        // so the user can still recover values from it by hand.
        EXPECT_EQ(c.content, ReadBytes(dir.File(kept[0]))) << c.name;
        // The new file is complete and carries the changed position. The font name "X" passed here
        // is just a default and has no bearing on the position.
        EXPECT_EQ(77, Settings(path, 1920, 1080, "X", wallClock_).GetMainWindowPosX()) << c.name;
    }
}

// A file read only in part is kept as an unreadable one is, and what could
// be read is used; a file read whole and exactly makes no copy.
TEST_F(SettingsTest, AFileReadOnlyInPartIsKeptBeforeTheFirstSave) {
    // Made by the program itself and not typed in, so the undamaged case is a true sample of a
    // saved file. The position 123 and the width 900 both differ from their defaults, 760 and 400,
    // which lets a case tell a value that was read from one that was filled in.
    std::string written;
    {
        Settings settings = Load();
        settings.SetMainWindowPosX(123);
        settings.SetMainWindowSizeX(900);
        ASSERT_TRUE(settings.Save());
        written = ReadBytes(path_);
    }
    // `written` with its first `from` replaced by `to`.
    const auto damage = [&written](const std::string& from, const std::string& to) {
        std::string bytes = written;
        const auto at = bytes.find(from);
        EXPECT_NE(std::string::npos, at) << from;
        return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
    };
    const std::string mainX = R"(<window_main_pos_x value="123" />)";
    // These five entries taken out together are accepted as a file that never had them. With just
    // one of them gone the set is incomplete, and the file counts as read in part; the table holds
    // a row for each situation.
    const std::string statisticsKeys = R"(    <window_statistics_maximized value="false" />)"
                                       "\r\n"
                                       R"(    <window_statistics_pos_x value="510" />)"
                                       "\r\n"
                                       R"(    <window_statistics_pos_y value="240" />)"
                                       "\r\n"
                                       R"(    <window_statistics_size_x value="900" />)"
                                       "\r\n"
                                       R"(    <window_statistics_size_y value="600" />)"
                                       "\r\n";
    const struct {
        const char* name;
        std::string bytes;
        // Whether the first save has to leave a copy of the file beside it.
        bool kept;
        // 123 where the entry could be read and 760 where it counts as missing. A repeated entry
        // with the value 5 leaves 123, as the first one counts.
        int mainX;  // what the position and the size read as
        // The default member value spares the rows from repeating 900. Only the two rows with a
        // missing closing tag give 400, because there the structure is broken and the whole tree
        // falls back.
        int mainWidth = 900;
    } cases[] = {
        {"as written", written, false, 123},
        {"from before the statistics window", damage(statisticsKeys, ""), false, 123},
        {"a choice in capitals",
         damage(R"(check_updates value="true")", R"(check_updates value="TRUE")"), false, 123},
        {"the closing tag missing", damage("</settings>\r\n", ""), true, 760, 400},
        {"an inner closing tag missing", damage("        </theme>\r\n", ""), true, 760, 400},
        // A value of the wrong kind reads as missing.
        {"a number with a letter", damage(mainX, R"(<window_main_pos_x value="12a" />)"), true,
         760},
        {"a number beyond int", damage(mainX, R"(<window_main_pos_x value="99999999999" />)"), true,
         760},
        {"an empty number", damage(mainX, R"(<window_main_pos_x value="" />)"), true, 760},
        {"a choice of another kind",
         damage(R"(check_updates value="true")", R"(check_updates value="yes")"), true, 123},
        {"the value attribute misspelt", damage(mainX, R"(<window_main_pos_x valuf="123" />)"),
         true, 760},
        {"another attribute", damage(mainX, R"(<window_main_pos_x value="123" x="1" />)"), true,
         123},
        {"a key misspelt", damage(mainX, R"(<window_maim_pos_x value="123" />)"), true, 760},
        {"one later key missing",
         damage(R"(    <window_statistics_pos_x value="510" />)"
                "\r\n",
                ""),
         true, 123},
        {"a key twice", damage(mainX, mainX + R"(<window_main_pos_x value="5" />)"), true, 123},
        {"text between entries", damage(mainX, mainX + "junk"), true, 123},
        {"a comment", damage(mainX, mainX + "<!-- note -->"), true, 123},
        {"a second top-level element", written + "<settings value=\"\" />\r\n", true, 123},
        {"an element dropped for its name",
         damage("</settings>",
                R"(<window_main_pos_x value="5"><x value="" /></window_main_pos_x></settings>)"),
         true, 123},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("Settings.xml");
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        Settings settings(path, 1920, 1080, "DejaVu Sans", wallClock_);
        EXPECT_EQ(c.mainX, settings.GetMainWindowPosX());
        EXPECT_EQ(c.mainWidth, settings.GetMainWindowSizeX());
        // Holds in all the rows for different reasons: "TRUE" is read as true in any case of
        // letters, "yes" reads as missing and takes the default, which is true, and the other rows
        // either leave the entry alone or lose the whole tree to the defaults.
        EXPECT_TRUE(settings.GetCheckUpdates());
        ASSERT_TRUE(settings.Save());
        // The second save must not make another copy: by then the file at the path is the one just
        // written, and renaming it would bury the user's damaged file among good ones.
        ASSERT_TRUE(settings.Save());
        const auto kept = DamagedCopies(dir);
        ASSERT_EQ(c.kept ? 1u : 0u, kept.size());
        if (c.kept) {
            EXPECT_EQ(c.bytes, ReadBytes(dir.File(kept[0])));
        }
        // What was saved reads back whole.
        Settings(path, 1920, 1080, "DejaVu Sans", wallClock_).Save();
        EXPECT_EQ(kept.size(), DamagedCopies(dir).size());
    }
}

// The choosers' folders are written once chosen and never asked of a file:
// a file from before them, or of a user who never saved one (whose bytes
// FirstSaveWritesTheDefaultsForTheScreen holds), reads whole.
TEST_F(SettingsTest, TheChoosersFoldersAreKeptOnlyOnceChosen) {
    std::string before;
    std::string written;
    {
        // The scope ends the first Settings before the cases are built, leaving just the two
        // texts: `before` without the folders and `written` with both.
        Settings settings = Load();
        ASSERT_TRUE(settings.Save());
        before = ReadBytes(path_);
        EXPECT_EQ("", settings.GetLastExportFolder());
        // The name carries an ampersand, quotes and angle brackets, the characters that would
        // break the attribute or the element if they were written unescaped.
        settings.SetLastExportFolder("/home/ann/Tabellen & \"Listen\" <neu>");
        settings.SetLastBackupFolder("/media/stick");
        ASSERT_TRUE(settings.Save());
        written = ReadBytes(path_);
    }
    const std::string exportKey =
        R"(        <last_export_folder value="/home/ann/Tabellen &amp; &quot;Listen&quot; &lt;neu&gt;" />)"
        "\r\n";
    const std::string backupKey = R"(        <last_backup_folder value="/media/stick" />)"
                                  "\r\n";
    ASSERT_NE(std::string::npos, written.find(exportKey)) << written;
    ASSERT_NE(std::string::npos, written.find(backupKey)) << written;
    // Removes the whole line with its indentation and line end, so the result is exactly what the
    // program would have written had that folder never been chosen.
    const auto without = [&written](const std::string& key) {
        std::string bytes = written;
        return bytes.erase(bytes.find(key), key.size());
    };
    // Adds a second backup folder right behind the line of `key`. The inserted line is fixed, so
    // this gives a duplicate only when it is called with the backup's own line.
    const auto twice = [&written](const std::string& key) {
        std::string bytes = written;
        return bytes.insert(bytes.find(key) + key.size(),
                            R"(        <last_backup_folder value="/tmp" />)"
                            "\r\n");
    };
    const struct {
        const char* name;
        std::string bytes;
        bool kept;
        const char* exportFolder;
        const char* backupFolder;
    } cases[] = {
        {"from before the folders", before, false, "", ""},
        {"both folders", written, false, "/home/ann/Tabellen & \"Listen\" <neu>", "/media/stick"},
        {"only the backup's", without(exportKey), false, "", "/media/stick"},
        {"a folder given twice", twice(backupKey), true, "/home/ann/Tabellen & \"Listen\" <neu>",
         "/media/stick"},  // the first counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("Settings.xml");
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        Settings settings(path, 1920, 1080, "DejaVu Sans", wallClock_);
        EXPECT_EQ(c.exportFolder, settings.GetLastExportFolder());
        EXPECT_EQ(c.backupFolder, settings.GetLastBackupFolder());
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(c.kept ? 1u : 0u, DamagedCopies(dir).size());
        // Only a file that read whole is expected to come back byte for byte. One with a repeated
        // key is renamed away and a new file takes its place.
        if (!c.kept) {
            EXPECT_EQ(c.bytes, ReadBytes(path)) << "saved back as it was";
        }
    }
}

// The no-tray notice's flag is written once set: a file from before it reads
// whole as not told and is saved back as it was; once set it is written, and
// a value that is no choice keeps the file as damaged.
TEST_F(SettingsTest, TheNoTrayNoticeIsRememberedOnlyOnceShown) {
    std::string before;
    {
        Settings settings = Load();
        ASSERT_TRUE(settings.Save());
        before = ReadBytes(path_);
        EXPECT_FALSE(settings.GetNoTrayNoticeShown());
    }
    // Without this, the comparison with `before` further down could pass with the flag already in
    // the file.
    ASSERT_EQ(std::string::npos, before.find("no_tray_notice_shown"));
    {
        // Asking for the flag and saving must not write it. Only the set below may add the line,
        // and it is made on an object that was loaded from the older file, not on a fresh one.
        Settings settings = Load();
        EXPECT_FALSE(settings.GetNoTrayNoticeShown());
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(before, ReadBytes(path_));
        settings.SetNoTrayNoticeShown(true);
        ASSERT_TRUE(settings.Save());
    }
    const std::string written = ReadBytes(path_);
    const std::string key = R"(        <no_tray_notice_shown value="true" />)"
                            "\r\n";
    ASSERT_NE(std::string::npos, written.find(key)) << written;
    EXPECT_TRUE(Load().GetNoTrayNoticeShown());
    EXPECT_TRUE(DamagedCopies(dir_).empty());

    std::string wrongKind = written;
    wrongKind.replace(wrongKind.find("value=\"true\" />", wrongKind.find("no_tray_notice_shown")),
                      14, "value=\"once\" />");
    ASSERT_TRUE(WriteBytes(path_, wrongKind));
    Settings damaged = Load();
    EXPECT_FALSE(damaged.GetNoTrayNoticeShown());
    ASSERT_TRUE(damaged.Save());
    EXPECT_EQ(1u, DamagedCopies(dir_).size());
}

TEST_F(SettingsTest, ADamagedFileIsKeptUnderItsOwnNameEachTime) {
    // Both rounds want the same stamp in the name. Renaming onto the first copy would silently
    // replace it, so the second copy needs a name of its own.
    for (int round = 0; round < 2; ++round) {  // the same second twice
        ASSERT_TRUE(WriteBytes(path_, "damaged " + std::to_string(round)));
        ASSERT_TRUE(Load().Save());
    }
    const auto kept = DamagedCopies(dir_);
    ASSERT_EQ(2u, kept.size());
    // The two contents, "damaged 0" and "damaged 1", both have to survive. Two equal texts would
    // mean that one round's file was lost or copied twice.
    EXPECT_NE(ReadBytes(dir_.File(kept[0])), ReadBytes(dir_.File(kept[1])));
    EXPECT_EQ(400, Load().GetMainWindowSizeX());

    // A sound file and a missing one are never renamed.
    ASSERT_TRUE(Load().Save());
    ::unlink(path_.c_str());
    ASSERT_TRUE(Load().Save());
    EXPECT_EQ(2u, DamagedCopies(dir_).size());
}

// Someone may keep the real file elsewhere and link to it. Writing a new file and renaming it over
// the path would replace the link itself, so the store has to work on the link's target.
TEST_F(SettingsTest, ASymbolicLinkAtTheSettingsFileIsKept) {
    ASSERT_EQ(0, ::mkdir(dir_.File("dotfiles").c_str(), 0700));
    const std::string target = dir_.File("dotfiles/quillmark.xml");
    // The link's text is relative and is resolved from the folder that holds the link, not from
    // the working directory.
    ASSERT_EQ(0, ::symlink("dotfiles/quillmark.xml", path_.c_str()));

    Settings settings = Load();  // no file yet behind the link
    settings.SetMainWindowSizeX(1234);
    ASSERT_TRUE(settings.Save());
    // Reading through the target's own path proves that the save went through the link, which so
    // far pointed at nothing, and created the file there.
    EXPECT_EQ(1234, Settings(target, 1920, 1080, "X", wallClock_).GetMainWindowSizeX());

    ASSERT_TRUE(WriteBytes(target, "damaged"));  // kept beside the target, not the link
    ASSERT_TRUE(Load().Save());
    struct stat status {};
    // lstat describes the link itself. stat would follow it and report a regular file even if the
    // link were intact.
    ASSERT_EQ(0, ::lstat(path_.c_str(), &status));
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    // The copy is looked for in the target's folder, and its name begins with quillmark.xml.
    EXPECT_EQ(1u, DamagedCopies(dir_, "dotfiles").size());
    EXPECT_EQ(400, Settings(target, 1920, 1080, "X", wallClock_).GetMainWindowSizeX());
}

// The default positions are not limited to the screen: a window larger than the screen is still
// centred and starts at a negative coordinate. The height gives (200 - 600) / 2 = -200, and the
// display window's width gives (300 - 800) / 2 = -250.
TEST_F(SettingsTest, DefaultsFollowTheScreenEvenWhenSmall) {
    Settings settings = Load(300, 200);
    EXPECT_EQ(-50, settings.GetMainWindowPosX());  // (300 - 400) / 2
    EXPECT_EQ(-200, settings.GetMainWindowPosY());
    EXPECT_EQ(-250, settings.GetDisplayWindowPosX());
}

// Sets many values in one go and reads them from a second object. This complements the
// one-key-at-a-time test by showing that the changes do not disturb one another when they are
// saved together.
TEST_F(SettingsTest, SettersRoundTripThroughTheFile) {
    {
        Settings settings = Load();
        settings.SetMainWindowPosX(-12);
        settings.SetSessionWindowSizeY(777);
        settings.SetDisplayWindowPosY(33);
        settings.SetDisplayWindowMaximized(true);
        settings.SetStatisticsWindowPosX(-7);
        settings.SetStatisticsWindowPosY(44);
        settings.SetStatisticsWindowSizeX(640);
        settings.SetStatisticsWindowSizeY(480);
        settings.SetStatisticsWindowMaximized(true);
        settings.SetListLastSelected("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
        // The quotes, brackets and ampersand have to be escaped on writing and restored on
        // reading, so that the getter gives back the very same name.
        settings.SetDisplayFont("Noto \"Serif\" <Display> & Co");
        settings.SetPauseBetweenActivities(true);
        settings.SetSoundEffectsEnabled(false);
        settings.SetDisplayAlwaysOnTop(true);
        ASSERT_TRUE(settings.Save());
    }
    Settings settings = Load();
    EXPECT_EQ(-12, settings.GetMainWindowPosX());
    EXPECT_EQ(777, settings.GetSessionWindowSizeY());
    EXPECT_EQ(33, settings.GetDisplayWindowPosY());
    EXPECT_EQ(-7, settings.GetStatisticsWindowPosX());
    EXPECT_EQ(44, settings.GetStatisticsWindowPosY());
    EXPECT_EQ(640, settings.GetStatisticsWindowSizeX());
    EXPECT_EQ(480, settings.GetStatisticsWindowSizeY());
    EXPECT_TRUE(settings.GetStatisticsWindowMaximized());
    EXPECT_EQ("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", settings.GetListLastSelected());
    EXPECT_EQ("Noto \"Serif\" <Display> & Co", settings.GetDisplayFont());
    EXPECT_TRUE(settings.GetPauseBetweenActivities());
    EXPECT_FALSE(settings.GetSoundEffectsEnabled());
    EXPECT_TRUE(settings.GetDisplayAlwaysOnTop());
    // Never set above, so it keeps its default although its neighbours under the same node
    // changed.
    EXPECT_FALSE(settings.GetDisplayFullscreen());
}

TEST_F(SettingsTest, AFailedSaveReportsFalseAndLeavesWhatWasThere) {
    // CI runs as root, so permission bits stop nothing: make the writes fail
    // by where they go instead.
    ASSERT_TRUE(WriteBytes(path_, "previous"));
    // path_ is a plain file, so a path that goes on below it can neither be opened nor created.
    // Building the Settings still works: a failure to read leads to the defaults, and the trouble
    // is reported by Save.
    Settings underAFile(path_ + "/Settings.xml", 1920, 1080, "Sans", wallClock_);
    EXPECT_FALSE(underAFile.Save());
    EXPECT_EQ("previous", ReadBytes(path_));

    // A folder that is not empty stands where the file should go.
    const std::string blocked = dir_.File("blocked.xml");
    ASSERT_EQ(0, ::mkdir(blocked.c_str(), 0700));
    ASSERT_TRUE(WriteBytes(blocked + "/inside", "x"));
    Settings settings(blocked, 1920, 1080, "Sans", wallClock_);
    EXPECT_FALSE(settings.Save());
    // The entry still lies under its old path, so the failed save has neither emptied the folder
    // nor moved it out of the way.
    EXPECT_EQ("x", ReadBytes(blocked + "/inside"));
}

TEST_F(SettingsTest, RepeatedFailuresAreNewOnlyAfterASuccess) {
    // A folder stands where the file should go until it is removed.
    const std::string blocked = dir_.File("blocked.xml");
    ASSERT_EQ(0, ::mkdir(blocked.c_str(), 0700));
    ASSERT_TRUE(WriteBytes(blocked + "/inside", "x"));
    Settings settings(blocked, 1920, 1080, "Sans", wallClock_);
    // The first failure is new because no save has failed yet on this object. The same failure
    // again is not.
    EXPECT_TRUE(settings.SaveFailsAnew());
    EXPECT_FALSE(settings.SaveFailsAnew());
    // Save and SaveFailsAnew share one memory of the last outcome. A failing Save in between
    // therefore leaves the next failure an old one.
    EXPECT_FALSE(settings.Save());  // an ordinary save fails as before
    EXPECT_FALSE(settings.SaveFailsAnew());

    // rmdir removes empty folders only, so the file inside has to go first.
    ASSERT_EQ(0, std::remove((blocked + "/inside").c_str()));
    ASSERT_EQ(0, ::rmdir(blocked.c_str()));
    // False has two meanings for this call: the save worked, or it failed like the one before.
    // Here it worked, which the unlink on the next line confirms by finding a plain file to
    // remove.
    EXPECT_FALSE(settings.SaveFailsAnew());  // saved
    ASSERT_EQ(0, ::unlink(blocked.c_str()));
    ASSERT_EQ(0, ::mkdir(blocked.c_str(), 0700));
    ASSERT_TRUE(WriteBytes(blocked + "/inside", "x"));
    EXPECT_TRUE(settings.SaveFailsAnew());  // failing again after a success
}

}  // namespace
}  // namespace quillmark

namespace quillmark {
namespace {

// The sound choices are written only once they differ from what an unset
// key means, so a file of a user who never chose (or chose the defaults)
// stays byte for byte as it was, and reads whole by a program from before.
TEST_F(SettingsTest, SoundChoicesAreWrittenOnlyOnceTheyDifferFromTheDefaults) {
    // The same object is used for the untouched save and for the changes, so the text in `before`
    // is the exact state that setting the defaults must reproduce.
    Settings fresh = Load();
    ASSERT_TRUE(fresh.Save());
    const std::string before = ReadBytes(path_);
    // The valid event values run from 0 to 7. Setting each to the empty text it already has must
    // not create an entry.
    for (int event = 0; event < 8; ++event) {
        EXPECT_EQ("", fresh.GetSoundChoice(event)) << event;
        fresh.SetSoundChoice(event, "");
    }
    EXPECT_EQ(100, fresh.GetSoundVolume());
    EXPECT_FALSE(fresh.GetRepeatCompletionSound());
    fresh.SetSoundVolume(100);
    fresh.SetRepeatCompletionSound(false);
    ASSERT_TRUE(fresh.Save());
    EXPECT_EQ(before, ReadBytes(path_));

    fresh.SetSoundChoice(2, "theme:alarm-clock-elapsed");
    // 7 is the last valid event. The path also holds a letter outside ASCII and an ampersand, so
    // both the encoding and the escaping are tried.
    fresh.SetSoundChoice(7, "file:/home/ann/Klänge/gong & co.flac");
    // 8 and -1 lie just outside the range on either side. Such a set is dropped without an error,
    // and a later read of event 8 gives the empty text.
    fresh.SetSoundChoice(8, "none");  // no such event: ignored
    fresh.SetSoundChoice(-1, "none");
    fresh.SetSoundVolume(35);
    fresh.SetRepeatCompletionSound(true);
    ASSERT_TRUE(fresh.Save());
    const std::string written = ReadBytes(path_);
    EXPECT_NE(std::string::npos,
              written.find(R"(<sound_complete value="theme:alarm-clock-elapsed" />)"));
    EXPECT_NE(std::string::npos, written.find(R"(<sound_volume value="35" />)"));
    // One chosen sound does not cause the others to be written. The trailing "value" keeps the
    // search to an entry of exactly this name.
    EXPECT_EQ(std::string::npos, written.find("sound_start value"));

    Settings read = Load();
    EXPECT_EQ("theme:alarm-clock-elapsed", read.GetSoundChoice(2));
    EXPECT_EQ("file:/home/ann/Klänge/gong & co.flac", read.GetSoundChoice(7));
    EXPECT_EQ("", read.GetSoundChoice(0));
    EXPECT_EQ("", read.GetSoundChoice(8));
    EXPECT_EQ(35, read.GetSoundVolume());
    EXPECT_TRUE(read.GetRepeatCompletionSound());
    // Set back to the default once written, a key stays, reading the default.
    read.SetSoundVolume(100);
    read.SetRepeatCompletionSound(false);
    EXPECT_EQ(100, read.GetSoundVolume());
    EXPECT_FALSE(read.GetRepeatCompletionSound());
    EXPECT_TRUE(DamagedCopies(dir_).empty());
}

TEST_F(SettingsTest, TheMainListsLengthsAndTheLoginNoteAreWrittenOnlyOnceChanged) {
    Settings fresh = Load();
    ASSERT_TRUE(fresh.Save());
    const std::string before = ReadBytes(path_);
    EXPECT_TRUE(fresh.GetShowDurations());
    EXPECT_FALSE(fresh.GetLoginNoteShown());
    // The two defaults are opposite, shown lengths on and the note off, so a setter that took
    // false as the default for both would write a line here and fail the comparison.
    fresh.SetShowDurations(true);
    fresh.SetLoginNoteShown(false);
    ASSERT_TRUE(fresh.Save());
    EXPECT_EQ(before, ReadBytes(path_));

    fresh.SetShowDurations(false);
    fresh.SetLoginNoteShown(true);
    ASSERT_TRUE(fresh.Save());
    const std::string written = ReadBytes(path_);
    EXPECT_NE(std::string::npos, written.find(R"(<show_durations value="false" />)"));
    EXPECT_NE(std::string::npos, written.find(R"(<login_note_shown value="true" />)"));
    Settings read = Load();
    EXPECT_FALSE(read.GetShowDurations());
    EXPECT_TRUE(read.GetLoginNoteShown());
    // The tree holds false at this point. The set has to replace it although true is the default,
    // or the getter would go on giving false.
    read.SetShowDurations(true);
    EXPECT_TRUE(read.GetShowDurations());
    EXPECT_TRUE(DamagedCopies(dir_).empty());
}

// The away choices keep a file that never changed them as it was, and read
// back what was chosen.
TEST_F(SettingsTest, AwayChoicesAreWrittenOnlyOnceChanged) {
    Settings fresh = Load();
    ASSERT_TRUE(fresh.Save());
    const std::string before = ReadBytes(path_);
    EXPECT_TRUE(fresh.GetPauseWhenLocked());
    EXPECT_FALSE(fresh.GetResumeWhenBack());
    EXPECT_EQ(0, fresh.GetPauseWhenIdleMinutes());
    // The calls name the values that already hold: true, false and 0. They must leave no trace in
    // the file.
    fresh.SetPauseWhenLocked(true);
    fresh.SetResumeWhenBack(false);
    fresh.SetPauseWhenIdleMinutes(0);
    ASSERT_TRUE(fresh.Save());
    EXPECT_EQ(before, ReadBytes(path_));

    fresh.SetPauseWhenLocked(false);
    fresh.SetResumeWhenBack(true);
    fresh.SetPauseWhenIdleMinutes(10);
    ASSERT_TRUE(fresh.Save());
    const std::string written = ReadBytes(path_);
    EXPECT_NE(std::string::npos, written.find(R"(<pause_when_locked value="false" />)"));
    EXPECT_NE(std::string::npos, written.find(R"(<resume_when_back value="true" />)"));
    EXPECT_NE(std::string::npos, written.find(R"(<pause_when_idle_minutes value="10" />)"));
    Settings read = Load();
    EXPECT_FALSE(read.GetPauseWhenLocked());
    EXPECT_TRUE(read.GetResumeWhenBack());
    EXPECT_EQ(10, read.GetPauseWhenIdleMinutes());
    EXPECT_TRUE(DamagedCopies(dir_).empty());

    // A number the menu does not offer is off, and the file is not damaged.
    for (const char* stored : {"7", "-5", "15"}) {
        std::string text = written;
        const std::string line = R"(<pause_when_idle_minutes value="10" />)";
        text.replace(text.find(line), line.size(),
                     std::string(R"(<pause_when_idle_minutes value=")") + stored + "\" />");
        WriteBytes(path_, text);
        // `stored` is a character pointer, so it is wrapped in a string first. Comparing the
        // pointer with the literal would compare addresses, not texts.
        EXPECT_EQ(std::string(stored) == "15" ? 15 : 0, Load().GetPauseWhenIdleMinutes()) << stored;
    }
    EXPECT_TRUE(DamagedCopies(dir_).empty());
}

// The display's options: a file that never changed them stays as it was;
// each is written once it differs from its default and read back.
TEST_F(SettingsTest, DisplayOptionsAreWrittenOnlyOnceChanged) {
    // Each row names the entry in the file, the value that an unset key means, and the accessor
    // pair, so the two loops below can treat options with opposite defaults alike.
    const struct {
        const char* element;
        bool fallback;
        bool (Settings::*get)() const;
        void (Settings::*set)(bool);
    } options[] = {
        {"display_show_end_time", true, &Settings::GetDisplayShowEndTime,
         &Settings::SetDisplayShowEndTime},
        {"display_show_progress", true, &Settings::GetDisplayShowProgress,
         &Settings::SetDisplayShowProgress},
        {"display_scale_text", true, &Settings::GetDisplayScaleText,
         &Settings::SetDisplayScaleText},
        {"display_large_countdown", false, &Settings::GetDisplayLargeCountdown,
         &Settings::SetDisplayLargeCountdown},
    };
    Settings fresh = Load();
    ASSERT_TRUE(fresh.Save());
    const std::string before = ReadBytes(path_);
    // The first pass reads the default of each option and then sets that same value, which must
    // not add an entry.
    for (const auto& option : options) {
        EXPECT_EQ(option.fallback, (fresh.*option.get)()) << option.element;
        (fresh.*option.set)(option.fallback);
    }
    ASSERT_TRUE(fresh.Save());
    EXPECT_EQ(before, ReadBytes(path_));

    // All the options are flipped before one save, so the entries have to stand side by side in
    // the file and one option's set must not overwrite another's.
    for (const auto& option : options) {
        (fresh.*option.set)(!option.fallback);
    }
    ASSERT_TRUE(fresh.Save());
    const std::string written = ReadBytes(path_);
    Settings read = Load();
    for (const auto& option : options) {
        // The file has to hold the opposite of the default: an option that is on at first, such as
        // display_scale_text, is expected as "false", and display_large_countdown as "true".
        const std::string line = std::string("<") + option.element + " value=\"" +
                                 (option.fallback ? "false" : "true") + "\" />";
        EXPECT_NE(std::string::npos, written.find(line)) << line;
        EXPECT_EQ(!option.fallback, (read.*option.get)()) << option.element;
    }
    EXPECT_TRUE(DamagedCopies(dir_).empty());
}

// Two kinds of bad value are told apart. A number outside 0 to 100 is still a number: it is
// brought to the nearer end, 250 to 100 and -5 to 0, and the file counts as whole. "loud" is no
// number, so the key reads as missing, the volume is 100 and the file is kept aside.
TEST_F(SettingsTest, AStoredVolumeOutsideItsRangeOrKindReadsSafely) {
    Settings fresh = Load();
    ASSERT_TRUE(fresh.Save());
    const std::string before = ReadBytes(path_);
    // The opening line of the node under which these keys live. A line inserted right behind it
    // becomes the node's first entry, ahead of check_updates. The undamaged rows show that this
    // order does not make a file count as damaged.
    const std::string anchor = "    <properties value=\"\">\r\n";
    ASSERT_NE(std::string::npos, before.find(anchor));
    const struct {
        const char* line;
        int volume;
        bool repeat;
        bool kept;  // as a damaged file
    } cases[] = {
        {R"(        <sound_volume value="250" />)", 100, false, false},
        {R"(        <sound_volume value="-5" />)", 0, false, false},
        {R"(        <sound_volume value="loud" />)", 100, false, true},
        {R"(        <sound_repeat_completion value="TRUE" />)", 100, true, false},
        {R"(        <sound_repeat_completion value="often" />)", 100, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TempDir dir;
        const std::string path = dir.File("Settings.xml");
        std::string bytes = before;
        // The insertion point is the end of the anchor and not its start, or the entry would land
        // outside the properties.
        bytes.insert(bytes.find(anchor) + anchor.size(), std::string(c.line) + "\r\n");
        ASSERT_TRUE(WriteBytes(path, bytes));
        Settings settings(path, 1920, 1080, "DejaVu Sans", wallClock_);
        EXPECT_EQ(c.volume, settings.GetSoundVolume());
        EXPECT_EQ(c.repeat, settings.GetRepeatCompletionSound());
        // A copy is made by a save and not by loading, so the save has to come before the count.
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(c.kept ? 1u : 0u, DamagedCopies(dir).size());
    }
}

// The warning before an activity's end is off and unwritten until chosen;
// a stored time the program does not offer reads as off, and one that is
// not a number keeps the file as damaged, as the other numbers do.
TEST_F(SettingsTest, TheWarningBeforeTheEndIsWrittenOnceChosenAndReadSafely) {
    Settings fresh = Load();
    ASSERT_TRUE(fresh.Save());
    const std::string before = ReadBytes(path_);
    EXPECT_EQ(0, fresh.GetWarnBeforeEndSeconds());
    // Choosing no warning while nothing is stored is not a change worth writing, so the file stays
    // as it was.
    fresh.SetWarnBeforeEndSeconds(0);
    ASSERT_TRUE(fresh.Save());
    EXPECT_EQ(before, ReadBytes(path_));

    fresh.SetWarnBeforeEndSeconds(60);
    ASSERT_TRUE(fresh.Save());
    EXPECT_NE(std::string::npos, ReadBytes(path_).find(R"(<warn_before_end value="60" />)"));
    EXPECT_EQ(60, Load().GetWarnBeforeEndSeconds());

    const std::string anchor = "    <properties value=\"\">\r\n";
    ASSERT_NE(std::string::npos, before.find(anchor));
    // Unlike the volume, a time outside the offered ones is not moved to a neighbour: 45 becomes
    // neither 30 nor 60 but 0, and so does -10. Both are numbers and leave the file undamaged,
    // while "soon" also reads as 0 but has the file kept aside.
    const struct {
        const char* value;
        int seconds;
        bool kept;  // as a damaged file
    } cases[] = {
        {"10", 10, false}, {"30", 30, false}, {"120", 120, false},
        {"45", 0, false},  {"-10", 0, false}, {"soon", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TempDir dir;
        const std::string path = dir.File("Settings.xml");
        std::string bytes = before;
        // Starts from the file without the key and adds one entry, so the value under test is the
        // only difference from a file that reads whole.
        bytes.insert(bytes.find(anchor) + anchor.size(),
                     std::string(R"(        <warn_before_end value=")") + c.value + "\" />\r\n");
        ASSERT_TRUE(WriteBytes(path, bytes));
        Settings settings(path, 1920, 1080, "DejaVu Sans", wallClock_);
        EXPECT_EQ(c.seconds, settings.GetWarnBeforeEndSeconds());
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(c.kept ? 1u : 0u, DamagedCopies(dir).size());
    }
}

}  // namespace
}  // namespace quillmark
