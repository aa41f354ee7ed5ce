// How the session selector, the viewer and the statistics feel on ten heavy
// years of history: opening the selector, applying each filter, scrolling
// the list a page at a time, showing a session in the viewer, opening the
// statistics and changing their range and list, each until the screen is
// painted. Prints one line per measure, in milliseconds (median of the runs).
// Run it under an X server: tools/bench/history-windows.sh starts a private
// one.
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/init.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "model/StoredListsReader.h"
#include "session/SessionCommands.h"
#include "store/Settings.h"
#include "tests/FakeWallClock.h"
#include "toolkit/Messages.h"
#include "toolkit/ModalDialogRegistry.h"
#include "toolkit/ToolkitMessageBox.h"
#include "tools/bench/HeavyYears.h"
#include "ui/FrameTools.h"
#include "ui/WndSessionSelector.h"
#include "ui/WndSessionViewer.h"
#include "ui/WndStatistics.h"
#include "util/SystemWallClock.h"

namespace quillmark {
namespace {

// Odd, so that MedianMilliseconds has a true middle: of seven sorted times, index 7 / 2 = 3 is the
// fourth, with three on either side. With the untimed first run, a step runs eight times per
// measure, which matters to steps that use something up or move on.
constexpr int kRuns = 7;

// The window has drawn what it was asked to: every pending paint is done.
void Settle(wxWindow* window) {
    // Painting is normally left to the event loop, and main never enters one, so the window is
    // made to paint at once. The events handled next may mark more of it for repainting, which is
    // why Update is called again at the end.
    window->Update();
    wxTheApp->ProcessPendingEvents();
    // Dispatch waits for an event when there is none, so Pending is asked before each call.
    while (wxTheApp->Pending()) {
        wxTheApp->Dispatch();
    }
    window->Update();
}

// The median of kRuns timed runs after an untimed one; `after` runs after
// each step, untimed.
double MedianMilliseconds(
    const std::function<void()>& step, const std::function<void()>& after = [] {}) {
    step();  // warm-up: the first run reads the file into the cache
    // Undoes the warm-up too, so that the first timed run starts from the same state as the later
    // ones.
    after();
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step();
        // The clock is read before `after` is called, so clean-up never counts. A steady clock
        // also keeps a change of the system time out of the figures.
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        after();
    }
    std::sort(times.begin(), times.end());
    // The middle time rather than the mean: one run held up by something else on the machine does
    // not shift the figure.
    return times[times.size() / 2];
}

// The viewer's constructor asks for a FrameTools. This one does nothing, so no main window is
// needed and no work of one enters the viewer's figure.
class NoFrame : public FrameTools {
public:
    void UpdateTools() override {}
};

// Likewise for the commands the viewer is given: each is accepted and ignored, so no session can
// start or change while the windows are timed.
class NoCommands : public SessionCommands {
public:
    void StartSession(const std::string&, const std::vector<std::shared_ptr<Activity>>&) override {}
    void StopSession() override {}
    void TogglePause() override {}
    void PauseSince(std::int64_t) override {}
    void NextActivity() override {}
    void PreviousActivity() override {}
    void RestartActivity() override {}
    void MarkActivityCompleted() override {}
    void ShowDisplay(bool) override {}
    void SetPauseBetweenActivities(bool) override {}
    void SetCountOvertime(bool) override {}
    void AddMinute() override {}
    void ChooseDisplayFont() override {}
    void ShowSessionResults(const std::string&) override {}
};

void Report(const char* what, double milliseconds) {
    std::printf("%-40s %8.2f ms\n", what, milliseconds);
    // Flushed line by line, so that each result shows as soon as it is measured even when the
    // output goes to a pipe or a file, where it would otherwise sit in the buffer.
    std::fflush(stdout);
}

// Picks entry `selection` of the statistics window's choice `id` as the user
// would.
void Choose(wxWindow* window, int id, int selection) {
    // The id must belong to a wxChoice inside the window, which has to exist but need not be
    // shown.
    auto* choice = dynamic_cast<wxChoice*>(window->FindWindow(id));
    choice->SetSelection(selection);
    // SetSelection changes the entry without sending an event, so the window would not hear of it.
    // The event a click would send is built by hand, with the choice as its source and the entry's
    // index as its number.
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetEventObject(choice);
    event.SetInt(selection);
    // ProcessEvent returns only after the handlers have run, so their work falls within the step
    // being timed.
    choice->GetEventHandler()->ProcessEvent(event);
}

void MeasureStatistics(HeavyYears& years) {
    Database& database = years.GetDatabase();
    TaskListManager lists;
    StoredListsReader(lists).AddRows(years.ListRows());
    // Today in the eighth of the ten years, so that every range has visits.
    testing::FakeWallClock clock;
    // A fixed day makes "this week", "this month" and "this year" cover the same dates whenever
    // the bench is run.
    clock.SetLocal("2019-03-15 12:00:00");
    WndStatistics* statistics = nullptr;
    Report("open the statistics (this month)", MedianMilliseconds(
                                                   [&] {
                                                       statistics = new WndStatistics(
                                                           nullptr, database, lists, clock);
                                                       statistics->Show();
                                                       Settle(statistics);
                                                   },
                                                   [&] {
                                                       // Destroy on a top-level window only puts it on the
                                                       // list of objects to delete; ProcessIdle is what
                                                       // deletes it. Without that call the windows of
                                                       // earlier runs would pile up behind the one being
                                                       // timed.
                                                       statistics->Destroy();
                                                       wxTheApp->ProcessIdle();
                                                   }));
    // Ten years at once, before the window has read any year in idle time
    // (a window not shown reads none).
    statistics = new WndStatistics(nullptr, database, lists, clock);
    Report("statistics: all, no year read yet",
           MedianMilliseconds(
               [&] {
                   // The enumerator's value serves as the entry's index, so PeriodChoice must keep
                   // the order of the choice's entries. No Settle follows, as this window is not
                   // shown and has nothing to paint.
                   Choose(statistics, WndStatistics::ID_STATISTICS_PERIOD,
                          static_cast<int>(PeriodChoice::All));
               },
               [&] {
                   // A new window for each run, since one that has answered for all years may have
                   // kept them. The idle pass comes before the new window is made, so it cannot
                   // give that window a chance to read.
                   statistics->Destroy();
                   wxTheApp->ProcessIdle();
                   statistics = new WndStatistics(nullptr, database, lists, clock);
               }));
    statistics->Destroy();
    wxTheApp->ProcessIdle();
    // Shown this time, so that the idle passes below do read the years and the measures after them
    // start with those at hand.
    statistics = new WndStatistics(nullptr, database, lists, clock);
    statistics->Show();
    Settle(statistics);
    // The years read in idle time, as they are a moment after opening.
    while (wxTheApp->ProcessIdle()) {
    }
    const struct {
        const char* name;
        PeriodChoice period;
        int list;  // 0: all lists
    } changes[] = {
        {"statistics: this week", PeriodChoice::ThisWeek, 0},
        {"statistics: this month", PeriodChoice::ThisMonth, 0},
        {"statistics: this year", PeriodChoice::ThisYear, 0},
        {"statistics: all", PeriodChoice::All, 0},
        {"statistics: this week, one list", PeriodChoice::ThisWeek, 1},
        {"statistics: this year, one list", PeriodChoice::ThisYear, 1},
        {"statistics: all, one list", PeriodChoice::All, 1},
    };
    for (const auto& change : changes) {
        // Chosen outside the timed step, so the query that a change of list causes is not counted.
        Choose(statistics, WndStatistics::ID_STATISTICS_LIST, change.list);
        // From another range each time, so that every run queries anew.
        Report(change.name, MedianMilliseconds(
                                [&] {
                                    Choose(statistics, WndStatistics::ID_STATISTICS_PERIOD,
                                           static_cast<int>(change.period));
                                    Settle(statistics);
                                },
                                [&] {
                                    // The range to come back from must differ from the measured
                                    // one: "this week" is left for "this month", every other range
                                    // for "this week". The list change leaves the range alone, so
                                    // "this week, one list" begins its warm-up already on this
                                    // week; this step then moves it to this month before the first
                                    // timed run.
                                    Choose(statistics, WndStatistics::ID_STATISTICS_PERIOD,
                                           static_cast<int>(change.period == PeriodChoice::ThisWeek
                                                                ? PeriodChoice::ThisMonth
                                                                : PeriodChoice::ThisWeek));
                                    Settle(statistics);
                                }));
    }
    statistics->Destroy();
}

void Run() {
    std::printf("Generating ten heavy years of history...\n");
    std::fflush(stdout);
    HeavyYears& years = HeavyYears::Get();
    Database& database = years.GetDatabase();
    ModalDialogRegistry registry;
    ToolkitMessageBox box;
    Messages messages(box, registry);
    const SystemWallClock wallClock;
    Settings settings(years.Folder() + "/Settings.xml", 1920, 1080, "DejaVu Sans", wallClock);

    WndSessionSelector* selector = nullptr;
    Report("open the selector (100,000 sessions)", MedianMilliseconds(
                                                       [&] {
                                                           selector = new WndSessionSelector(
                                                               nullptr, database, messages,
                                                               settings);
                                                           selector->Show();
                                                           Settle(selector);
                                                       },
                                                       [&] {
                                                           selector->Destroy();
                                                           wxTheApp->ProcessIdle();
                                                       }));
    // The measures above leave no selector open. This one stays for the filters, the scrolling and
    // the first sort.
    selector = new WndSessionSelector(nullptr, database, messages, settings);
    selector->Show();
    Settle(selector);

    // Found by position, not by id: the filter box has to be the first child the selector creates.
    auto* filter = dynamic_cast<wxTextCtrl*>(selector->GetChildren()[0]);
    for (const char* text : {"2019-03", "2019, Morning", "Routine 7", "no such session", ""}) {
        const std::string label = std::string("filter \"") + text + "\"";
        Report(label.c_str(), MedianMilliseconds([&] {
                   // ChangeValue, unlike SetValue, sends no text event, so the filter is applied
                   // just once, by the direct call that follows, inside the timed step.
                   filter->ChangeValue(text);
                   selector->ApplyFilter();
                   Settle(selector);
               }));
    }

    auto* list =
        dynamic_cast<wxListCtrl*>(selector->FindWindow(WndSessionSelector::ID_SELECTOR_LIST));
    wxRect row;
    // Row 0 must exist, as its height is the unit for scrolling. ScrollList takes pixels: with
    // rows of 20 pixels and 25 to a page, one step is 500.
    list->GetItemRect(0, row);
    const long topBefore = list->GetTopItem();
    Report("scroll one page", MedianMilliseconds([&] {
               // Nothing scrolls back between runs, so each one brings up a further page, eight in
               // all with the warm-up.
               list->ScrollList(0, row.GetHeight() * list->GetCountPerPage());
               Settle(selector);
           }));
    if (list->GetTopItem() == topBefore) {
        std::printf("(the list did not scroll: the figure above means nothing)\n");
    }
    // Ordered by a sum: every session's visits summed once, then from memory.
    Report("sort by duration (first time)", MedianMilliseconds(
                                                [&] {
                                                    selector->SortBy(HistoryColumn::Duration);
                                                    Settle(selector);
                                                },
                                                [&] {
                                                    // A selector that has sorted once keeps the sums, so
                                                    // each run needs a fresh one. The stored order is
                                                    // reset after the old window is gone and before the
                                                    // new one is built, because a selector takes its
                                                    // order from the settings when it opens.
                                                    selector->Destroy();
                                                    wxTheApp->ProcessIdle();
                                                    // Not in the order the
                                                    // sort left stored.
                                                    settings.SetHistorySort("");
                                                    selector = new WndSessionSelector(
                                                        nullptr, database, messages, settings);
                                                    selector->Show();
                                                    Settle(selector);
                                                }));
    // Untimed: the selector left by the last clean-up has not summed anything yet, and this call
    // makes it do so before the repeated sorts are measured.
    selector->SortBy(HistoryColumn::Duration);
    Report("sort by duration again", MedianMilliseconds([&] {
               selector->SortBy(HistoryColumn::Duration);
               Settle(selector);
           }));
    selector->Destroy();
    // The next selector opens in the order stored: the sums read first.
    Report("open the selector sorted by duration",
           MedianMilliseconds(
               [&] {
                   // It shares `settings` with the selector sorted above, which is how it comes to
                   // open in that order.
                   selector = new WndSessionSelector(nullptr, database, messages, settings);
                   selector->Show();
                   Settle(selector);
               },
               [&] {
                   selector->Destroy();
                   wxTheApp->ProcessIdle();
               }));

    NoCommands commands;
    NoFrame frame;
    auto* viewer = new WndSessionViewer(nullptr, wxDefaultPosition, wxSize(500, 500),
                                        WndSessionViewer::StyleFor(false), settings, database,
                                        messages, commands, frame);
    viewer->Show();
    std::size_t next = 0;
    Report("show a session in the viewer", MedianMilliseconds([&] {
               // Another session each run: the warm-up shows guid 0 and the timed runs guids 1 to
               // 7, so none is timed on a session already shown. The reads from the database are
               // part of the step, as the figure is for the whole change of session.
               const std::string& guid = years.SessionGuids()[next++];
               std::vector<SessionResult> results;
               std::string name;
               database.GetSessionListName(guid, name);
               database.GetSessionResults(guid, results);
               viewer->SetSession(guid, name, results);
               Settle(viewer);
           }));
    viewer->Destroy();
    MeasureStatistics(years);
}

}  // namespace
}  // namespace quillmark

int main(int argc, char** argv) {
    // The application object has to be in place before wxEntryStart, which would otherwise look
    // for one to create. wxEntryCleanup deletes it.
    wxApp::SetInstance(new wxApp);
    // Starts the toolkit without entering OnRun, so no main loop runs: Settle handles the events
    // and the measures call ProcessIdle themselves.
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    quillmark::Run();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
