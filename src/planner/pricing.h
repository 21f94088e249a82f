#pragma once
// Pricing: what each way to pay costs for a number of travel days, and the cheapest. Pure: no
// files, no clock.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "planner/fare_revision.h"
#include "planner/price_list.h"
#include "storage/routes.h"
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

// Returns: the cost of the rides of `travelDays` with one way to pay, or nothing when `route` does
// not offer that way. Writes the way's own figures into `period` (whose `months` is set).
using PriceFunction = std::optional<WideAmount> (*)(const storage::RouteRecord& route, MonthlyTravelDays travelDays,
                                                    PeriodResult& period);

// Returns: whether `route` offers a way to pay.
using OfferedFunction = bool (*)(const storage::RouteRecord& route);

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
PeriodResult ComparePeriod(const storage::RouteRecord& route, int months, MonthlyTravelDays travelDays);
// Returns: ComparePeriod, then the off-peak pass of the period (tried last) with `peakDays` of the
// travel days, by calendar month as `travelDays`, peak days.
PeriodResult ComparePeriod(const storage::RouteRecord& route, int months, MonthlyTravelDays travelDays,
                           MonthlyTravelDays peakDays);
// Returns: ComparePeriod with all `travelDays` in one calendar month.
PeriodResult ComparePeriod(const storage::RouteRecord& route, int months, std::int64_t travelDays);

// Returns: what ride `ride` (1, 2, ... in date order within a calendar month of `monthRides` IC
// rides) earns back on the IC card of `route`: the flat and the fixed points, and what the rule's
// shape gives (a shape byte of no known shape reads as OneFareBack); never more than the fare.
std::int64_t IcRideEarning(const storage::RouteRecord& route, std::int64_t ride, std::int64_t monthRides);
// Sets earnings[k] to IcRideEarning of ride k + 1 of a month of `monthRides` rides, for each k.
// Preconditions: earnings.size() <= monthRides.
void IcRideEarnings(const storage::RouteRecord& route, std::int64_t monthRides, std::span<std::int64_t> earnings);
// Returns: IcRideEarning of ride `ride` as the last of its month.
std::int64_t IcRideEarning(const storage::RouteRecord& route, std::int64_t ride);
// Returns: what the `rides` rides of a calendar month earn back together.
std::int64_t IcMonthEarning(const storage::RouteRecord& route, std::int64_t rides);
// Returns: what the `rides` rides of a calendar month cost on the IC card, after what they earn.
std::int64_t IcMonthCost(const storage::RouteRecord& route, std::int64_t rides);

// Returns: the price of the off-peak pass of `months` months (1, 3 or 6) of `route`; 0 or less
// when it has none.
std::int64_t OffPeakPrice(const storage::RouteRecord& route, int months);
// Returns: what the peak rides cost that an off-peak pass leaves to be paid, one count per calendar
// month in date order: at the IC fare by the ride-point rule when the route has an IC card (the
// rides numbered within their month), else at the ticket fare.
std::int64_t PeakRidesCost(const storage::RouteRecord& route, MonthlyTravelDays peakRides);

// What the operator keeps when a pass is refunded.
inline constexpr std::int64_t RefundFee = 220;

// Returns: the months of a pass from `first` that are used by `day` (counted as used): part months
// count whole, so at least 1. Preconditions: first <= day.
int MonthsUsed(std::chrono::sys_days first, std::chrono::sys_days day);

// Returns: what a pass of `months` months bought at `price` gives back after `used` months: the
// price less the months used charged at pass prices of the same kind and price list (1: one
// 1-month price; 2: two; 3: the 3-month price; 4: the 3-month price and one 1-month price; 5: the
// 3-month price and two), less RefundFee. 0 when less than one whole month is left, when a price
// that the charge needs is missing (0 or less), or when the charge and the fee reach the price.
std::int64_t PassRefund(int months, int used, std::int64_t price, std::int64_t oneMonthPrice,
                        std::int64_t threeMonthPrice);

// Returns: whether a pass whose first day is `first` can be bought before the route's fare
// revision, and so at the old prices: it can be bought from 14 days ahead, and no earlier than
// `today`. True when the route has no revision.
bool BoughtBeforeRevision(const storage::RouteRecord& route, std::chrono::sys_days first, std::chrono::sys_days today);
// How many days ahead of its first day a pass can be bought.
inline constexpr int PassSaleDaysAhead = 14;
// Returns: the day on which a plan or report from `start` is priced as made: today, or `start` for
// one from the past.
constexpr std::chrono::sys_days DayMadeOn(std::chrono::sys_days today, std::chrono::sys_days start)
{
    return today < start ? today : start;
}

// Returns: the first day after the period of `months` (1 to 12) months from `start`. A day that
// the end month lacks moves the end to the 1st of the month after.
std::chrono::sys_days PeriodEnd(std::chrono::sys_days start, int months);
// Returns: PeriodEnd from the day `start`, already split into its year, month and day.
std::chrono::sys_days PeriodEnd(std::chrono::year_month_day start, int months);

// Returns: the day offsets from `start` at which the calendar months of `dayCount` days begin: 0
// first (when dayCount > 0), then the 1st of each month, and `dayCount` last.
std::vector<std::int64_t> MonthStarts(std::chrono::sys_days start, std::int64_t dayCount);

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
std::vector<PeriodResult> ComparePeriods(const storage::RouteRecord& route, std::span<const bool> travels,
                                         std::chrono::sys_days start);
// Returns: ComparePeriods of the days' usages (entry i: start + i days), peak days priced for the
// off-peak passes.
std::vector<PeriodResult> ComparePeriods(const storage::RouteRecord& route, std::span<const storage::Usage> days,
                                         std::chrono::sys_days start);

// Returns: whether a day's usage is a peak day, as the off-peak pass prices it.
constexpr bool IsPeak(storage::Usage usage)
{
    return usage == storage::Usage::Peak;
}

}  // namespace velmo::planner
