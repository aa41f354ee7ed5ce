/*
 * Shows the stored session history as a line of totals, a chart of time spent and a chart of
 * completion rates per activity. Every change of period, dates or list runs Query(), which turns
 * the controls into a range, gets the statistics for it through the cache and refills the totals
 * and both charts from that one result. Reload() refreshes the list names first and then queries;
 * it runs at the end of the constructor and whenever the hidden window is shown again. Closing
 * normally only hides the window, so its choices last until the next showing. Settings and
 * messages may be null: without settings no placement is kept, and without messages a failed save
 * is not reported.
 */
#include "ui/WndStatistics.h"

#include <functional>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/datetime.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wrapsizer.h>

#include "display/Artwork.h"
#include "display/ThemeColours.h"
#include "display/WidgetAccessible.h"
#include "display/WindowPlacement.h"
#include "store/Database.h"
#include "store/Settings.h"
#include "toolkit/Messages.h"
#include "ui/MnemonicTarget.h"
#include "ui/StatisticsChart.h"
#include "ui/StatisticsTexts.h"
#include "util/Translation.h"

namespace quillmark {

namespace {

// The period choice's entries, in the order of PeriodChoice.
const char* const kPeriods[] = {TrLater("This week"), TrLater("This month"), TrLater("This year"),
                                // TRANSLATORS: the period of the whole history.
                                TrLater("All"),
                                // TRANSLATORS: a range between two dates chosen
                                // beside it; the dash is an en dash.
                                TrLater("From \xE2\x80\x93 to")};

// Day numbers count whole days, so ranges can be computed by plain addition. The calendar day's
// months run from 1 but wxDateTime's from 0, hence the minus one here and the plus one in
// FromDateTime(): March is 3 on one side and 2 on the other.
wxDateTime ToDateTime(int number) {
    const CalendarDay day = FromDayNumber(number);
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day.day),
                      static_cast<wxDateTime::Month>(day.month - 1), day.year);
}

int FromDateTime(const wxDateTime& date) {
    return DayNumber({date.GetYear(), date.GetMonth() + 1, date.GetDay()});
}

// Names of days and months in the user's language, numbers as digits.
wxString WeekdayName(int number) {
    // Weekday() counts from Monday as 0, while wxDateTime starts at Sunday. Monday 0 becomes 1,
    // and Sunday 6 becomes 7 % 7 = 0.
    return wxDateTime::GetWeekDayName(static_cast<wxDateTime::WeekDay>((Weekday(number) + 1) % 7),
                                      wxDateTime::Name_Abbr);
}

wxString MonthName(int number, wxDateTime::NameFlags flags) {
    return wxDateTime::GetMonthName(static_cast<wxDateTime::Month>(FromDayNumber(number).month - 1),
                                    flags);
}

wxString DayAndMonth(int number) {
    // TRANSLATORS: a day of a month under a chart's bar: the day's number,
    // then the month's short name ("3 Mar").
    return wxString::Format(wxGETTEXT_IN_CONTEXT("day and month", "%d %s"),
                            FromDayNumber(number).day, MonthName(number, wxDateTime::Name_Abbr));
}

// "Mon 3 Mar 2025"
wxString LongDay(int number) {
    return WeekdayName(number) + " " + DayAndMonth(number) +
           wxString::Format(" %d", FromDayNumber(number).year);
}

// The text under a bar, kept short because many bars share the width. Up to seven daily bars get
// the weekday and the day ("Mon 3"); with more, the month is needed to tell the days apart ("3
// Mar"). A week is labelled by its first day alone, and its tip gives both ends.
wxString BucketLabel(const TimeBucket& bucket, BucketSize size, std::size_t count) {
    switch (size) {
        case BucketSize::Day:
            return count <= 7 ? WeekdayName(bucket.firstDay) +
                                    wxString::Format(" %d", FromDayNumber(bucket.firstDay).day)
                              : DayAndMonth(bucket.firstDay);
        case BucketSize::Week:
            return DayAndMonth(bucket.firstDay);
        case BucketSize::Month:
            return MonthName(bucket.firstDay, wxDateTime::Name_Abbr) +
                   wxString::Format(" %d", FromDayNumber(bucket.firstDay).year);
    }
    // Reached only by a value outside the three sizes.
    return wxString();
}

