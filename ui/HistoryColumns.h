#pragma once

#include <string>
#include <vector>

namespace quillmark {

// A column of the session selector.
enum class HistoryColumn { Date, List, Duration, Activities, Completion };

// Which columns the session selector shows, as the user chose them: every
// column (the first time), some of them (the date always), or the compact
// history of one column ("2027-01-04 07:02:43 - Morning routine"). Kept in
// the settings as text: "compact", or the shown columns' names in order
// ("date,list,completion").
class HistoryColumns {
public:
    // Every column.
    HistoryColumns();
    // What ToText wrote; an empty or unknown text gives every column.
    static HistoryColumns FromText(const std::string& text);
    std::string ToText() const;

    bool IsCompact() const { return compact_; }
    void SetCompact(bool compact) { compact_ = compact; }
    // The columns shown, in their order: one (the date) when compact.
    std::vector<HistoryColumn> Shown() const;
    bool IsShown(HistoryColumn column) const;
    // Shows or hides a column in its place; the date stays, and so a
    // compact history shows its columns again.
    void Toggle(HistoryColumn column);

    static const std::vector<HistoryColumn>& All();

private:
    bool compact_ = false;
    std::vector<HistoryColumn> shown_;
};

// The widths of the shown columns across `width` pixels: the date and the
// list take more than the sums; their total is `width`.
std::vector<int> HistoryColumnWidths(const std::vector<HistoryColumn>& shown, int width);
// Whether the column holds numbers, set flush right.
bool IsNumberColumn(HistoryColumn column);
// The order a first click on the column sorts in: list names from A,
// everything else from the newest, longest, most done.
bool SortsAscendingFirst(HistoryColumn column);

// The selector's sort as kept in the settings: the column's stored name and
// its direction ("duration,descending").
std::string HistorySortText(HistoryColumn column, bool ascending);
// What HistorySortText wrote; false, leaving both as they are, for an empty
// or unknown text.
bool HistorySortFromText(const std::string& text, HistoryColumn& column, bool& ascending);

// The column's heading, in the user's language.
std::string HistoryColumnTitle(HistoryColumn column);
// The same as a menu entry, with its mnemonic: "D&uration".
std::string HistoryColumnMenuText(HistoryColumn column);
// The compact history's one heading.
std::string CompactHistoryTitle();

}  // namespace quillmark
