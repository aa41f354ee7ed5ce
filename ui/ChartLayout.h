#pragma once

#include <cstddef>
#include <vector>

namespace quillmark {

// The geometry of the statistics charts in logical pixels, computed without
// the toolkit: the window measures texts, hands their sizes in, and draws
// what comes out.
struct ChartRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool Contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    double Right() const { return x + width; }
    double Bottom() const { return y + height; }
};

// A value axis from 0 to `top` in `count` steps of 1, 2 or 5 times a power
// of ten, never finer than `minimumStep`.
struct ChartScale {
    double step = 1;
    int count = 1;
    double Top() const { return step * count; }
};
ChartScale NiceScale(double maximum, int maxSteps, double minimumStep = 1);

// A column chart: one bar per value, a value axis at the left with its
// labels, the bucket labels under the bars.
struct ColumnChartInput {
    ChartRect area;
    std::vector<double> values;
    double valueLabelWidth = 0;   // the widest label of the value axis
    double bucketLabelWidth = 0;  // the widest label under a bar
    double textHeight = 0;
};

struct ColumnChartLayout {
    bool fits = false;  // false: too small to draw anything but a message
    ChartRect plot;
    ChartScale scale;
    std::vector<double> tickY;  // y of value step i (0 at the bottom)
    // One slot per value (the bar's column, where the pointer hovers); the
    // bar inside it, of no height for 0.
    std::vector<ChartRect> slots;
    std::vector<ChartRect> bars;
    // The values whose label shows under its bar: every n-th, so that no two
    // labels touch.
    std::vector<std::size_t> labelled;
    double labelY = 0;  // top of the bucket labels
};
ColumnChartLayout LayoutColumnChart(const ColumnChartInput& input);

// A bar chart of rows: the name at the left, a track of the full width with
// a bar for the fraction, and a value text at the right.
struct RowChartInput {
    ChartRect area;
    std::vector<double> fractions;  // 0..1, clamped
    double nameWidth = 0;           // the widest name
    double valueWidth = 0;          // the widest value text
    double textHeight = 0;
};

struct ChartRow {
    ChartRect row;  // the whole row, where the pointer hovers
    ChartRect name;
    ChartRect track;
    ChartRect bar;
    ChartRect value;
};

struct RowChartLayout {
    bool fits = false;
    std::vector<ChartRow> rows;  // the first rows that fit, in order
    std::size_t hidden = 0;      // rows left out for want of room
    ChartRect more;              // where "and N more" goes when rows are hidden
};
RowChartLayout LayoutRowChart(const RowChartInput& input);

// The index of the slot or row under the point, or -1.
int HitColumn(const ColumnChartLayout& layout, double x, double y);
int HitRow(const RowChartLayout& layout, double x, double y);

}  // namespace quillmark