wxString BucketTip(const TimeBucket& bucket, BucketSize size) {
    wxString when;
    switch (size) {
        case BucketSize::Day:
            when = LongDay(bucket.firstDay);
            break;
        case BucketSize::Week:
        case BucketSize::Month:
            // A month's bar is named by the month only when it covers it from end to end: it
            // starts on a 1st and the day after its last is a 1st too. 1 to 31 March gives "March
            // 2025"; a range that begins on the 10th cuts the bar, and the tip reads "Mon 10 Mar
            // 2025 – Mon 31 Mar 2025". Weeks always show both ends.
            when = size == BucketSize::Month && FromDayNumber(bucket.firstDay).day == 1 &&
                           FromDayNumber(bucket.lastDay + 1).day == 1
                       ? MonthName(bucket.firstDay, wxDateTime::Name_Full) +
                             wxString::Format(" %d", FromDayNumber(bucket.firstDay).year)
                       : LongDay(bucket.firstDay) + wxString::FromUTF8(" \xE2\x80\x93 ") +
                             LongDay(bucket.lastDay);
            break;
    }
    // TRANSLATORS: a bar's tip in the time chart: the day, week or month,
    // then the minutes spent ("Mon 3 Mar 2025: 42 minutes").
    return wxString::Format(_("%s: %s"), when, wxString::FromUTF8(MinutesText(bucket.seconds)));
}

constexpr const char* kActivityChartTitle = TrLater("Completion rate per activity");

// Returns the untranslated text, marked for the catalogue; callers pass it through Tr(), since the
// language is not applied here.
const char* TimeTitle(BucketSize size) {
    switch (size) {
        case BucketSize::Day:
            return TrLater("Minutes per day");
        case BucketSize::Week:
            return TrLater("Minutes per week");
        case BucketSize::Month:
            return TrLater("Minutes per month");
    }
    return "";
}

wxStaticText* Title(wxWindow* parent, const wxString& text) {
    auto* title = new wxStaticText(parent, wxID_ANY, text);
    title->SetFont(title->GetFont().Bold());
    return title;
}

}  // namespace

