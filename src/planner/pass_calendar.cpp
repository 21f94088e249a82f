/*
 * Works out where a pass period ends, then counts used months from those ends, prices refunds by
 * that count and splits a span at month boundaries. Period ends are exclusive: the day returned is
 * already outside the pass. The functions share no state.
 */
#include "planner/pass_calendar.h"

#include <algorithm>

#include "calendar/julius.h"
#include "planner/fare_revision.h"

namespace velmo::planner {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Moves a month number past 12 into the next year.
void CarryMonth(int& year, int& month)
{
    if (month > 12) {
        ++year;
        month -= 12;
    }
}

}  // namespace

sys_days PeriodEnd(sys_days start, int months)
{
    return PeriodEnd(year_month_day{start}, months);
}

sys_days PeriodEnd(year_month_day date, int months)
{
    int year = int(date.year());
    int month = int(unsigned(date.month())) + months;
    int day = int(unsigned(date.day()));
    CarryMonth(year, month);
    // 31 January plus one month finds no 31 February, so the end becomes 1 March.
    if (calendar::DaysInMonth(year, month) < day) {
        day = 1;
        ++month;
        CarryMonth(year, month);
    }
    return std::chrono::year{year} / month / day;
}

int MonthsUsed(sys_days first, sys_days day)
{
    int used = 1;
    // Each end is counted from `first`, not from the previous end, so a moved end does not shift
    // later ones: from 31 January, 1 March and then 31 March.
    while (PeriodEnd(first, used) <= day)
        ++used;
    return used;
}

std::int64_t PassRefund(int months, int used, std::int64_t price, std::int64_t oneMonthPrice,
                        std::int64_t threeMonthPrice)
{
    used = std::max(used, 1);
    if (months - used < 1)
        return 0;
    const std::int64_t threes = used / 3;
    const std::int64_t ones = used % 3;
    if ((threes > 0 && threeMonthPrice <= 0) || (ones > 0 && oneMonthPrice <= 0))
        return 0;  // the charge cannot be priced: no refund rather than a guessed one
    // Four months used of a six-month pass at 50000, with prices 10000 and 27000: 50000 - 37000 -
    // 220 = 12780.
    const std::int64_t charge = threes * threeMonthPrice + ones * oneMonthPrice;
    return std::max<std::int64_t>(price - charge - RefundFee, 0);
}

bool BoughtBeforeRevision(const PriceList& prices, sys_days first, sys_days today)
{
    const std::optional<sys_days> revision = RevisionDay(prices);
    // With a revision on 1 October, a pass from 14 October can be bought on 30 September, one from
    // 15 October cannot.
    return !revision || std::max(first - days{PassSaleDaysAhead}, today) < *revision;
}

std::vector<std::int64_t> MonthStarts(sys_days start, std::int64_t dayCount)
{
    std::vector<std::int64_t> starts;
    if (dayCount <= 0)
        return {0};
    starts.push_back(0);
    for (year_month_day date{start};;) {
        const auto month = date.year() / date.month() + std::chrono::months{1};
        const auto offset = (sys_days{month / 1} - start).count();
        // Stopping at equality keeps `dayCount` from being listed twice. 40 days from 10 January
        // give 0, 22, 40.
        if (offset >= dayCount)
            break;
        starts.push_back(offset);
        date = month / 1;
    }
    starts.push_back(dayCount);
    return starts;
}

}  // namespace velmo::planner
