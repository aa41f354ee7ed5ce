/*
 * Checks that a memory survives the way through a file, that one bad line costs no other fact, and
 * that foreign or oversized input gives nothing. The file tests work in a temporary folder; the
 * line tests call the parser directly.
 */
#include "session/ReminderMemory.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/TempDir.h"

namespace quillmark {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Every field is filled, so a kind lost or mixed up on the way breaks the comparison. Day 20455
// starts at 20455 * 86400 = 1767312000, six hours before the watched moment.
ReminderMemory Sample() {
    ReminderMemory memory;
    memory.watchedUntil = 1767333600;
    memory.asked["66666666-7777-8888-9999-000000000000"] = 1767333000;
    memory.snoozedUntil["11111111-2222-3333-4444-555555555555"] = 1767333900;
    memory.skippedDay["66666666-7777-8888-9999-000000000000"] = 20455;
    memory.missed["11111111-2222-3333-4444-555555555555"] = 1767330000;
    return memory;
}

TEST(ReminderMemoryTest, AFileGivesBackWhatWasWrittenAndOnlyItsOwnerReadsIt) {
    TempDir dir;
    const std::string path = dir.File("reminders.state");
    EXPECT_FALSE(ReadReminderMemory(path)) << "no file yet";
    ASSERT_TRUE(WriteReminderMemory(path, Sample()));
    EXPECT_EQ(Sample(), ReadReminderMemory(path));
    struct stat info {};
    ASSERT_EQ(0, stat(path.c_str(), &info));
    // The mask leaves out the file type bits that st_mode also carries.
    EXPECT_EQ(0600u, info.st_mode & 0777u);

    // Written again, it is the new memory alone.
    ReminderMemory later;
    later.watchedUntil = 1767400000;
    ASSERT_TRUE(WriteReminderMemory(path, later));
    EXPECT_EQ(later, ReadReminderMemory(path));
    EXPECT_FALSE(WriteReminderMemory(dir.File("no-such-folder/reminders.state"), later));
}

TEST(ReminderMemoryTest, ADamagedLineCostsOnlyItself) {
    const std::string good = "snoozed 11111111-2222-3333-4444-555555555555 1767333900\n";
    struct Case {
        const char* line;
        const char* why;
    };
    const Case cases[] = {
        {"snoozed 11111111-2222-3333-4444-555555555555\n", "no moment"},
        {"snoozed 11111111 1767333900 extra\n", "more than a fact"},
        {"snoozed 11111111 soon\n", "not a number"},
        {"skipped ../../etc 20455\n", "not a GUID"},
        {"watched -5\n", "a moment before 1970"},
        {"cancelled 11111111 1767333900\n", "a fact of a later program"},
        {"\n", "an empty line"},
    };
    // The damaged line stands before the good one, so the parser has to go on after it. "11111111"
    // passes as a GUID, which leaves the fault named in `why` as the reason to refuse the line.
    for (const Case& c : cases) {
        const auto memory =
            ParseReminderMemory(std::string("quillmark-reminders 1\n") + c.line + good);
        ASSERT_TRUE(memory) << c.why;
        EXPECT_EQ(0, memory->watchedUntil) << c.why;
        EXPECT_TRUE(memory->asked.empty() && memory->skippedDay.empty() &&
                    memory->missed.empty())
            << c.why;
        ASSERT_EQ(1u, memory->snoozedUntil.size()) << c.why;
        EXPECT_EQ(1767333900, memory->snoozedUntil.begin()->second) << c.why;
    }
}

TEST(ReminderMemoryTest, ATextOfAnotherKindOrVersionGivesNothing) {
    for (const char* text : {"", "quillmark-reminders 2\nwatched 5\n", "<settings/>\n",
                             "watched 1767333600\n"}) {
        EXPECT_FALSE(ParseReminderMemory(text)) << text;
    }
    // The first line is right and blank lines are passed over, so this text would parse; it is
    // refused for its 2097152 newlines, above the limit of 1048576 bytes.
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("big"), "quillmark-reminders 1\n" +
                                                std::string(2 << 20, '\n')));
    EXPECT_FALSE(ReadReminderMemory(dir.File("big")));
}

}  // namespace
}  // namespace quillmark
