#include "planner/comparison.h"

#include <algorithm>
#include <vector>

#include "calendar/holidays.h"
#include "calendar/julius.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"

namespace velmo::planner {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr std::array<int, 3> PassPeriods{1, 3, 6};

sys_days TableDay(sys_days start, int i) { return start + days{i}; }

void ClearRestDays(TravelDayTable& table, sys_days start, const storage::RestDayFlags& flags) {
    for (int i = 0; i < TravelDayTableSize; ++i) {
        // c_encoding counts from Sunday = 0, as flags[0] (key "1") does.
        if (flags[std::chrono::weekday{TableDay(start, i)}.c_encoding()]) table[i] = false;
    }
}

void ClearHolidays(TravelDayTable& table, sys_days start) {
    for (int i = 0; i < TravelDayTableSize; ++i) {
        const year_month_day date{TableDay(start, i)};
        if (!calendar::HolidayName(int(date.year()), unsigned(date.month()), unsigned(date.day())).empty())
            table[i] = false;
    }
}

void ClearSpecialDays(TravelDayTable& table, sys_days start,
                      const std::vector<storage::SpecialDayRecord>& specialDays) {
    // [month][day]; a record whose month or day no date has matches nothing.
    std::array<std::array<bool, 32>, 13> isSpecial{};
    for (const auto& record : specialDays) {
        if (record.month >= 1 && record.month <= 12 && record.day >= 1 && record.day <= 31)
            isSpecial[record.month][record.day] = true;
    }
    for (int i = 0; i < TravelDayTableSize; ++i) {
        const year_month_day date{TableDay(start, i)};
        if (isSpecial[unsigned(date.month())][unsigned(date.day())]) table[i] = false;
    }
}

void ApplyUsageRecords(TravelDayTable& table, const std::filesystem::path& dataDirectory, sys_days start) {
    storage::ReadUsageRange(dataDirectory, start, TableDay(start, TravelDayTableSize - 1),
                            [&](sys_days day, bool travel) { table[(day - start).count()] = travel; });
}

// Moves a month number past 12 into the next year.
void CarryMonth(int& year, int& month) {
    if (month > 12) {
        ++year;
        month -= 12;
    }
}

void PriceCoupon(const storage::RouteRecord& route, PeriodResult& result) {
    // Rides per book of 0 or less (a hand-edited file) leave no way to count books: no coupons.
    result.couponOffered = route.couponPrice > 0 && route.couponRides > 0;
    if (!result.couponOffered) return;
    const std::int64_t rides = 2 * result.travelDays;
    result.couponBooks = rides / route.couponRides;
    result.looseRides = rides % route.couponRides;
    result.couponCost = result.couponBooks * route.couponPrice + result.looseRides * std::int64_t{route.fare};
}

void PricePrepaid(const storage::RouteRecord& route, PeriodResult& result) {
    result.prepaidOffered = route.prepaidPrice > 0;
    if (!result.prepaidOffered) return;
    const std::int64_t usable = route.prepaidValue;
    // A card worth nothing is never used up: its cost is the ticket cost, which it never beats.
    result.cards = usable > 0 ? result.ticketCost / usable : 0;
    result.prepaidCost =
        result.ticketCost + WideAmount{std::int64_t{route.prepaidPrice} - usable} * result.cards;
    result.cash = result.ticketCost - usable * result.cards;
}

// Ties go to the option already holding.
CostOption Cheapest(const PeriodResult& result) {
    CostOption winner = CostOption::Pass;
    WideAmount best = result.passPrice;
    if (result.ticketCost < best) {
        winner = CostOption::Ticket;
        best = result.ticketCost;
    }
    if (result.couponOffered && result.couponCost < best) {
        winner = CostOption::Coupon;
        best = result.couponCost;
    }
    if (result.prepaidOffered && result.prepaidCost < best) winner = CostOption::Prepaid;
    return winner;
}

}  // namespace

TravelDayTable BuildTravelDayTable(const std::filesystem::path& dataDirectory, sys_days start) {
    TravelDayTable table;
    table.fill(true);
    const storage::RestDayFlags flags = storage::ReadRestDayFlags(dataDirectory);
    ClearRestDays(table, start, flags);
    if (flags[7]) ClearHolidays(table, start);
    ClearSpecialDays(table, start, storage::ReadSpecialDays(dataDirectory));
    ApplyUsageRecords(table, dataDirectory, start);
    return table;
}

sys_days PeriodEnd(sys_days start, int months) {
    const year_month_day date{start};
    int year = int(date.year());
    int month = int(unsigned(date.month())) + months;
    int day = int(unsigned(date.day()));
    CarryMonth(year, month);
    if (calendar::DaysInMonth(year, month) < day) {
        day = 1;
        ++month;
        CarryMonth(year, month);
    }
    return std::chrono::year{year} / month / day;
}

PeriodResult ComparePeriod(const storage::RouteRecord& route, int months, std::int64_t travelDays) {
    PeriodResult result;
    result.months = months;
    result.travelDays = travelDays;
    result.passPrice = route.passPrice[months - 1];
    result.ticketCost = std::int64_t{route.fare} * 2 * travelDays;
    PriceCoupon(route, result);
    PricePrepaid(route, result);
    result.winner = Cheapest(result);
    return result;
}

ComparisonStatus CompareCosts(const std::filesystem::path& dataDirectory, int currentRoute, sys_days startDate,
                              const std::string& routeText, Report& report) {
    if (currentRoute < 0) return ComparisonStatus::NoRoute;
    report.Clear();
    report.Header(routeText);
    const TravelDayTable table = BuildTravelDayTable(dataDirectory, startDate);
    const storage::RouteRecord route = storage::ReadRoute(dataDirectory, currentRoute);
    for (int months : PassPeriods) {
        if (route.passPrice[months - 1] <= 0) continue;
        const auto periodDays = (PeriodEnd(startDate, months) - startDate).count();
        const auto travelDays = std::count(table.begin(), table.begin() + periodDays, true);
        report.PeriodBlock(ComparePeriod(route, months, travelDays));
    }
    return ComparisonStatus::Done;
}

}  // namespace velmo::planner
