#pragma once
// The ways to pay per period: what each costs for the travel days of a period, and the cheapest.
// The IC card's rule is in ic_rule.h, the calendar of passes in pass_calendar.h. Pure: no files,
// no clock.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "planner/fare_revision.h"
#include "planner/ic_rule.h"
#include "planner/pass_calendar.h"
#include "planner/price_list.h"
#include "storage/usage_days.h"

namespace velmo::planner {

enum class CostOption { Ticket, Pass, Coupon, Prepaid, IcCard, OffPeakPass };

// Holds the prepaid cost T + (Q - U) × C, which passes 2^63 when a card of a large price carries a
// usable amount of a few yen (T reaches 2^40, C up to T, Q - U up to 2^32).
using WideAmount = __int128;

// The figures of one pass period (amounts in whole yen, wide enough that no sum can overflow).
struct PeriodResult {
    int months = 0;
    std::int64_t travelDays = 0;  // N
    std::int64_t passPrice = 0;
    std::int64_t ticketCost = 0;  // T
    bool couponOffered = false;
    std::int64_t couponCost = 0;
    std::int64_t couponBooks = 0;  // B
    std::int64_t looseRides = 0;   // L
    bool prepaidOffered = false;
    WideAmount prepaidCost = 0;
    std::int64_t cards = 0;  // C
    std::int64_t cash = 0;
    bool icOffered = false;
    std::int64_t icCost = 0;
    std::int64_t icEarned = 0;  // rebates and points
    bool offPeakOffered = false;
    std::int64_t offPeakCost = 0;  // the off-peak pass's price and its peak rides
    std::int64_t peakRides = 0;    // one a peak day: the morning ride, not covered by the off-peak pass
    std::int64_t peakCost = 0;
    CostOption winner = CostOption::Ticket;
};

// Travel days of what is priced, one entry per calendar month in date order; two rides a day.
using MonthlyTravelDays = std::span<const std::int64_t>;

// How a way's cost follows from the rides it pays for.
enum class Priced {
    PerPeriod,    // the period's pass: the rides do not matter
    AllTogether,  // a function of the number of rides alone
    MonthByMonth  // the sum over the calendar months of the cost of each month's rides alone
};

// Returns: the cost of the rides of `travelDays` with one way to pay, or nothing when `prices` does
// not offer that way. Writes the way's own figures into `period` (whose `months` is set).
using PriceFunction = std::optional<WideAmount> (*)(const PriceList& prices, MonthlyTravelDays travelDays,
                                                    PeriodResult& period);

// Returns: whether `prices` offers a way to pay.
using OfferedFunction = bool (*)(const PriceList& prices);

struct WayToPay {
    CostOption option;
    Priced priced;
    PriceFunction price;  // gives a cost whenever `offered` holds
    OfferedFunction offered;
};

// Returns: every way to pay, in the order of the report; a later way wins only when strictly
// cheaper than the best before it.
std::span<const WayToPay> WaysToPay();

// Returns: the figures and the cheapest way to pay for a period of `months` months (1 to 6) whose
// travel days fall into calendar months as `travelDays` says.
PeriodResult ComparePeriod(const PriceList& prices, int months, MonthlyTravelDays travelDays);
// Returns: ComparePeriod, then the off-peak pass of the period (tried last) with `peakDays` of the
// travel days, by calendar month as `travelDays`, peak days.
PeriodResult ComparePeriod(const PriceList& prices, int months, MonthlyTravelDays travelDays,
                           MonthlyTravelDays peakDays);
// Returns: ComparePeriod with all `travelDays` in one calendar month.
PeriodResult ComparePeriod(const PriceList& prices, int months, std::int64_t travelDays);

// Returns: what the peak rides cost that an off-peak pass leaves to be paid, one count per calendar
// month in date order: at the IC fare by the ride-point rule when the route has an IC card (the
// rides numbered within their month), else at the ticket fare.
std::int64_t PeakRidesCost(const PriceList& prices, MonthlyTravelDays peakRides);

// Returns: the sum of `count(days[i])` over each calendar month of the first `dayCount` days
// (entry i: start + i days), one sum per month. Preconditions: `days` has `dayCount` entries.
template <typename Days, typename Count>
std::vector<std::int64_t> SumByMonth(const Days& days, std::chrono::sys_days start, std::int64_t dayCount, Count count)
{
    const std::vector<std::int64_t> starts = MonthStarts(start, dayCount);
    std::vector<std::int64_t> sums(starts.size() - 1);
    for (std::size_t m = 0; m < sums.size(); ++m) {
        for (std::int64_t i = starts[m]; i < starts[m + 1]; ++i)
            sums[m] += count(days[i]);
    }
    return sums;
}

// Returns: the travel days of the `dayCount` first entries of `travels` (entry i: start + i days),
// one count per calendar month. Preconditions: 0 <= dayCount <= travels.size().
std::vector<std::int64_t> CountByMonth(std::span<const bool> travels, std::chrono::sys_days start,
                                       std::int64_t dayCount);

// Returns: the figures of the 1-, 3- and 6-month periods from `start` whose pass price is above 0,
// in that order. Preconditions: entry i of `travels` is start + i days, and `travels` reaches to
// the end of the longest such period (184 days at most).
std::vector<PeriodResult> ComparePeriods(const PriceList& prices, std::span<const bool> travels,
                                         std::chrono::sys_days start);
// Returns: ComparePeriods of the days' usages (entry i: start + i days), peak days priced for the
// off-peak passes.
std::vector<PeriodResult> ComparePeriods(const PriceList& prices, std::span<const storage::Usage> days,
                                         std::chrono::sys_days start);

// Returns: whether a day's usage is a peak day, as the off-peak pass prices it.
constexpr bool IsPeak(storage::Usage usage)
{
    return usage == storage::Usage::Peak;
}

}  // namespace velmo::planner
