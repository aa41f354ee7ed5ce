/*
 * Draws the statistics as a chart in a window, either as upright columns over a value axis or as
 * horizontal rows with a name and a value. SetColumns and SetRows store the data and choose the
 * mode; they and the size event recompute the layout, which painting and hit testing then share.
 * Layout entries are matched to the data by index, so data and layout have to change together. The
 * pointer handlers keep the index of the hovered bar, and OnPaint draws that bar darker.
 */
#include "ui/StatisticsChart.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/settings.h>

#include <algorithm>
#include <memory>

#include <string>

#include "display/ThemeColours.h"

namespace quillmark {

namespace {

const double kPadding = 8;

wxColour ToColour(const ChartColour& c) { return wxColour(c.red, c.green, c.blue); }

// Multiplies before dividing, as 3 / 4 alone is 0 in integers: 200 becomes 150.
wxColour Darker(const wxColour& c) {
    return wxColour(c.Red() * 3 / 4, c.Green() * 3 / 4, c.Blue() * 3 / 4);
}

// The value axis steps are whole minutes, written as stored: never grouped
// or localized.
wxString TickText(double value) {
    // Adding one half rounds to the nearest whole number, so a step that comes out as 29.9999
    // reads 30 and not 29.
    return wxString::FromUTF8(std::to_string(static_cast<long long>(value + 0.5)));
}

}  // namespace

StatisticsChart::StatisticsChart(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE) {
    // Painted whole, buffered, so that resizing never flickers.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(FromDIP(wxSize(200, 80)));
    Bind(wxEVT_PAINT, &StatisticsChart::OnPaint, this);
    // The layout comes before the repaint, because OnPaint draws from the stored one.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        UpdateLayout();
        Refresh();
        event.Skip();
    });
    Bind(wxEVT_MOTION, &StatisticsChart::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &StatisticsChart::OnLeave, this);
}

// The empty text replaces the chart when there are no columns and is written over the plot when
// there are some, so pass an empty string for columns that have something to show. The hovered
// index is reset because it counted the old columns.
void StatisticsChart::SetColumns(std::vector<Column> columns, ChartColour colour,
                                 const wxString& empty) {
    rowsMode_ = false;
    columns_ = std::move(columns);
    colour_ = colour;
    empty_ = empty;
    hovered_ = -1;
    UpdateLayout();
    Refresh();
}

void StatisticsChart::SetRows(std::vector<Row> rows, const wxString& empty) {
    rowsMode_ = true;
    rows_ = std::move(rows);
    empty_ = empty;
    hovered_ = -1;
    UpdateLayout();
    Refresh();
}

bool StatisticsChart::IsDrawable() const {
    return rowsMode_ ? rowLayout_.fits : columnLayout_.fits;
}

// Measures with the window's own font, the one OnPaint draws with, so the widths reserved here fit
// the texts. Only the layout of the current mode is renewed; the other may be out of date.
void StatisticsChart::UpdateLayout() {
    const wxSize size = GetClientSize();
    const double pad = FromDIP(kPadding);
    const ChartRect area{pad, pad, size.GetWidth() - 2 * pad, size.GetHeight() - 2 * pad};
    const double textHeight = GetCharHeight();
    if (rowsMode_) {
        RowChartInput input;
        input.area = area;
        input.textHeight = textHeight;
        for (const Row& row : rows_) {
            input.fractions.push_back(row.fraction);
            // One width for every row, that of the longest text, keeps the bars aligned.
            input.nameWidth = std::max(input.nameWidth, double(GetTextExtent(row.name).x));
            input.valueWidth = std::max(input.valueWidth, double(GetTextExtent(row.value).x));
        }
        rowLayout_ = LayoutRowChart(input);
        return;
    }
    ColumnChartInput input;
    input.area = area;
    input.textHeight = textHeight;
    double maximum = 0;
    for (const Column& column : columns_) {
        input.values.push_back(column.value);
        maximum = std::max(maximum, column.value);
        input.bucketLabelWidth =
            std::max(input.bucketLabelWidth, double(GetTextExtent(column.label).x));
    }
    // The widest value label is the top one; a coarser scale for a low chart
    // may round it up by a digit at most.
    input.valueLabelWidth =
        GetTextExtent(TickText(NiceScale(maximum, 6).Top())).x + GetTextExtent("0").x;
    columnLayout_ = LayoutColumnChart(input);
}

// Negative when the point is on no bar; otherwise an index into the data of the current mode.
int StatisticsChart::HitAt(const wxPoint& point) const {
    return rowsMode_ ? HitRow(rowLayout_, point.x, point.y)
                     : HitColumn(columnLayout_, point.x, point.y);
}

wxString StatisticsChart::TipAt(const wxPoint& point) const {
    const int hit = HitAt(point);
    if (hit < 0) {
        return wxString();
    }
    return rowsMode_ ? rows_[static_cast<std::size_t>(hit)].tip
                     : columns_[static_cast<std::size_t>(hit)].tip;
}

void StatisticsChart::OnMotion(wxMouseEvent& event) {
    const int hit = HitAt(event.GetPosition());
    // Motion events come in a stream; acting only on a change of bar avoids a repaint for each of
    // them.
    if (hit != hovered_) {
        hovered_ = hit;
        const wxString tip = TipAt(event.GetPosition());
        if (tip.empty()) {
            UnsetToolTip();
        } else {
            SetToolTip(tip);
        }
        Refresh();
    }
    event.Skip();
}

void StatisticsChart::OnLeave(wxMouseEvent& event) {
    if (hovered_ >= 0) {
        hovered_ = -1;
        Refresh();
    }
    event.Skip();
}

