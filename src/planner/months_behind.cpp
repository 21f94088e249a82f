#include "planner/months_behind.h"

#include <algorithm>

#include "planner/fare_revision.h"
#include "storage/routes.h"
#include "storage/usage_days.h"

namespace velmo::planner {

namespace {

using namespace std::chrono;

// Returns: what the `rides` rides of a calendar month cost, the first `before` of them at the
// fares of `old` and the rest at those of `revised`.
std::int64_t MonthCost(CostOption way, const PriceList& old, const PriceList& revised, std::int64_t before,
                       std::int64_t rides)
{
    if (way == CostOption::Ticket)
        return before * old.fare + (rides - before) * revised.fare;
    if (before == rides)
        return IcMonthCost(old, rides);
    if (before == 0)
        return IcMonthCost(revised, rides);
    // The month of the revision: each ride keeps its number in the month's count and earns by the
    // fare it was paid at. At most 62 rides.
    std::int64_t cost = 0;
    for (std::int64_t ride = 1; ride <= rides; ++ride) {
        const PriceList& paid = ride <= before ? old : revised;
        cost += paid.icFare - IcRideEarning(paid, ride, rides);
    }
    return cost;
}

std::optional<sys_days> FirstRecordedDay(const std::filesystem::path& dataDirectory, sys_days today)
{
    std::optional<sys_days> first;
    storage::ReadUsageRange(dataDirectory, sys_days{year{1} / January / 1}, today, [&](sys_days day, storage::Usage) {
        if (!first || day < *first)
            first = day;
    });
    return first;
}

year_month MonthOf(sys_days day)
{
    const year_month_day date{day};
    return date.year() / date.month();
}

// Returns: the first day that a pass held through `through` may have covered.
sys_days FirstCoveredDay(sys_days through)
{
    const year_month_day next{through + days{1}};
    const year_month_day back = next - months{LongestPassMonths};
    // A day that the month lacks moves on to the 1st of the next.
    return back.ok() ? sys_days{back} : sys_days{back.year() / back.month() / last} + days{1};
}

}  // namespace

MonthsBehind ListMonthsBehind(const std::filesystem::path& dataDirectory, const PriceList& prices, sys_days today,
                              const std::optional<storage::PassInHand>& held)
{
    MonthsBehind result;
    result.way = prices.HasIcCard() ? CostOption::IcCard : CostOption::Ticket;
    const std::optional<sys_days> firstDay = FirstRecordedDay(dataDirectory, today);
    if (!firstDay)
        return result;
    result.firstRecorded = MonthOf(*firstDay);
    const year_month present = MonthOf(today);
    const year_month from = std::max(*result.firstRecorded, present - months{MonthsBehindLimit - 1});

    // One reading of the files for every day listed: at most MonthsBehindLimit months.
    const sys_days start = sys_days{from / 1};
    const std::vector<storage::Usage> usages = storage::ReadUsages(dataDirectory, start, today);
    const std::optional<sys_days> revisionDay = RevisionDay(prices);
    const PriceList revised = RevisedPrices(prices);

    const auto covered = [&](sys_days day) {
        return held && day <= held->through && day >= FirstCoveredDay(held->through);
    };
    for (year_month month = from; month <= present; month += months{1}) {
        const sys_days first = sys_days{month / 1};
        MonthBehind row{month, std::min(sys_days{month / last}, today)};
        std::int64_t rides = 0;
        std::int64_t ridesBefore = 0;  // rides before the revision
        for (sys_days day = first; day <= row.through; day += days{1}) {
            const storage::Usage usage = usages[static_cast<std::size_t>((day - start).count())];
            if (!storage::IsTravel(usage))
                continue;
            row.peakDays += IsPeak(usage) ? 1 : 0;
            std::int64_t paid = 2;
            if (covered(day)) {
                ++row.passDays;
                paid = held->offPeak && IsPeak(usage) ? 1 : 0;
            } else {
                ++row.travelDays;
            }
            rides += paid;
            ridesBefore += !revisionDay || day < *revisionDay ? paid : 0;
        }
        row.revised = revisionDay && *revisionDay > first && *revisionDay <= row.through;
        row.cost = MonthCost(result.way, prices, revised, ridesBefore, rides);
        result.months.push_back(row);
    }
    return result;
}

MonthBehind MonthsTotal(const MonthsBehind& months)
{
    MonthBehind total;
    if (!months.months.empty()) {
        total.month = months.months.back().month;
        total.through = months.months.back().through;
    }
    for (const MonthBehind& row : months.months) {
        total.travelDays += row.travelDays;
        total.peakDays += row.peakDays;
        total.passDays += row.passDays;
        total.cost += row.cost;
    }
    return total;
}

MonthsBehind ListMonthsBehind(const std::filesystem::path& dataDirectory, int route, sys_days today)
{
    return ListMonthsBehind(dataDirectory,
                            PriceListOf(storage::ReadRoute(dataDirectory, route)),
                            today,
                            storage::ReadHeldPass(dataDirectory, route));
}

}  // namespace velmo::planner