WndStatistics::WndStatistics(wxWindow* parent, Database& database, const TaskListManager& lists,
                             const WallClock& wallClock, Settings* settings, Messages* messages)
    : wxDialog(parent, wxID_ANY, _("Statistics"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER |
                   wxCLIP_CHILDREN,
               "dialog"),
      database_(database),
      lists_(lists),
      wallClock_(wallClock),
      settings_(settings),
      messages_(messages) {
    SetIcons(GetAppIcons());

    // The controls and the totals wrap onto more lines in a narrow window.
    const int gap = FromDIP(8);
    auto* controls = new wxWrapSizer(wxHORIZONTAL);
    // Puts a label and its control into one sizer, so that wrapping never separates them. The
    // control already exists when its label is made, so the label's mnemonic is tied to it
    // explicitly. A null text leaves the label out, and the sizer is returned so that more can be
    // added to the group.
    const auto group = [this, controls, gap](const char* text, wxWindow* control) {
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        if (text != nullptr) {
            auto* label = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(Tr(text)));
            SetMnemonicTarget(*label, *control);
            sizer->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap / 2);
        }
        sizer->Add(control, 0, wxALIGN_CENTER_VERTICAL);
        controls->Add(sizer, 0, wxRIGHT | wxBOTTOM, gap);
        return sizer;
    };
    period_ = new wxChoice(this, ID_STATISTICS_PERIOD);
    for (const char* name : kPeriods) {
        period_->Append(wxString::FromUTF8(Tr(name)));
    }
    // Selected before any handler is bound; the first query comes from Reload() at the end.
    period_->SetSelection(static_cast<int>(PeriodChoice::ThisMonth));
    group(TrLater("&Period:"), period_);
    const int today = Today();
    // Going back by the day of the month and adding one gives the 1st: on the 17th, today - 17 +
    // 1. The fields thus start as the current month up to today.
    from_ = new wxDatePickerCtrl(this, ID_STATISTICS_FROM,
                                 ToDateTime(today - FromDayNumber(today).day + 1));
    to_ = new wxDatePickerCtrl(this, ID_STATISTICS_TO, ToDateTime(today));
    // The dates have no label of their own: the dash between them says it.
    // A picker is a box of windows (a combo, its field), each focusable.
    const std::function<void(wxWindow&, const std::string&)> name =
        [&name](wxWindow& window, const std::string& text) {
            WidgetAccessible::Name(window, text);
            for (wxWindow* child : window.GetChildren()) {
                name(*child, text);
            }
        };
    name(*from_, Tr("From"));
    name(*to_, Tr("To"));
    // Both pickers and the dash share this sizer, so they wrap as one and Query() can show or hide
    // them together.
    dates_ = group(nullptr, from_);
    auto* dates = dates_;
    dates->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("\xE2\x80\x93")), 0,
               wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, gap / 2);
    dates->Add(to_, 0, wxALIGN_CENTER_VERTICAL);
    list_ = new wxChoice(this, ID_STATISTICS_LIST);
    // The list has no entries yet; the minimum keeps it usable when the names are short.
    list_->SetMinSize(wxSize(FromDIP(160), -1));
    group(TrLater("&List:"), list_);

    auto* totals = new wxWrapSizer(wxHORIZONTAL);
    // Each part of the totals is a text of its own, so the line can break between parts.
    for (auto*& part : totals_) {
        part = new wxStaticText(this, wxID_ANY, wxEmptyString);
        totals->Add(part);
    }
    timeTitle_ = Title(this, wxString::FromUTF8(Tr(TimeTitle(BucketSize::Day))));
    timeChart_ = new StatisticsChart(this, ID_STATISTICS_TIME_CHART);
    activityChart_ = new StatisticsChart(this, ID_STATISTICS_ACTIVITY_CHART);
    // A chart takes the focus as it passes: it is read by its title.
    WidgetAccessible::Name(*timeChart_, Tr(TimeTitle(BucketSize::Day)));
    WidgetAccessible::Name(*activityChart_, Tr(kActivityChartTitle));

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->AddStretchSpacer();
    bottom->Add(new wxButton(this, ID_STATISTICS_CLOSE, _("&Close")));

    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(controls, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, gap);
    main->Add(totals, 0, wxLEFT | wxRIGHT | wxEXPAND, gap);
    auto* time = new wxBoxSizer(wxVERTICAL);
    time->Add(timeTitle_, 0, wxBOTTOM, gap / 2);
    time->Add(timeChart_, 1, wxEXPAND);
    auto* activities = new wxBoxSizer(wxVERTICAL);
    activities->Add(Title(this, wxString::FromUTF8(Tr(kActivityChartTitle))), 0, wxBOTTOM, gap / 2);
    activities->Add(activityChart_, 1, wxEXPAND);
    charts_ = new wxBoxSizer(wxHORIZONTAL);
    // The time chart must stay the first item and the activities the second: ArrangeCharts()
    // reaches them by index.
    charts_->Add(time, 3, wxEXPAND | wxRIGHT, gap);
    charts_->Add(activities, 2, wxEXPAND);
    main->Add(charts_, 1, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, gap);
    main->Add(bottom, 0, wxALL | wxEXPAND, gap);
    SetSizer(main);
    SetMinSize(FromDIP(wxSize(480, 360)));
    if (settings_ != nullptr) {
        // The normal placement is applied before maximizing, so that leaving the maximized state
        // has a size and place to return to.
        placement_.Apply(StoredPlacement(), *this);
        if (settings_->GetStatisticsWindowMaximized()) {
            Maximize();
        }
    } else {
        SetSize(FromDIP(wxSize(900, 600)));
        CentreOnParent();
    }
    // The size handler is not bound yet, so the first arrangement is made by hand.
    ArrangeCharts(GetSize().GetWidth());

    const auto requery = [this](wxCommandEvent&) { Query(); };
    period_->Bind(wxEVT_CHOICE, requery);
    list_->Bind(wxEVT_CHOICE, requery);
    from_->Bind(wxEVT_DATE_CHANGED, requery);
    to_->Bind(wxEVT_DATE_CHANGED, requery);
    // Fills the cache one year per idle event, so input is handled in between. More idle time is
    // requested only while WarmOneYear() returns true, and a hidden window does no such work.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        if (IsShown() && cache_.WarmOneYear()) {
            event.RequestMore();
        }
        event.Skip();
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // The orientation is settled before the event is passed on, because the default handler
        // then lays out the sizers for the new size.
        ArrangeCharts(event.GetSize().GetWidth());
        event.Skip();
        SaveGeometry();
    });
    Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
        event.Skip();
        SaveGeometry();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, ID_STATISTICS_CLOSE);
    SetEscapeId(ID_STATISTICS_CLOSE);  // Escape closes it like the "Close" button
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // A close that may be refused hides the window, to be shown again later. The focus is
        // given back after hiding, when this window no longer holds it. A close that cannot be
        // refused goes on to the default handling.
        if (event.CanVeto()) {
            FlushGeometry();
            Hide();
            focusReturn_.Restore(GetParent());
        } else {
            event.Skip();
        }
    });
    // Comes last, since it fills the controls and charts made above and lays the window out.
    Reload();
}

