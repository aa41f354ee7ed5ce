/*
 * Turns sample lists into ListFile's XML text and back, and checks what comes out. Round trips are
 * compared field by field through ExpectSameContent, written text is compared with literal XML,
 * and tables of hand-written XML go through Parse to be accepted or refused with a given message.
 * Write and Read are then tried on real paths in a temporary directory. Parse, Read and Write
 * report failure by a false result and put the reason in a string passed in, so the tests print
 * that string when a success was expected.
 */
#include "store/ListFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "model/Activity.h"
#include "model/TaskList.h"
#include "tests/TempDir.h"
#include "util/TextUtility.h"

namespace quillmark {
namespace {

using testing::TempDir;
using testing::WriteBytes;

// Every field but the GUIDs, which an imported list gets new.
void ExpectSameContent(const TaskList& expected, const TaskList& actual) {
    // Names are only expected to match, but the counts are asserted: the loop indexes both lists
    // by the expected count, so going on with a shorter list would ask for activities it does not
    // have.
    EXPECT_EQ(expected.GetName(), actual.GetName());
    ASSERT_EQ(expected.GetActivityCount(), actual.GetActivityCount());
    for (int i = 0; i < expected.GetActivityCount(); ++i) {
        SCOPED_TRACE("activity " + std::to_string(i));
        const auto a = expected.GetActivity(i);
        const auto b = actual.GetActivity(i);
        EXPECT_EQ(a->GetType(), b->GetType());
        EXPECT_EQ(a->GetName(), b->GetName());
        // Compared for reminders too. Format writes no duration for them, so a reminder read back
        // has to get the same duration a freshly added one has.
        EXPECT_EQ(a->GetDuration(), b->GetDuration());
        EXPECT_EQ(a->GetForegroundColour(), b->GetForegroundColour());
        EXPECT_EQ(a->GetBackgroundColour(), b->GetBackgroundColour());
    }
}

// Each entry holds something a careless writer or reader would lose. The list's name has an
// ampersand, double quotes, angle brackets and a letter outside ASCII, all of which must survive
// inside a double-quoted XML attribute.
TaskList SampleList() {
    TaskList list("Morgen & \"Abend\" <früh>");
    const auto shower = list.AddActivity(ActivityType::Timer, "Shower 🚿", -1);
    shower->SetDuration(600);
    shower->SetForegroundColour({255, 255, 255, 255});
    shower->SetBackgroundColour({30, 90, 160, 255});
    // A reminder gets no duration here. Its name holds apostrophes, the other quote sign XML
    // allows around an attribute.
    const auto vitamins = list.AddActivity(ActivityType::Reminder, "Take 'vitamins'", -1);
    vitamins->SetForegroundColour({0, 0, 0, 255});
    vitamins->SetBackgroundColour({240, 200, 40, 128});  // not opaque
    // The two blanks at either end are part of the name, so trimming or collapsing them would fail
    // the round trip.
    const auto longest = list.AddActivity(ActivityType::Timer, "  spaced  ", -1);
    // The largest duration Parse takes. The refusal cases below put the range at 0 to 86399
    // seconds, one second short of a day.
    longest->SetDuration(ListFile::kMaxDuration);
    // The smallest duration. Zero has to be written out like any other number, since a timer
    // without a duration attribute is refused.
    const auto none = list.AddActivity(ActivityType::Timer, "Zero", -1);
    none->SetDuration(0);
    return list;
}

TEST(ListFileTest, WhatIsWrittenReadsBackAsANewListOfTheSameContent) {
    const TaskList original = SampleList();
    std::string problem;
    // The text goes straight from Format to Parse with no file between, so a failure here lies in
    // the XML and not in reading or writing files.
    const auto read = ListFile::Parse(ListFile::Format(original), problem);
    ASSERT_TRUE(read) << problem;
    ExpectSameContent(original, *read);
    // The list read is a new one: its own GUID differs, and so does that of each activity. The
    // parent GUIDs must follow the new list, or its activities would point at the original.
    EXPECT_NE(original.GetGuid(), read->GetGuid());
    for (int i = 0; i < read->GetActivityCount(); ++i) {
        EXPECT_NE(original.GetActivity(i)->GetGuid(), read->GetActivity(i)->GetGuid());
        EXPECT_EQ(read->GetGuid(), read->GetActivity(i)->GetParentGuid());
    }

    // An empty list is a list too.
    const auto empty = ListFile::Parse(ListFile::Format(TaskList("Nothing yet")), problem);
    // Format and Parse must agree that a root element without any activity is complete.
    ASSERT_TRUE(empty) << problem;
    EXPECT_EQ("Nothing yet", empty->GetName());
    EXPECT_EQ(0, empty->GetActivityCount());
}

// Pins the written text to the byte, including indentation, attribute order and the final line
// break, so a change of layout shows up here even when Parse could still read it.
TEST(ListFileTest, WritesTheDocumentedForm) {
    TaskList list("Morning Routine");
    const auto shower = list.AddActivity(ActivityType::Timer, "Shower", -1);
    shower->SetDuration(600);
    shower->SetForegroundColour({255, 255, 255, 255});
    shower->SetBackgroundColour({30, 90, 160, 255});
    const auto vitamins = list.AddActivity(ActivityType::Reminder, "Take vitamins", -1);
    // The foreground is left unset, which shows what an activity starts with: all four parts zero,
    // written as #00000000.
    vitamins->SetBackgroundColour({240, 200, 40, 128});
    // Colours are two hex digits a part, and the alpha is left out when it is 255: {30, 90, 160,
    // 255} gives #1E5AA0, while {240, 200, 40, 128} gives #F0C82880. The reminder has no duration
    // attribute, and a list without options stays at version 1.
    EXPECT_EQ(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<quillmark-list version=\"1\" name=\"Morning Routine\">\n"
        "    <activity kind=\"timer\" name=\"Shower\" duration=\"600\" foreground=\"#FFFFFF\" "
        "background=\"#1E5AA0\"/>\n"
        "    <activity kind=\"reminder\" name=\"Take vitamins\" foreground=\"#00000000\" "
        "background=\"#F0C82880\"/>\n"
        "</quillmark-list>\n",
        ListFile::Format(list));
}

// Options make a version 2 file; every name read is kept, known or not.
TEST(ListFileTest, OptionsGoAlongInAVersionTwoFile) {
    TaskList list("Focus");
    list.AddActivity(ActivityType::Timer, "Work", -1)->SetDuration(1500);
    list.SetCountsOvertime(true);
    // A name the program has no meaning for, with a value that needs escaping: the ampersand must
    // appear as &amp; in the file.
    list.SetOption("a_newer_option", "a & b");
    const std::string text = ListFile::Format(list);
    EXPECT_NE(std::string::npos, text.find("<quillmark-list version=\"2\" name=\"Focus\">"));
    // The block searched for ends with the root's closing tag, so the options come after the
    // activities. They are ordered by name: a_newer_option was set last and is written first.
    EXPECT_NE(std::string::npos,
              text.find("    <options>\n"
                        "        <option name=\"a_newer_option\" value=\"a &amp; b\"/>\n"
                        "        <option name=\"count_overtime\" value=\"true\"/>\n"
                        "    </options>\n"
                        "</quillmark-list>"))
        << text;
    std::string problem;
    const auto read = ListFile::Parse(text, problem);
    ASSERT_TRUE(read) << problem;
    // Compares whole option sets, so the unknown name has to come back with its value unescaped to
    // "a & b".
    EXPECT_EQ(list.GetOptions(), read->GetOptions());
    EXPECT_TRUE(read->CountsOvertime());
    EXPECT_EQ(1, read->GetActivityCount());
}

TEST(ListFileTest, NamesThatAreNotTextAreWrittenAsText) {
    // The byte 0xFF occurs nowhere in valid UTF-8, and Parse refuses a name holding it. Format
    // therefore has to replace it, here by U+FFFD, whose three bytes are EF BF BD.
    TaskList list(std::string("Bad\xff") + "name");
    // Carriage return, line feed, tab and delete each become one blank. The pair \r\n thus gives
    // the two blanks after "Two", and the \x7f gives the one at the end.
    list.AddActivity(ActivityType::Reminder, "Two\r\nlines\tand\x7f", -1);
    // One character over the limit. Format cuts the name rather than write a file Parse would
    // refuse, and the two-byte letter at the end goes as a whole.
    list.AddActivity(ActivityType::Reminder, std::string(ListFile::kMaxNameLength, 'x') + "ä", -1);
    std::string problem;
    const auto read = ListFile::Parse(ListFile::Format(list), problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ("Bad\xEF\xBF\xBDname", read->GetName());  // as the windows show it
    EXPECT_EQ("Two  lines and ", read->GetActivity(0)->GetName());
    EXPECT_EQ(std::string(ListFile::kMaxNameLength, 'x'), read->GetActivity(1)->GetName());
}

// A file of one activity whose attributes are `activity`.
std::string OneActivity(const std::string& activity) {
    // The attributes are pasted in as given, without escaping, so a case can leave one out,
    // misspell it or add one.
    return "<quillmark-list version=\"1\" name=\"L\"><activity " + activity + "/></quillmark-list>";
}

// Valid and complete on its own. Cases append an attribute or a child element to it, so that what
// was added is the only thing to refuse.
const char kGoodActivity[] =
    "kind=\"timer\" name=\"A\" duration=\"60\" foreground=\"#FFFFFF\" background=\"#000000\"";

TEST(ListFileTest, ReadsWhatOtherWritersMayWriteToo) {
    // Whatever else a case varies, it must describe one timer of 60 seconds with a white
    // foreground, since the loop below checks the same values for each.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"lower-case colours, no declaration, comments and blanks",
         "<!-- shared --><quillmark-list version=\"1\" name=\"L\">\n  <!-- one -->\n"
         "  <activity kind=\"timer\" name=\"A\" duration=\"60\" foreground=\"#ffffff\" "
         "background=\"#000000\"/>\n</quillmark-list>\n"},
        {"an older version", "<quillmark-list version=\"1\" name=\"L\"><activity " +
                                 std::string(kGoodActivity) + "/></quillmark-list>"},
        {"a schedule, passed over",
         "<quillmark-list version=\"1\" name=\"L\"><activity " + std::string(kGoodActivity) +
             "/><schedule><rule days=\"mon\" start=\"07:00\"/></schedule></quillmark-list>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string problem;
        const auto list = ListFile::Parse(c.text, problem);
        ASSERT_TRUE(list) << problem;
        ASSERT_EQ(1, list->GetActivityCount());
        EXPECT_EQ(60, list->GetActivity(0)->GetDuration());
        // Six digits mean an opaque colour, so alpha reads as 255, and #ffffff equals #FFFFFF. The
        // extra parentheses keep the commas in the braces from splitting the macro's arguments.
        EXPECT_EQ((ActivityColour{255, 255, 255, 255}),
                  list->GetActivity(0)->GetForegroundColour());
    }
}

// Builds a list with exactly `count` valid activities, used for the limit itself and for one
// beyond it.
std::string ManyActivities(int count) {
    std::string text = "<quillmark-list version=\"1\" name=\"L\">";
    for (int i = 0; i < count; ++i) {
        text += "<activity " + std::string(kGoodActivity) + "/>";
    }
    return text + "</quillmark-list>";
}

TEST(ListFileTest, RefusesABadFileSayingWhatIsWrong) {
    // 251 characters, one more than the 250 the message names.
    const std::string longName(ListFile::kMaxNameLength + 1, 'x');
    // 249 times x and one é make 250 characters but 251 bytes in UTF-8. This name must pass, which
    // shows that the limit counts characters and not bytes.
    const std::string longestName = std::string(ListFile::kMaxNameLength - 1, 'x') + "é";
    // Each text is meant to break one rule. `what` labels a failure, and `problem` is the piece of
    // the message that shows it was refused for that reason and not for another.
    const struct {
        const char* what;
        std::string text;
        const char* problem;  // a part of the message
    } cases[] = {
        {"empty", "", "not well-formed XML"},
        {"not XML", "Shower,600\nVitamins,0\n", "not well-formed XML"},
        {"cut short", "<quillmark-list version=\"1\" name=\"L\"><activity", "(line 1)"},
        {"another root", "<settings version=\"1\" name=\"L\"/>", "not <quillmark-list>"},
        {"two roots", "<quillmark-list version=\"1\" name=\"L\"/><quillmark-list/>",
         "not <quillmark-list>"},
        {"newer version", "<quillmark-list version=\"3\" name=\"L\"/>", "file version 3"},
        {"options twice",
         "<quillmark-list version=\"2\" name=\"L\"><options/><options/></quillmark-list>",
         "<options> is not part"},
        {"another element among the options",
         "<quillmark-list version=\"2\" name=\"L\"><options><activity/></options>"
         "</quillmark-list>",
         "Options: the element <activity> is not part"},
        {"an option without a value",
         "<quillmark-list version=\"2\" name=\"L\"><options><option name=\"a\"/></options>"
         "</quillmark-list>",
         "Options: the attribute \"value\" is missing"},
        {"an option of a name no option has",
         "<quillmark-list version=\"2\" name=\"L\"><options><option name=\"Count Overtime\" "
         "value=\"true\"/></options></quillmark-list>",
         "\"Count Overtime\" is not the name of an option"},
        {"an option of an empty value",
         "<quillmark-list version=\"2\" name=\"L\"><options><option name=\"a\" value=\"\"/>"
         "</options></quillmark-list>",
         "the option \"a\": the name is empty"},
        {"an option given twice",
         "<quillmark-list version=\"2\" name=\"L\"><options><option name=\"a\" value=\"1\"/>"
         "<option name=\"a\" value=\"2\"/></options></quillmark-list>",
         "the option \"a\" is given twice"},
        {"no version", "<quillmark-list name=\"L\"/>", "version \"\" is not"},
        {"version 0", "<quillmark-list version=\"0\" name=\"L\"/>", "version \"0\" is not"},
        {"version with a sign", "<quillmark-list version=\"+1\" name=\"L\"/>", "\"+1\""},
        {"no list name", "<quillmark-list version=\"1\"/>",
         "List: the attribute \"name\" is missing"},
        {"empty list name", "<quillmark-list version=\"1\" name=\"\"/>", "List: the name is empty"},
        {"list name too long", "<quillmark-list version=\"1\" name=\"" + longName + "\"/>",
         "longer than 250"},
        {"list name not UTF-8", "<quillmark-list version=\"1\" name=\"a\xff\"/>", "UTF-8"},
        {"list name of two lines", "<quillmark-list version=\"1\" name=\"a\nb\"/>",
         "List: the name holds a control character"},
        {"a control character by reference", "<quillmark-list version=\"1\" name=\"a&#x6;b\"/>",
         "control character"},
        {"unknown list attribute", "<quillmark-list version=\"1\" name=\"L\" colour=\"red\"/>",
         "\"colour\" is not known"},
        {"unknown element", "<quillmark-list version=\"1\" name=\"L\"><timer/></quillmark-list>",
         "<timer> is not part"},
        {"two schedules",
         "<quillmark-list version=\"1\" name=\"L\"><schedule/><schedule/></quillmark-list>",
         "<schedule> is not part"},
        {"text in the list", "<quillmark-list version=\"1\" name=\"L\">Shower</quillmark-list>",
         "text between the elements"},
        {"too many activities", ManyActivities(ListFile::kMaxActivities + 1),
         "more than 1000 activities"},
        {"no kind",
         OneActivity("name=\"A\" duration=\"1\" foreground=\"#FFFFFF\" "
                     "background=\"#000000\""),
         "Activity 1: the attribute \"kind\" is missing"},
        {"unknown kind",
         OneActivity("kind=\"alarm\" name=\"A\" duration=\"1\" "
                     "foreground=\"#FFFFFF\" background=\"#000000\""),
         "\"alarm\" is neither"},
        {"no name",
         OneActivity("kind=\"timer\" duration=\"1\" foreground=\"#FFFFFF\" "
                     "background=\"#000000\""),
         "\"name\" is missing"},
        {"name too long",
         OneActivity("kind=\"timer\" name=\"" + longName +
                     "\" duration=\"1\" foreground=\"#FFFFFF\" "
                     "background=\"#000000\""),
         "longer than 250"},
        {"timer without duration",
         OneActivity("kind=\"timer\" name=\"A\" foreground=\"#FFFFFF\" background=\"#000000\""),
         "\"duration\" is missing"},
        {"negative duration",
         OneActivity("kind=\"timer\" name=\"A\" duration=\"-60\" "
                     "foreground=\"#FFFFFF\" background=\"#000000\""),
         "\"-60\" is not a number of seconds from 0 to 86399"},
        {"duration beyond a day",
         OneActivity("kind=\"timer\" name=\"A\" duration=\"86400\" "
                     "foreground=\"#FFFFFF\" background=\"#000000\""),
         "\"86400\""},
        {"duration in minutes",
         OneActivity("kind=\"timer\" name=\"A\" duration=\"10 min\" "
                     "foreground=\"#FFFFFF\" background=\"#000000\""),
         "\"10 min\""},
        {"colour by name",
         OneActivity("kind=\"timer\" name=\"A\" duration=\"1\" "
                     "foreground=\"white\" background=\"#000000\""),
         "the colour \"white\" is not of the form"},
        {"colour of 4 digits",
         OneActivity("kind=\"timer\" name=\"A\" duration=\"1\" "
                     "foreground=\"#FFFFFF\" background=\"#0000\""),
         "\"#0000\""},
        {"colour not hex",
         OneActivity("kind=\"timer\" name=\"A\" duration=\"1\" "
                     "foreground=\"#FFFFFG\" background=\"#000000\""),
         "\"#FFFFFG\""},
        {"no background",
         OneActivity("kind=\"timer\" name=\"A\" duration=\"1\" "
                     "foreground=\"#FFFFFF\""),
         "\"background\" is missing"},
        {"unknown activity attribute", OneActivity(std::string(kGoodActivity) + " sound=\"on\""),
         "\"sound\" is not known"},
        {"an element inside an activity",
         "<quillmark-list version=\"1\" name=\"L\"><activity " + std::string(kGoodActivity) +
             "><note/></activity></quillmark-list>",
         "<note> is not part"},
        {"the second activity bad",
         "<quillmark-list version=\"1\" name=\"L\"><activity " + std::string(kGoodActivity) +
             "/><activity kind=\"timer\"/></quillmark-list>",
         "Activity 2:"},
        {"larger than any list", std::string(ListFile::kMaxFileBytes + 1, ' '), "larger than 2 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared anew for each case, so a message left by the case before cannot satisfy the
        // search.
        std::string problem;
        EXPECT_FALSE(ListFile::Parse(c.text, problem));
        EXPECT_NE(std::string::npos, problem.find(c.problem)) << problem;
    }

    // The bounds themselves pass.
    std::string problem;
    // Exactly 1000 activities pass, where the table above has 1001 refused.
    EXPECT_TRUE(ListFile::Parse(ManyActivities(ListFile::kMaxActivities), problem)) << problem;
    const auto longest =
        ListFile::Parse("<quillmark-list version=\"1\" name=\"" + longestName + "\"/>", problem);
    ASSERT_TRUE(longest) << problem;
    EXPECT_EQ(longestName, longest->GetName());
}

// The same sample as the round trip in memory, now through the disk, followed by paths that cannot
// be used.
TEST(ListFileTest, FilesAreWrittenAndReadWithTheSystemsReasonWhenTheyCannotBe) {
    const TempDir dir;
    const TaskList original = SampleList();
    std::string reason;
    ASSERT_TRUE(ListFile::Write(original, dir.File("a.quillmark-list"), reason)) << reason;
    const auto read = ListFile::Read(dir.File("a.quillmark-list"), reason);
    ASSERT_TRUE(read) << reason;
    ExpectSameContent(original, *read);

    // The directory "missing" does not exist and Write does not create it, so the system's own
    // text for the error comes back unchanged.
    EXPECT_FALSE(ListFile::Write(original, dir.File("missing/a.quillmark-list"), reason));
    EXPECT_EQ("No such file or directory", reason);
    EXPECT_FALSE(ListFile::Read(dir.File("missing.quillmark-list"), reason));
    EXPECT_EQ("No such file or directory", reason);
    // Here the path exists but is the directory itself, which must give its own reason and not an
    // empty list.
    EXPECT_FALSE(ListFile::Read(dir.Path(), reason));
    EXPECT_EQ("Is a directory", reason);
    // A pipe with no writer is refused, not waited on.
    ASSERT_EQ(0, mkfifo(dir.File("pipe").c_str(), 0600));
    // The mode 0600 lets the owner open the pipe, so it is refused for its kind and not for lack
    // of permission. The reason is ListFile's own sentence, not a system text.
    EXPECT_FALSE(ListFile::Read(dir.File("pipe"), reason));
    EXPECT_EQ("The file is not a regular file.", reason);

    // A large file is refused after reading no more than its bound.
    ASSERT_TRUE(
        WriteBytes(dir.File("big.quillmark-list"), std::string(8 * ListFile::kMaxFileBytes, '<')));
    // Eight times the limit, filled with a character that is no XML either. The size has to be
    // judged first for this message to appear instead of the one about malformed XML.
    EXPECT_FALSE(ListFile::Read(dir.File("big.quillmark-list"), reason));
    EXPECT_NE(std::string::npos, reason.find("larger than 2 MB")) << reason;
}

// A slash would split the name into a directory and a file, so it becomes a dash. ".." and the
// empty name cannot name a file and fall back to "List".
TEST(ListFileTest, SuggestsAFileNameFromTheListsName) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"Morning Routine", "Morning Routine.quillmark-list"},
        {"Work/Home", "Work-Home.quillmark-list"},
        {"..", "List.quillmark-list"},
        {"", "List.quillmark-list"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.file, ListFile::SuggestedFileName(c.name)) << c.name;
    }
}

}  // namespace
}  // namespace quillmark
