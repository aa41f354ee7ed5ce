/*
 * Checks the chart geometry as plain numbers, with no window open. Columns and Rows build inputs
 * with fixed text sizes, so a test varies little more than the values and the area. The assertions
 * mostly compare the returned rectangles with each other and with the area, not with exact pixel
 * positions, so gaps may change without breaking them. Where a test indexes into bars, slots or
 * rows, it first asserts that the layout fits, because one that does not fit has no bars to look
 * at.
 */
#include "ui/ChartLayout.h"

#include <gtest/gtest.h>

namespace quillmark {
namespace {

// For 51 in at most 5 steps, a step of 10 would need 6, so it becomes 20 and three of them reach
// 60. A maximum of 0.3 keeps the minimum step of 1, and zero or a negative maximum still gets one
// step, so the axis has a height to divide by.
TEST(ChartLayoutTest, NiceScaleStepsAreOneTwoOrFiveTimesAPowerOfTen) {
    const struct {
        double maximum;
        int maxSteps;
        double step;
        int count;
    } cases[] = {
        {0, 5, 1, 1},    {-3, 5, 1, 1},     {1, 5, 1, 1},       {42, 5, 10, 5},
        {50, 5, 10, 5},  {51, 5, 20, 3},    {7, 5, 2, 4},       {0.3, 5, 1, 1},
        {99, 1, 100, 1}, {1234, 4, 500, 3}, {3e12, 6, 5e11, 6}, {180, 6, 50, 4},
    };
    for (const auto& c : cases) {
        const ChartScale scale = NiceScale(c.maximum, c.maxSteps);
        EXPECT_DOUBLE_EQ(c.step, scale.step) << c.maximum;
        EXPECT_EQ(c.count, scale.count) << c.maximum;
        EXPECT_GE(scale.Top(), c.maximum) << c.maximum;
    }
}

// The area starts at (10, 20), not at the origin, so the tests count that offset in: by default
// the right edge is at 610 and the bottom at 320.
ColumnChartInput Columns(std::vector<double> values, double width = 600, double height = 300) {
    ColumnChartInput input;
    input.area = {10, 20, width, height};
    input.values = std::move(values);
    input.valueLabelWidth = 30;
    input.bucketLabelWidth = 40;
    input.textHeight = 14;
    return input;
}

TEST(ChartLayoutTest, ColumnsStayInsideThePlotAndScaleToTheTopTick) {
    const auto layout = LayoutColumnChart(Columns({0, 25, 50}));
    ASSERT_TRUE(layout.fits);
    EXPECT_GE(layout.plot.x, 10 + 30);               // right of the value labels
    EXPECT_LE(layout.plot.Bottom() + 14, 20 + 300);  // room for the bucket labels
    ASSERT_EQ(3u, layout.bars.size());
    EXPECT_DOUBLE_EQ(0, layout.bars[0].height);
    // Needs an axis that ends at exactly 50, as with five steps of 10. Steps of 20 would end it at
    // 60 and leave this bar at five sixths of the plot.
    EXPECT_DOUBLE_EQ(layout.plot.height, layout.bars[2].height);  // 50 is the top tick
    EXPECT_DOUBLE_EQ(layout.plot.height / 2, layout.bars[1].height);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(layout.plot.Bottom(), layout.bars[i].Bottom()) << i;
        EXPECT_GE(layout.bars[i].x, layout.slots[i].x) << i;
        EXPECT_LE(layout.bars[i].Right(), layout.slots[i].Right()) << i;
    }
    // Both ends of the axis get a tick, so there is one more than there are steps, and the last
    // lies on the plot's top edge.
    EXPECT_EQ(layout.scale.count + 1, static_cast<int>(layout.tickY.size()));
    EXPECT_DOUBLE_EQ(layout.plot.y, layout.tickY.back());
    EXPECT_EQ((std::vector<std::size_t>{0, 1, 2}), layout.labelled);
}

TEST(ChartLayoutTest, OneBarHugeValuesAndTinySizes) {
    const auto one = LayoutColumnChart(Columns({5}));
    ASSERT_TRUE(one.fits);
    EXPECT_LE(one.bars[0].width, 48);  // a lone bar stays a column, not a slab
    EXPECT_EQ(std::vector<std::size_t>{0}, one.labelled);

    const auto huge = LayoutColumnChart(Columns({1e15, 1}));
    ASSERT_TRUE(huge.fits);
    EXPECT_LE(huge.bars[0].height, huge.plot.height);
    EXPECT_GE(huge.bars[0].y, huge.plot.y);

    // A width of 20 is less than the value labels take (30), and a height of 40 leaves just 26
    // above the bucket labels.
    for (auto [width, height] : {std::pair{20.0, 300.0}, {600.0, 40.0}, {0.0, 0.0}}) {
        const auto tiny = LayoutColumnChart(Columns({1, 2, 3}, width, height));
        EXPECT_FALSE(tiny.fits) << width << "x" << height;
        EXPECT_TRUE(tiny.bars.empty());
    }
    EXPECT_FALSE(LayoutColumnChart(Columns({})).fits);
}

TEST(ChartLayoutTest, ManyBucketsThinTheirLabelsSoNoneOverlap) {
    // At 1000 buckets a slot is at most 0.57 wide (570 / 1000), so labels 40 wide can stand under
    // every 71st slot at the closest.
    for (std::size_t count : {10u, 31u, 52u, 120u, 1000u}) {
        const auto layout = LayoutColumnChart(Columns(std::vector<double>(count, 3.0)));
        ASSERT_TRUE(layout.fits) << count;
        ASSERT_FALSE(layout.labelled.empty()) << count;
        for (std::size_t i = 1; i < layout.labelled.size(); ++i) {
            const auto& left = layout.slots[layout.labelled[i - 1]];
            const auto& right = layout.slots[layout.labelled[i]];
            // Measured between slot centres, since a label is centred under its slot; 40 is the
            // label width from Columns, so at that distance two labels just meet.
            const double distance = (right.x + right.width / 2) - (left.x + left.width / 2);
            EXPECT_GE(distance, 40) << count << " buckets, label " << i;
        }
        // Half a label (20) reaches out on each side of the centre. It may pass the plot's edge
        // but not the area's, 10 to 610.
        for (std::size_t i : layout.labelled) {
            const double centre = layout.slots[i].x + layout.slots[i].width / 2;
            EXPECT_GE(centre - 20, 10) << count;
            EXPECT_LE(centre + 20, 610) << count;
        }
    }
}

TEST(ChartLayoutTest, HitTestingFindsTheSlotUnderThePointer) {
    const auto layout = LayoutColumnChart(Columns({0, 10, 20, 30}));
    ASSERT_TRUE(layout.fits);
    const auto& slot = layout.slots[1];
    EXPECT_EQ(1, HitColumn(layout, slot.x + 1, slot.y + 1));  // above a short bar still counts
    // A ChartRect leaves out its right and bottom edges, so the probe stays just inside both.
    EXPECT_EQ(3, HitColumn(layout, layout.slots[3].Right() - 0.5, layout.plot.Bottom() - 1));
    EXPECT_EQ(-1, HitColumn(layout, layout.plot.x - 1, layout.plot.y + 5));
    EXPECT_EQ(-1, HitColumn(layout, slot.x + 1, layout.plot.Bottom() + 2));  // on the labels
}

// The area starts at the origin here, so `height` is also its bottom edge.
RowChartInput Rows(std::vector<double> fractions, double height) {
    RowChartInput input;
    input.area = {0, 0, 400, height};
    input.fractions = std::move(fractions);
    input.nameWidth = 300;  // cut to two fifths of the width
    input.valueWidth = 80;
    input.textHeight = 14;
    return input;
}

TEST(ChartLayoutTest, RowsFillTheirTrackByFractionAndSayHowManyAreLeftOut) {
    const auto all = LayoutRowChart(Rows({1.0, 0.5, 0.0, 7.0}, 200));
    ASSERT_TRUE(all.fits);
    ASSERT_EQ(4u, all.rows.size());
    EXPECT_EQ(0u, all.hidden);
    EXPECT_DOUBLE_EQ(160, all.rows[0].name.width);
    EXPECT_DOUBLE_EQ(all.rows[0].track.width, all.rows[0].bar.width);
    EXPECT_DOUBLE_EQ(all.rows[1].track.width / 2, all.rows[1].bar.width);
    EXPECT_DOUBLE_EQ(0, all.rows[2].bar.width);
    EXPECT_DOUBLE_EQ(all.rows[3].track.width, all.rows[3].bar.width);  // clamped
    EXPECT_LE(all.rows[0].track.Right(), all.rows[0].value.x);
    EXPECT_EQ(2, HitRow(all, 10, all.rows[2].row.y + 1));
    // Four rows leave the lower part of the area empty: this point is inside the area but on no
    // row.
    EXPECT_EQ(-1, HitRow(all, 10, 199));

    // One of the five places goes to the "more" line, which leaves 4 rows shown and 16 hidden.
    const auto cut = LayoutRowChart(Rows(std::vector<double>(20, 0.5), 100));  // 5 rows of 20
    ASSERT_TRUE(cut.fits);
    EXPECT_EQ(4u, cut.rows.size());
    EXPECT_EQ(16u, cut.hidden);
    EXPECT_LE(cut.more.Bottom(), 100);
    EXPECT_GT(cut.more.height, 0);

    // Two rows of room show two rows rather than one and a "more" line.
    const auto two = LayoutRowChart(Rows(std::vector<double>(5, 0.5), 45));
    ASSERT_TRUE(two.fits);
    EXPECT_EQ(2u, two.rows.size());
    EXPECT_EQ(3u, two.hidden);
    // Rows can be hidden with no line to say so: the height of `more`, not `hidden`, tells whether
    // there is room for the text.
    EXPECT_DOUBLE_EQ(0, two.more.height);

    // A height of 10 cannot hold one line of text 14 high.
    EXPECT_FALSE(LayoutRowChart(Rows({0.5}, 10)).fits);
    EXPECT_FALSE(LayoutRowChart(Rows({}, 100)).fits);
}

}  // namespace
}  // namespace quillmark
