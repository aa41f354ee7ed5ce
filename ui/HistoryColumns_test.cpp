/*
 * Checks that the column choice and the sort survive being written as text and read back, that
 * toggling shows and hides the right columns, and that a width is divided without loss. The choice
 * tests turn the shown columns into one line of headings through Names, so membership and order
 * are compared at once. The headings are expected in English, so these tests rely on no
 * translation being in place.
 */
#include "ui/HistoryColumns.h"

#include <gtest/gtest.h>

namespace quillmark {
namespace {

std::string Names(const HistoryColumns& columns) {
    std::string names;
    for (const HistoryColumn column : columns.Shown()) {
        names += (names.empty() ? "" : " ") + HistoryColumnTitle(column);
    }
    return names;
}

TEST(HistoryColumnsTest, TheStoredChoiceReadsBackAndDamageShowsEveryColumn) {
    const struct {
        const char* stored;
        const char* shown;
        // What ToText gives after the read, which need not be the stored text: "date,colour,,list"
        // loses the unknown name and the empty piece and is written as "date,list".
        const char* written;
    } cases[] = {
        {"", "Date List Duration Activities Completion", "date,list,duration,activities,completion"},
        {"compact", "Date", "compact"},
        {"date,completion", "Date Completion", "date,completion"},
        // Read in the one order, each once.
        {"completion,date,list,completion", "Date List Completion", "date,list,completion"},
        {"date,colour,,list", "Date List", "date,list"},
        // Without the date the text is no choice of ours.
        {"list,duration", "Date List Duration Activities Completion",
         "date,list,duration,activities,completion"},
        {"Compact", "Date List Duration Activities Completion",
         "date,list,duration,activities,completion"},
    };
    for (const auto& c : cases) {
        const HistoryColumns columns = HistoryColumns::FromText(c.stored);
        EXPECT_EQ(c.shown, Names(columns)) << c.stored;
        EXPECT_EQ(c.written, columns.ToText()) << c.stored;
    }
}

TEST(HistoryColumnsTest, ToggledColumnsKeepTheirPlaceAndTheDateStays) {
    HistoryColumns columns;
    columns.Toggle(HistoryColumn::List);
    columns.Toggle(HistoryColumn::Activities);
    EXPECT_EQ("Date Duration Completion", Names(columns));
    // The list comes back between the date and the duration, not at the end: the order does not
    // depend on the order of the clicks.
    columns.Toggle(HistoryColumn::List);
    EXPECT_EQ("Date List Duration Completion", Names(columns));
    columns.Toggle(HistoryColumn::Date);
    EXPECT_EQ("Date List Duration Completion", Names(columns));

    // Compact, then a column chosen: the columns come back, that one among
    // them, and the compact choice is gone.
    columns.SetCompact(true);
    EXPECT_EQ("Date", Names(columns));
    // IsShown answers for the compact view; the list column is still remembered, and the next
    // Toggle brings it back.
    EXPECT_FALSE(columns.IsShown(HistoryColumn::List));
    columns.Toggle(HistoryColumn::Activities);
    EXPECT_FALSE(columns.IsCompact());
    EXPECT_EQ("Date List Duration Activities Completion", Names(columns));
    columns.SetCompact(true);
    columns.Toggle(HistoryColumn::List);  // shown before: stays shown
    EXPECT_EQ("Date List Duration Activities Completion", Names(columns));
}

TEST(HistoryColumnsTest, TheSortReadsBackAndAnUnknownTextLeavesItAsItWas) {
    for (const HistoryColumn column : HistoryColumns::All()) {
        for (const bool ascending : {true, false}) {
            // Both variables start at values other than the stored ones, so a reader that returned
            // true without writing them would fail.
            HistoryColumn read =
                column == HistoryColumn::Date ? HistoryColumn::List : HistoryColumn::Date;
            bool up = !ascending;
            ASSERT_TRUE(HistorySortFromText(HistorySortText(column, ascending), read, up))
                << HistorySortText(column, ascending);
            EXPECT_EQ(column, read);
            EXPECT_EQ(ascending, up);
        }
    }
    EXPECT_EQ("duration,descending", HistorySortText(HistoryColumn::Duration, false));
    for (const char* text : {"", "duration", "duration,", "Duration,ascending", "colour,ascending",
                             "list,ascending,", "list,up"}) {
        // None of the texts names completion, so a column written before its direction proved
        // unknown, as in "list,up", would show.
        HistoryColumn column = HistoryColumn::Completion;
        bool ascending = true;
        EXPECT_FALSE(HistorySortFromText(text, column, ascending)) << text;
        EXPECT_EQ(HistoryColumn::Completion, column) << text;
        EXPECT_TRUE(ascending) << text;
    }
}

TEST(HistoryColumnsTest, TheColumnsShareTheWholeWidth) {
    using C = HistoryColumn;
    EXPECT_EQ((std::vector<int>{180, 120, 120, 80, 80}), HistoryColumnWidths(HistoryColumns::All(), 580));
    // The shares are 9 to 4, as in 180 and 80 above: 301 * 9 / 13 is 208.4 and 301 * 4 / 13 is
    // 92.6. Rounding both down would lose a pixel; the widths must still add up to 301.
    EXPECT_EQ((std::vector<int>{208, 93}), HistoryColumnWidths({C::Date, C::Completion}, 301));
    EXPECT_EQ((std::vector<int>{640}), HistoryColumnWidths({C::Date}, 640));
    EXPECT_EQ((std::vector<int>{0, 0}), HistoryColumnWidths({C::Date, C::List}, 0));
}

}  // namespace
}  // namespace quillmark
