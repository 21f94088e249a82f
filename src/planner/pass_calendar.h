#pragma once
// The calendar of passes: where a period of months ends, the calendar months inside it, when a
// pass can be bought and at which prices, and what a pass gives back when it is refunded. Pure.

#include <chrono>
#include <cstdint>
#include <vector>

#include "planner/price_list.h"

namespace velmo::planner {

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
// `today`. True when there is no revision.
bool BoughtBeforeRevision(const PriceList& prices, std::chrono::sys_days first, std::chrono::sys_days today);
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

}  // namespace velmo::planner
