#pragma once

#include <wx/dialog.h>

#include <array>
#include <string>
#include <vector>

#include "display/FittedPlacement.h"
#include "display/WindowPlacement.h"
#include "store/HistoryStatistics.h"
#include "store/StatisticsCache.h"
#include "toolkit/DelayedSave.h"
#include "toolkit/FocusReturn.h"
#include "ui/StatisticsBuckets.h"

class wxChoice;
class wxDatePickerCtrl;
class wxBoxSizer;
class wxSizer;
class wxStaticText;

namespace quillmark {

class Database;
class Messages;
class Settings;
class StatisticsChart;
class TaskListManager;
class WallClock;

// The modeless window of statistics over the session history: for a range
// and optionally one list, the minutes spent per day (week, month), the
// completion rate per activity, and the totals. Each change of a control is
// one query (of the database, or of the years kept in memory for long
// ranges); the charts draw what it returned. Closing only
// hides it; showing it again reads the history anew.
class WndStatistics : public wxDialog {
public:
    enum Id {
        ID_STATISTICS_PERIOD = 13200,
        ID_STATISTICS_FROM = 13201,
        ID_STATISTICS_TO = 13202,
        ID_STATISTICS_LIST = 13203,
        ID_STATISTICS_TIME_CHART = 13204,
        ID_STATISTICS_ACTIVITY_CHART = 13205,
        ID_STATISTICS_CLOSE = 13206,
    };

    // The database, the lists and the wall clock (which says what today is:
    // the day it reads each time the window asks) are not owned and must
    // outlive the window; so are the settings and messages, when given. With settings, the window
    // takes its placement from them and stores it after every move or size
    // change (told through `messages` when the file cannot be written);
    // without, it opens at its default size over its parent.
    WndStatistics(wxWindow* parent, Database& database, const TaskListManager& lists,
                  const WallClock& wallClock, Settings* settings = nullptr,
                  Messages* messages = nullptr);
    ~WndStatistics() override;

    // Reads the list names and the statistics again.
    void Reload();
    bool Show(bool show = true) override;
    // Puts the placement in the settings; the file is written a moment later.
    void SaveGeometry();
    // Writes a placement still waiting to be saved, now.
    void FlushGeometry() { geometrySave_.Flush(); }

    const HistoryStatistics& GetStatistics() const { return statistics_; }
    wxString GetTotalsText() const;
    StatisticsChart& GetTimeChart() const { return *timeChart_; }
    StatisticsChart& GetActivityChart() const { return *activityChart_; }

private:
    void ArrangeCharts(int width);
    void FillListChoice();
    // Swaps the two dates when From lies after To.
    void OrderDates();
    StatisticsRange ChosenRange() const;
    int Today() const;
    void Query();
    void ShowTimeChart(const StatisticsRange& range);
    void ShowActivityChart();
    void SaveGeometrySettings();
    // The normal placement in the settings (which must be given).
    WindowPlacement StoredPlacement() const;

    Database& database_;
    // Long ranges over every list come from here; it reads the history's
    // years while the window is idle.
    StatisticsCache cache_{database_};
    const TaskListManager& lists_;
    const WallClock& wallClock_;
    HistoryStatistics statistics_;
    wxChoice* period_ = nullptr;
    wxDatePickerCtrl* from_ = nullptr;
    wxDatePickerCtrl* to_ = nullptr;
    wxSizer* dates_ = nullptr;
    wxChoice* list_ = nullptr;
    std::vector<std::string> listNames_;
    std::array<wxStaticText*, 3> totals_{};
    wxStaticText* timeTitle_ = nullptr;
    wxBoxSizer* charts_ = nullptr;
    StatisticsChart* timeChart_ = nullptr;
    StatisticsChart* activityChart_ = nullptr;
    Settings* settings_ = nullptr;
    Messages* messages_ = nullptr;
    DelayedSave geometrySave_{[this] { SaveGeometrySettings(); }};
    FittedPlacement placement_;
    // The control that had the focus when the window was shown gets it back
    // when the window closes.
    FocusReturn focusReturn_;
};

}  // namespace quillmark
