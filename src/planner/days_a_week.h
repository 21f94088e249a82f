#pragma once
// The break-even in days a week: every way priced by the plan itself for a commuter who travels
// on the same k weekdays every week of the horizon's real calendar.

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "planner/plan.h"
#include "planner/price_list.h"
#include "planner/weekly_pattern.h"

namespace velmo::planner {

// Returns: the usages of `days` (entry i: the i-th day from `first`) for k days a week: a travel
// day on the first k weekdays of `order` unless the calendar closes it or it was marked off by
// hand; a peak day there when it is a weekly peak day or was marked as one.
std::vector<storage::Usage> DaysAWeekCalendar(std::chrono::sys_days first, std::span<const CalendarDay> days,
                                              const WeekdayOrder& order, int k);

// A way as the table prices it: one of the plan's single ways.
struct WayKey {
    CostOption way = CostOption::Ticket;
    int months = 0;  // of a pass, else 0

    bool operator==(const WayKey&) const = default;
    bool IsPass() const { return way == CostOption::Pass || way == CostOption::OffPeakPass; }
};

struct DaysAWeekRow {
    int days = 0;
    std::vector<WideAmount> totals;  // for each of the table's ways
    WideAmount planTotal = 0;        // the cheapest plan, passes and rides mixed
    std::size_t cheapest = 0;        // the way of least total; ties go to the earlier
    std::optional<std::size_t> second;
};

// "6か月定期は週3日から得": the least days a week from which the pass costs less than the best
// per-ride way on every row of the table; nothing when it never does.
struct PassFromDays {
    WayKey pass;
    std::optional<int> fromDays;
};

struct DaysAWeekTable {
    std::vector<WayKey> ways;  // the plan's single ways, in its order
    std::vector<DaysAWeekRow> rows;
    std::vector<PassFromDays> passes;
};

// Returns: the table for k = 1 .. 5, and 6 and 7 when the weekly rest days leave that many
// weekdays (`workingWeekdays`), each row priced by PlanPurchases of its calendar for `request`.
// Preconditions: days[i] is request.start + i days and reaches PlanDays(prices, request) days.
DaysAWeekTable MakeDaysAWeekTable(const PriceList& prices, std::span<const CalendarDay> days,
                                  const PlanRequest& request, const WeekdayOrder& order, int workingWeekdays);

// Returns: the weekdays that are not weekly rest days.
int WorkingWeekdays(const storage::RestDayFlags& restDays);

// Returns: MakeDaysAWeekTable for record `request.route` of Velmo.dat and the data files'
// calendar, in the order of `pattern`. Throws storage::IoError.
DaysAWeekTable ReadDaysAWeekTable(const std::filesystem::path& dataDirectory, const PlanRequest& request,
                                  const WeeklyPattern& pattern);

// What the main window's report says of the pattern: the way of least cost at the measured pace
// (between the rows around it, the totals taken on a straight line) and the pass that pays from
// the fewest days a week (the longest one of those, else the longest pass offered).
struct PaceVerdict {
    double daysPerWeek = 0;
    int weeks = 0;
    WayKey cheapest;
    std::optional<PassFromDays> pass;
    int maxDays = 0;  // the table's last row
};

// Returns: nothing when the pattern is not measured or the table is empty.
std::optional<PaceVerdict> VerdictAtPace(const DaysAWeekTable& table, const WeeklyPattern& pattern);

// Returns: VerdictAtPace for record `route` of Velmo.dat over 12 months from `start`, the plan
// made on `today`, with the pattern of the default span before `today`; nothing unless that
// pattern was observed (WeeklyPattern::Observed). Throws storage::IoError.
std::optional<PaceVerdict> ReadPaceVerdict(const std::filesystem::path& dataDirectory, int route,
                                           std::chrono::sys_days start, std::chrono::sys_days today);

// Returns: the row nearest the pattern's pace (the lower one on a tie), or nothing.
std::optional<std::size_t> PaceRow(const DaysAWeekTable& table, const WeeklyPattern& pattern);

}  // namespace velmo::planner
