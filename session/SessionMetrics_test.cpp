/*
 * Checks that session records keep their contents through the registry tree and through a real
 * database file. Records come from one helper with fixed texts, so a test varies just the activity
 * and the percentage. Whole lists are compared as text made by a second helper, which covers each
 * field and the order in one assertion. The rejection test covers a wrong root name, an incomplete
 * child and an empty list.
 */
#include "session/SessionMetrics.h"

#include <gtest/gtest.h>

#include "model/StringRegistry.h"
#include "store/Database.h"
#include "tests/TempDir.h"

namespace quillmark {
namespace {

std::shared_ptr<SessionMetrics> Record(const std::string& activity, float completed) {
    auto record = std::make_shared<SessionMetrics>("SESSION", "Bob's List", activity + "-GUID",
                                                   activity, "2021-06-01 08:00:00");
    record->SetStopped("2021-06-01 08:30:00");
    record->SetCompleted(completed);
    return record;
}

// One line per record. std::to_string prints six decimals, one more than the tree keeps, so a
// percentage cut to five decimals shows up as a difference.
std::string Describe(const std::list<std::shared_ptr<SessionMetrics>>& metrics) {
    std::string out;
    for (const auto& m : metrics) {
        out += m->GetSessionGuid() + "|" + m->GetListName() + "|" + m->GetActivityGuid() + "|" +
               m->GetActivityName() + "|" + m->GetStarted() + "|" + m->GetStopped() + "|" +
               std::to_string(m->GetCompleted()) + "\n";
    }
    return out;
}

TEST(SessionMetricsTest, RecordsSurviveTheTransferForm) {
    // 300/7 is 42.857142..., which has no exact five-decimal form and so exercises the rounding.
    // The list is const but the records it points to are not, so the first can be adjusted before
    // the final comparison.
    const std::list<std::shared_ptr<SessionMetrics>> records = {
        Record("Read", 300.0f / 7.0f), Record("Tick off", 100.0f), Record("Skip", 0.0f)};
    StringRegistry root("", "");
    ASSERT_TRUE(WriteListToRegistry(records, root));
    EXPECT_EQ("metrics_list", root.GetName());
    ASSERT_EQ(3, root.GetChildCount("metrics"));
    const char* completed[] = {"42.85714", "100.00000", "0.00000"};
    for (int i = 0; i < 3; ++i) {
        std::string text;
        EXPECT_TRUE(root.GetChild("metrics", i)->GetValue("metrics_completed", text));
        EXPECT_EQ(completed[i], text);
    }

    std::list<std::shared_ptr<SessionMetrics>> read;
    ASSERT_TRUE(ReadListFromRegistry(root, read));
    // Five decimals are kept: 42.857143 comes back as 42.85714.
    records.front()->SetCompleted(42.85714f);
    EXPECT_EQ(Describe(records), Describe(read));
}

TEST(SessionMetricsTest, ReadingRejectsOtherRootsAndStopsAtAnIncompleteRecord) {
    StringRegistry root("", "");
    WriteListToRegistry({Record("Read", 50.0f)}, root);
    auto incomplete = root.AddChild("metrics", "");
    incomplete->AddValue("metrics_session_guid", "SESSION");  // and nothing else

    // Starts with one record to show that reading appends: the complete child makes it two, then
    // the incomplete child ends the read with false.
    std::list<std::shared_ptr<SessionMetrics>> read = {Record("Earlier", 1.0f)};
    EXPECT_FALSE(ReadListFromRegistry(root, read));
    EXPECT_EQ(2u, read.size());  // appended to, and the complete record stays

    read.clear();
    // Differs from the expected name only in case, and is refused.
    EXPECT_FALSE(ReadListFromRegistry(StringRegistry("Metrics_List", ""), read));
    EXPECT_TRUE(ReadListFromRegistry(StringRegistry("metrics_list", ""), read));
    EXPECT_TRUE(read.empty());
}

TEST(SessionMetricsTest, ASessionReadBackFromTheDatabaseEqualsTheOneSaved) {
    testing::TempDir dir;
    Database database(dir.File("Content.sdb"));
    // 87.5 and 100 are exact both as floats and in five decimals, so the records can be compared
    // without adjusting them first.
    const std::list<std::shared_ptr<SessionMetrics>> records = {Record("Read", 87.5f),
                                                                Record("Tick off", 100.0f)};
    StringRegistry saved("", "");
    WriteListToRegistry(records, saved);
    ASSERT_TRUE(database.SaveSession(saved));

    StringRegistry loaded("", "");
    ASSERT_TRUE(database.LoadSession("SESSION", loaded));
    std::list<std::shared_ptr<SessionMetrics>> read;
    ASSERT_TRUE(ReadListFromRegistry(loaded, read));
    EXPECT_EQ(Describe(records), Describe(read));
}

}  // namespace
}  // namespace quillmark