// Background first, then either a message in the middle or the chart of the current mode, in which
// later drawing covers earlier.
void StatisticsChart::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // Read at every paint, so a theme changed meanwhile is followed.
    const ChartInks inks = ThemeChartInks();
    const wxColour label = ToColour(inks.label);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    // Draws onto dc and is declared after it, so it is destroyed first, while dc still exists.
    // Without a context the window stays blank.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (!gc) {
        return;
    }
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    const wxSize size = GetClientSize();
    const bool empty = rowsMode_ ? rows_.empty() : columns_.empty();
    // Missing data is reported before missing room, since enlarging the window would not help an
    // empty chart.
    if (empty || !IsDrawable()) {
        gc->SetFont(GetFont(), label);
        const wxString text = empty ? empty_ : _("Enlarge the window to see this chart");
        double w = 0, h = 0;
        gc->GetTextExtent(text, &w, &h);
        gc->DrawText(text, (size.x - w) / 2, (size.y - h) / 2);
        return;
    }
    gc->SetFont(GetFont(), label);
    if (rowsMode_) {
        // Runs over the rows that were laid out, which can be fewer than the data; the line at the
        // end counts the rest.
        for (std::size_t i = 0; i < rowLayout_.rows.size(); ++i) {
            const ChartRow& r = rowLayout_.rows[i];
            const Row& row = rows_[i];
            // Cut to the width set aside for names, so that a long one does not run into its bar.
            gc->DrawText(wxControl::Ellipsize(row.name, dc, wxELLIPSIZE_END, int(r.name.width)),
                         r.name.x, r.name.y);
            // An edge of the same colour as the track would add nothing, so no outline is drawn
            // then.
            gc->SetPen(inks.trackEdge == inks.track ? *wxTRANSPARENT_PEN
                                                    : wxPen(ToColour(inks.trackEdge), 1));
            gc->SetBrush(wxBrush(ToColour(inks.track)));
            const double radius = std::min(3.0, r.track.height / 2);
            gc->DrawRoundedRectangle(r.track.x, r.track.y, r.track.width, r.track.height, radius);
            gc->SetPen(*wxTRANSPARENT_PEN);
            const wxColour colour = ToColour(row.colour);
            gc->SetBrush(wxBrush(static_cast<int>(i) == hovered_ ? Darker(colour) : colour));
            // Below one pixel only the track shows. The radius is at most half the width: a bar 4
            // wide gets 2 instead of 3.
            if (r.bar.width >= 1) {
                gc->DrawRoundedRectangle(r.bar.x, r.bar.y, r.bar.width, r.bar.height,
                                         std::min(radius, r.bar.width / 2));
            }
            double w = 0, h = 0;
            gc->GetTextExtent(row.value, &w, &h);
            // Right-aligned: the text starts its own width before the right edge.
            gc->DrawText(row.value, r.value.Right() - w, r.value.y);
        }
        if (rowLayout_.more.height > 0) {
            // TRANSLATORS: below the activity chart, when not all rows fit.
            gc->DrawText(wxString::Format(wxPLURAL("and %zu more", "and %zu more", rowLayout_.hidden),
                                          rowLayout_.hidden), rowLayout_.more.x,
                         rowLayout_.more.y + (rowLayout_.more.height - GetCharHeight()) / 2);
        }
        return;
    }
    const ColumnChartLayout& l = columnLayout_;
    for (std::size_t i = 0; i < l.tickY.size(); ++i) {
        // Tick 0 is the axis itself and gets the stronger ink; the others are grid lines.
        gc->SetPen(wxPen(ToColour(i == 0 ? inks.axis : inks.grid), 1));
        // The half pixel centres the thin line on one pixel row instead of blurring it over two.
        gc->StrokeLine(l.plot.x, l.tickY[i] + 0.5, l.plot.Right(), l.tickY[i] + 0.5);
        // Labels come from the step: with a step of 30, tick 2 reads 60.
        const wxString text = TickText(l.scale.step * static_cast<double>(i));
        double w = 0, h = 0;
        gc->GetTextExtent(text, &w, &h);
        gc->DrawText(text, l.plot.x - FromDIP(6) - w, l.tickY[i] - h / 2);
    }
    const wxColour colour = ToColour(colour_);
    gc->SetPen(*wxTRANSPARENT_PEN);
    for (std::size_t i = 0; i < l.bars.size(); ++i) {
        const ChartRect& bar = l.bars[i];
        if (bar.height <= 0) {
            continue;
        }
        gc->SetBrush(wxBrush(static_cast<int>(i) == hovered_ ? Darker(colour) : colour));
        // The height limits the radius too, so a bar 2 high gets at most 2.
        const double radius = std::min({3.0, bar.width / 2, bar.height});
        // Rounded at the top only: the rounded box runs on below the axis,
        // where the clip cuts it.
        gc->Clip(bar.x, bar.y, bar.width, bar.height);
        gc->DrawRoundedRectangle(bar.x, bar.y, bar.width, bar.height + radius, radius);
        // Clips intersect, so without the reset the next bar would be cut away by this one's.
        gc->ResetClip();
    }
    // Only the columns chosen by the layout get a label. It is centred and may be wider than its
    // slot: 30 wide on a slot of 10 at x = 100, it starts at 90.
    for (std::size_t i : l.labelled) {
        double w = 0, h = 0;
        gc->GetTextExtent(columns_[i].label, &w, &h);
        const ChartRect& slot = l.slots[i];
        gc->DrawText(columns_[i].label, slot.x + (slot.width - w) / 2, l.labelY);
    }
    if (!empty_.empty()) {  // the range has its days, but nothing in them
        double w = 0, h = 0;
        gc->GetTextExtent(empty_, &w, &h);
        gc->DrawText(empty_, l.plot.x + (l.plot.width - w) / 2, l.plot.y + (l.plot.height - h) / 2);
    }
}

}  // namespace quillmark
