#pragma once
// The months behind: for each calendar month from the first one with a usage record up to the
// present month, the days travelled, the peak days and what those rides cost paid one by one,
// as a commuter paid their actual trips claims them back month by month. Days under a pass held
// are counted apart, at 0 yen.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "planner/pricing.h"
#include "storage/held_passes.h"

namespace velmo::planner {

// The most months listed, the present month included. A Day.dat whose first record lies decades
// back (or in the year 1, from a damaged file) would otherwise make a list that nobody reads and
// a window that takes its time; ten years cover every claim and the years that records are kept.
inline constexpr int MonthsBehindLimit = 120;

struct MonthBehind {
    std::chrono::year_month month;
    std::chrono::sys_days through;  // the last day counted: the month's last day, or today
    std::int64_t travelDays = 0;    // paid per ride
    std::int64_t peakDays = 0;      // of the travel days and pass days
    std::int64_t passDays = 0;      // travel days under the held pass
    // Two rides a travel day, each at the fare in force on its day; under an off-peak pass held,
    // the one peak ride of each peak day.
    std::int64_t cost = 0;
    bool revised = false;  // the route's fare revision took effect inside the month, after its 1st
};

struct MonthsBehind {
    // IcCard when the route has an IC card (the ride-point rule applied month by month), else Ticket.
    CostOption way = CostOption::Ticket;
    // The month of the first live usage record up to today; nothing when there is none.
    std::optional<std::chrono::year_month> firstRecorded;
    // The months, oldest first; only the last MonthsBehindLimit when firstRecorded lies further back.
    std::vector<MonthBehind> months;

    bool Cut() const { return firstRecorded && !months.empty() && months.front().month != *firstRecorded; }
};

// The longest pass: a pass held through a day covered at most the days since this many months before.
inline constexpr int LongestPassMonths = 6;

// Returns: the months behind for `route` priced with the route's fares, the revision's new fares
// from its first day. The days come as every reader sees them: a day's last live record, else
// its default (rest days, public holidays, special days, weekly peak days). Records after today
// neither start the list nor count. The travel days of the LongestPassMonths months through
// `held->through` are pass days: the pass's own first day is not stored.
MonthsBehind ListMonthsBehind(const std::filesystem::path& dataDirectory, const PriceList& prices,
                              std::chrono::sys_days today, const std::optional<storage::PassInHand>& held = {});
// Returns: the sums of the months' figures, in a row of the last month.
MonthBehind MonthsTotal(const MonthsBehind& months);
// Returns: ListMonthsBehind for record `route` of Velmo.dat and the pass held for it. Throws storage::IoError.
MonthsBehind ListMonthsBehind(const std::filesystem::path& dataDirectory, int route, std::chrono::sys_days today);

}  // namespace velmo::planner
