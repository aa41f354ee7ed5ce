#pragma once

#include <wx/window.h>

#include <vector>

#include "ui/ChartLayout.h"
#include "ui/StatisticsTexts.h"

namespace quillmark {

// A chart of the statistics window, drawn with anti-aliasing in logical
// pixels: either columns (one value per time bucket, a value axis, labels
// under the columns) or rows (a bar per activity with its name and value).
// It shows a tooltip for what the pointer is over. The geometry comes from
// ChartLayout; this class measures texts and paints.
class StatisticsChart : public wxWindow {
public:
    struct Column {
        double value = 0;
        wxString label;
        wxString tip;
    };
    struct Row {
        wxString name;
        double fraction = 0;
        wxString value;
        wxString tip;
        ChartColour colour;
    };

    StatisticsChart(wxWindow* parent, wxWindowID id);

    // Replaces what the chart shows. `empty`, when not empty, is said over the
    // chart (or in its place when there are no columns or rows).
    void SetColumns(std::vector<Column> columns, ChartColour colour, const wxString& empty);
    void SetRows(std::vector<Row> rows, const wxString& empty);

    // The tooltip for a point of the client area, empty where there is none.
    wxString TipAt(const wxPoint& point) const;
    bool IsDrawable() const;
    const ColumnChartLayout& GetColumnLayout() const { return columnLayout_; }
    const RowChartLayout& GetRowLayout() const { return rowLayout_; }

private:
    void UpdateLayout();
    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    int HitAt(const wxPoint& point) const;

    bool rowsMode_ = false;
    std::vector<Column> columns_;
    std::vector<Row> rows_;
    ChartColour colour_;
    wxString empty_;
    ColumnChartLayout columnLayout_;
    RowChartLayout rowLayout_;
    int hovered_ = -1;
};

}  // namespace quillmark
