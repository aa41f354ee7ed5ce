/*
 * Works out the geometry of a column chart and a row chart without drawing anything. The caller
 * passes an area and measured text sizes and gets back rectangles, tick positions and label
 * choices. Input that is empty or an area that is too small returns early, before fits is set. The
 * hit tests search a finished layout, so they need the same one that was drawn. No state is kept
 * between calls.
 */
#include "ui/ChartLayout.h"

#include <algorithm>
#include <cmath>

namespace quillmark {

namespace {

const double kGap = 6;       // between a label and what it names
const double kLabelGap = 8;  // between two bucket labels
const double kMinPlotWidth = 40;
const double kMinPlotHeight = 30;
// Added above and below the text: a text height of 14 gives rows of 20.
const double kRowGap = 3;
const double kMinTrackWidth = 30;

}  // namespace

ChartScale NiceScale(double maximum, int maxSteps, double minimumStep) {
    maxSteps = std::max(1, maxSteps);
    // Written as a negation so that NaN lands here too. One step is returned, so the count is
    // never zero for callers that divide by it.
    if (!(maximum > 0) || !std::isfinite(maximum)) {
        return {minimumStep, 1};
    }
    const double rough = maximum / maxSteps;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double residual = rough / magnitude;
    double step = (residual <= 1 ? 1 : residual <= 2 ? 2 : residual <= 5 ? 5 : 10) * magnitude;
    step = std::max(step, minimumStep);
    // The small subtraction absorbs rounding error: a quotient of 5.0000000001 gives 5 steps, not
    // 6.
    const int count = std::max(1, static_cast<int>(std::ceil(maximum / step - 1e-9)));
    return {step, count};
}

ColumnChartLayout LayoutColumnChart(const ColumnChartInput& input) {
    ColumnChartLayout layout;
    const ChartRect& area = input.area;
    // Room for the axis labels: half a text above the top tick, the labels'
    // row below the axis.
    layout.plot.x = area.x + input.valueLabelWidth + kGap;
    layout.plot.y = area.y + input.textHeight / 2;
    layout.plot.width = area.Right() - layout.plot.x - kGap;
    layout.plot.height = area.Bottom() - layout.plot.y - input.textHeight - kGap;
    // The plot rectangle is already filled in here, but ticks, slots and bars stay empty.
    if (input.values.empty() || layout.plot.width < kMinPlotWidth ||
        layout.plot.height < kMinPlotHeight) {
        return layout;
    }
    layout.fits = true;
    layout.labelY = layout.plot.Bottom() + kGap / 2;

    double maximum = 0;
    for (double value : input.values) {
        maximum = std::max(maximum, value);
    }
    // Allows about one step per two and a half text heights: a plot 200 high with text of 14 gives
    // 200 / 36, so 5. The 1 keeps the divisor above zero.
    const int maxSteps =
        std::clamp(static_cast<int>(layout.plot.height / (input.textHeight * 2.5 + 1)), 1, 6);
    layout.scale = NiceScale(maximum, maxSteps);
    // Runs to count inclusive, giving one more tick than steps, from the baseline upwards.
    for (int i = 0; i <= layout.scale.count; ++i) {
        layout.tickY.push_back(layout.plot.Bottom() - layout.plot.height * i / layout.scale.count);
    }

    const std::size_t count = input.values.size();
    const double slotWidth = layout.plot.width / static_cast<double>(count);
    // Bars take most of their slot, with at least a hairline gap once slots
    // get narrow, and never grow wider than a comfortable column.
    const double barWidth = std::min(slotWidth * (slotWidth > 6 ? 0.7 : 1.0), 48.0);
    const double top = layout.scale.Top();
    for (std::size_t i = 0; i < count; ++i) {
        ChartRect slot{layout.plot.x + slotWidth * static_cast<double>(i), layout.plot.y, slotWidth,
                       layout.plot.height};
        // Negative values become bars of zero height.
        const double value = std::clamp(input.values[i], 0.0, top);
        const double height = layout.plot.height * value / top;
        layout.slots.push_back(slot);
        layout.bars.push_back(
            {slot.x + (slotWidth - barWidth) / 2, layout.plot.Bottom() - height, barWidth, height});
    }
    // Every n-th label, n the smallest that keeps neighbours apart.
    const double needed = input.bucketLabelWidth + kLabelGap;
    // With slots 20 wide and labels of 50, 58 / 20 rounds up to 3, so columns 0, 3, 6 and so on
    // are candidates.
    const std::size_t every =
        needed <= slotWidth ? 1 : static_cast<std::size_t>(std::ceil(needed / slotWidth));
    for (std::size_t i = 0; i < count; i += every) {
        // A label centred under its bar must not run past the plot's ends.
        const double centre = layout.slots[i].x + slotWidth / 2;
        // The test is against the whole area, so a label may reach into the margins beside the
        // plot. A label that fails is dropped, not moved to a neighbour.
        if (centre - input.bucketLabelWidth / 2 < area.x ||
            centre + input.bucketLabelWidth / 2 > area.Right()) {
            continue;
        }
        layout.labelled.push_back(i);
    }
    return layout;
}

RowChartLayout LayoutRowChart(const RowChartInput& input) {
    RowChartLayout layout;
    const ChartRect& area = input.area;
    // Names longer than two fifths of the width are cut short by the window.
    const double nameWidth = std::min(input.nameWidth, area.width * 0.4);
    const double trackX = area.x + nameWidth + kGap;
    // The track gets what the name, the value and two gaps leave over.
    const double trackWidth = area.Right() - trackX - kGap - input.valueWidth;
    const double rowHeight = input.textHeight + kRowGap * 2;
    if (input.fractions.empty() || trackWidth < kMinTrackWidth || area.height < rowHeight) {
        layout.hidden = input.fractions.size();
        return layout;
    }
    layout.fits = true;
    std::size_t fitting = static_cast<std::size_t>(area.height / rowHeight);
    // The last line says how many more, unless that would leave too few rows.
    const bool moreLine = fitting < input.fractions.size() && fitting > 2;
    if (moreLine) {
        --fitting;
    }
    fitting = std::min(fitting, input.fractions.size());
    const double barHeight = std::max(2.0, rowHeight - kRowGap * 2);
    for (std::size_t i = 0; i < fitting; ++i) {
        ChartRow row;
        row.row = {area.x, area.y + rowHeight * static_cast<double>(i), area.width, rowHeight};
        const double textY = row.row.y + (rowHeight - input.textHeight) / 2;
        row.name = {area.x, textY, nameWidth, input.textHeight};
        row.track = {trackX, row.row.y + (rowHeight - barHeight) / 2, trackWidth, barHeight};
        row.bar = row.track;
        // Fractions outside 0 to 1 are clamped, so the bar stays within its track.
        row.bar.width = trackWidth * std::clamp(input.fractions[i], 0.0, 1.0);
        row.value = {area.Right() - input.valueWidth, textY, input.valueWidth, input.textHeight};
        layout.rows.push_back(row);
    }
    layout.hidden = input.fractions.size() - fitting;
    if (moreLine) {
        layout.more = {area.x, area.y + rowHeight * static_cast<double>(fitting), area.width,
                       rowHeight};
    }
    return layout;
}

// Tests the slots, not the bars, so a point above a short bar still finds its column.
int HitColumn(const ColumnChartLayout& layout, double x, double y) {
    for (std::size_t i = 0; i < layout.slots.size(); ++i) {
        if (layout.slots[i].Contains(x, y)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The whole row counts, name and value included. The line for hidden rows is not in rows, so it
// gives -1.
int HitRow(const RowChartLayout& layout, double x, double y) {
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        if (layout.rows[i].row.Contains(x, y)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace quillmark