void WndStatistics::ArrangeCharts(int width) {
    // Side by side while both keep a useful width; one above the other in a
    // narrow window.
    const int orientation = width >= FromDIP(760) ? wxHORIZONTAL : wxVERTICAL;
    // Runs on every size event, so it does nothing until the width crosses the limit. At normal
    // scale, 760 pixels puts the charts side by side and 759 stacks them.
    if (charts_->GetOrientation() == orientation) {
        return;
    }
    charts_->SetOrientation(orientation);
    const int gap = FromDIP(8);
    wxSizerItem* first = charts_->GetItem(static_cast<size_t>(0));
    // SetFlag() replaces all flags, so wxEXPAND is given again. The gap belongs to the first chart
    // and moves from its right to its bottom edge. Side by side the charts share the width 3 to 2;
    // stacked, they share the height equally. The layout itself is left to the caller.
    first->SetFlag(wxEXPAND | (orientation == wxHORIZONTAL ? wxRIGHT : wxBOTTOM));
    first->SetBorder(gap);
    first->SetProportion(orientation == wxHORIZONTAL ? 3 : 1);
    charts_->GetItem(static_cast<size_t>(1))->SetProportion(orientation == wxHORIZONTAL ? 2 : 1);
}

WndStatistics::~WndStatistics() = default;

bool WndStatistics::Show(bool show) {
    // Only the step from hidden to shown counts; showing a visible window again neither reloads it
    // nor moves it. The focus is remembered before the window appears and takes it.
    if (show && !IsShown()) {
        focusReturn_.Remember(this);
        Reload();  // sessions may have been stored or deleted meanwhile
        if (settings_ != nullptr && !IsMaximized()) {
            // Where it stood last: without a place of its own at the moment
            // it is mapped, the toolkit centres a dialog on its parent.
            placement_.Apply(StoredPlacement(), *this);
        }
    }
    // Done before hiding, because SaveGeometry() ignores a window that is not shown.
    if (!show) {
        FlushGeometry();
    }
    return wxDialog::Show(show);
}

// Needs settings_ to be set; callers check that first. The size is that of the client area, as
// SaveGeometry() stores it.
WindowPlacement WndStatistics::StoredPlacement() const {
    return {wxPoint(settings_->GetStatisticsWindowPosX(), settings_->GetStatisticsWindowPosY()),
            wxSize(settings_->GetStatisticsWindowSizeX(), settings_->GetStatisticsWindowSizeY())};
}

void WndStatistics::SaveGeometry() {
    // Only while shown: a hidden window's placement is the one it had.
    if (settings_ == nullptr || !IsShown()) {
        return;
    }
    if (IsMaximized()) {
        // Only the flag is stored. The last normal position and size stay in the settings, ready
        // for when the window is no longer maximized.
        settings_->SetStatisticsWindowMaximized(true);
    } else {
        const WindowPlacement placement = placement_.ToStore(WindowPlacement::Of(*this));
        settings_->SetStatisticsWindowMaximized(false);
        settings_->SetStatisticsWindowPosX(placement.position.x);
        settings_->SetStatisticsWindowPosY(placement.position.y);
        settings_->SetStatisticsWindowSizeX(placement.clientSize.x);
        settings_->SetStatisticsWindowSizeY(placement.clientSize.y);
    }
    // Size and move events come in quick succession while the user drags, so the saving is
    // scheduled rather than done here.
    geometrySave_.Schedule();
}

void WndStatistics::SaveGeometrySettings() {
    // SaveFailsAnew() is called before messages_ is tested, so it runs even when there is nobody
    // to report to.
    if (settings_ != nullptr && settings_->SaveFailsAnew() && messages_ != nullptr) {
        messages_->ShowError(Tr("Application Error"), Tr("Unable to save application settings."),
                             settings_->GetLastErrorDetail(), this);
    }
}

// The names come first, because Query() turns the list's selection into an index into them.
// Refilling the choice sends no event, so the query has to be made explicitly.
void WndStatistics::Reload() {
    FillListChoice();
    Query();
}

void WndStatistics::FillListChoice() {
    // The selection is remembered by name, as positions shift when lists come or go. Entry 0, "All
    // lists", and no selection at all (-1) both give an empty text.
    const wxString chosen = list_->GetSelection() > 0 ? list_->GetStringSelection() : wxString();
    // When the names cannot be read, "All lists" is the only entry left.
    if (!database_.GetSessionListNames(listNames_)) {
        listNames_.clear();
    }
    list_->Clear();
    list_->Append(_("All lists"));
    int selection = 0;
    for (const auto& name : listNames_) {
        const wxString text = wxString::FromUTF8(name);
        if (text == chosen) {
            // The count before appending is the index the entry is about to get. With C chosen and
            // A gone from A, B, C, the count is 1 at B and 2 at C, so C is selected at 2. A name
            // that no longer exists leaves the selection at 0.
            selection = static_cast<int>(list_->GetCount());
        }
        list_->Append(text);
    }
    list_->SetSelection(selection);
}

int WndStatistics::Today() const { return TodayOf(wallClock_); }

StatisticsRange WndStatistics::ChosenRange() const {
    const int index = list_->GetSelection();
    // Entry 0 is "All lists", so the names are one behind the entries: entry 1 is listNames_[0].
    // An empty name means no single list was chosen.
    const std::string listName =
        index > 0 ? listNames_[static_cast<std::size_t>(index - 1)] : std::string();
    // No selection is -1, which must not be cast to a period; it counts as the first entry.
    return RangeFor(static_cast<PeriodChoice>(std::max(0, period_->GetSelection())), Today(),
                    FromDateTime(from_->GetValue()), FromDateTime(to_->GetValue()), listName);
}

void WndStatistics::OrderDates() {
    // The range counts from the earlier date to the later: the fields show it
    // that way too. Setting a value sends no change event, so this does not
    // query again.
    const wxDateTime from = from_->GetValue();
    // Both dates are read before either field is set, otherwise the swap would lose one. From 20
    // March to 5 March becomes 5 March to 20 March.
    const wxDateTime to = to_->GetValue();
    if (from.IsValid() && to.IsValid() && from.IsLaterThan(to)) {
        from_->SetValue(to);
        to_->SetValue(from);
    }
}

void WndStatistics::Query() {
    // The dates take room only while they count.
    const bool between = period_->GetSelection() == static_cast<int>(PeriodChoice::Between);
    from_->Enable(between);
    to_->Enable(between);
    // The dates' sizer is nested inside the controls' sizer, so the search has to be recursive to
    // find it.
    GetSizer()->Show(dates_, between, true);
    if (between) {
        // Has to come before ChosenRange(), which reads the two fields.
        OrderDates();
    }
    const StatisticsRange range = ChosenRange();
    // This text remains when the statistics cannot be read. There must be at least as many parts
    // as totals_ has labels, hence the two empty ones, which also clear the old totals.
    std::vector<std::string> parts = {Tr("The session history cannot be read."), "", ""};
    if (cache_.GetStatistics(range, statistics_)) {
        parts = TotalsParts(statistics_);
    }
    for (std::size_t i = 0; i < totals_.size(); ++i) {
        totals_[i]->SetLabel(wxString::FromUTF8(parts[i]));
    }
    ShowTimeChart(range);
    ShowActivityChart();
    // New label texts and the dates coming or going change the sizes, so the wrapping has to be
    // worked out again.
    Layout();
}

void WndStatistics::ShowTimeChart(const StatisticsRange& range) {
    // Only a starting value: MakeTimeBuckets() sets the size that suits the range. The labels,
    // tips and title must therefore be made after that call, or they would not match the bars.
    BucketSize size = BucketSize::Day;
    const auto buckets = MakeTimeBuckets(range, statistics_.days, size);
    std::vector<StatisticsChart::Column> columns;
    columns.reserve(buckets.size());
    for (const auto& bucket : buckets) {
        // The bars' heights are in minutes: 2520 seconds give 42.0.
        columns.push_back({static_cast<double>(bucket.seconds) / 60.0,
                           BucketLabel(bucket, size, buckets.size()), BucketTip(bucket, size)});
    }
    timeTitle_->SetLabel(wxString::FromUTF8(Tr(TimeTitle(size))));
    // The accessible name follows the visible title, or a screen reader would go on saying the old
    // unit.
    WidgetAccessible::Name(*timeChart_, Tr(TimeTitle(size)));
    timeChart_->SetColumns(std::move(columns), PaletteColour(0),
                           statistics_.visits == 0 ? _("No sessions in this range") : wxString());
}

void WndStatistics::ShowActivityChart() {
    // The window's background goes into the choice of each bar's colour. It is read anew at every
    // query, so a changed desktop theme is taken up then.
    const Rgb chart = ToRgb(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    const ChartColour ground{chart.red, chart.green, chart.blue};
    std::vector<StatisticsChart::Row> rows;
    std::size_t index = 0;
    for (const auto& activity : statistics_.activities) {
        // The share of visits that were completed, 3 of 4 giving 0.75. Without visits it is 0,
        // which avoids dividing by zero.
        const double fraction = activity.visits > 0 ? static_cast<double>(activity.completed) /
                                                          static_cast<double>(activity.visits)
                                                    : 0.0;
        rows.push_back({wxString::FromUTF8(activity.name), fraction,
                        wxString::FromUTF8(RatePercentText(activity.completed, activity.visits)),
                        wxString::FromUTF8(ActivityText(activity)),
                        ActivityChartColour(lists_, activity.name, index++, ground)});
    }
    activityChart_->SetRows(std::move(rows), _("No activities in this range"));
}

wxString WndStatistics::GetTotalsText() const {
    wxString text;
    for (const wxStaticText* part : totals_) {
        // Joined with nothing in between, so any separators have to be part of the texts
        // themselves.
        text += part->GetLabel();
    }
    return text;
}

}  // namespace quillmark
