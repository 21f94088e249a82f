#include "planner/pricing.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "calendar/julius.h"

namespace velmo::planner {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

std::int64_t Rides(MonthlyTravelDays travelDays)
{
    return 2 * std::accumulate(travelDays.begin(), travelDays.end(), std::int64_t{0});
}

bool Always(const storage::RouteRecord&)
{
    return true;
}

bool CouponOffered(const storage::RouteRecord& route)
{
    // Rides per book of 0 or less (a hand-edited file) leave no way to count books: no coupons.
    return route.couponPrice > 0 && route.couponRides > 0;
}

bool PrepaidOffered(const storage::RouteRecord& route)
{
    return route.prepaidPrice > 0;
}

bool IcCardOffered(const storage::RouteRecord& route)
{
    return route.icFare > 0;
}

std::optional<WideAmount> PricePass(const storage::RouteRecord& route, MonthlyTravelDays, PeriodResult& period)
{
    period.passPrice = route.passPrice[period.months - 1];
    return period.passPrice;
}

std::optional<WideAmount> PriceTicket(const storage::RouteRecord& route, MonthlyTravelDays travelDays,
                                      PeriodResult& period)
{
    period.ticketCost = route.fare * Rides(travelDays);
    return period.ticketCost;
}

std::optional<WideAmount> PriceCoupon(const storage::RouteRecord& route, MonthlyTravelDays travelDays,
                                      PeriodResult& period)
{
    period.couponOffered = CouponOffered(route);
    if (!period.couponOffered)
        return std::nullopt;
    const std::int64_t rides = Rides(travelDays);
    period.couponBooks = rides / route.couponRides;
    period.looseRides = rides % route.couponRides;
    period.couponCost = period.couponBooks * route.couponPrice + period.looseRides * std::int64_t{route.fare};
    return period.couponCost;
}

std::optional<WideAmount> PricePrepaid(const storage::RouteRecord& route, MonthlyTravelDays travelDays,
                                       PeriodResult& period)
{
    period.prepaidOffered = PrepaidOffered(route);
    if (!period.prepaidOffered)
        return std::nullopt;
    const std::int64_t fares = route.fare * Rides(travelDays);
    const std::int64_t usable = route.prepaidValue;
    // A card worth nothing is never used up: its cost is the ticket cost, which it never beats.
    period.cards = usable > 0 ? fares / usable : 0;
    period.prepaidCost = fares + WideAmount{std::int64_t{route.prepaidPrice} - usable} * period.cards;
    period.cash = fares - usable * period.cards;
    return period.prepaidCost;
}

std::optional<WideAmount> PriceIcCard(const storage::RouteRecord& route, MonthlyTravelDays travelDays,
                                      PeriodResult& period)
{
    period.icOffered = IcCardOffered(route);
    if (!period.icOffered)
        return std::nullopt;
    period.icEarned = 0;
    for (const std::int64_t days : travelDays)
        period.icEarned += IcMonthEarning(route, 2 * days);
    period.icCost = route.icFare * Rides(travelDays) - period.icEarned;
    return period.icCost;
}

// Rounds toward minus infinity, as the rebate rule does for a hand-edited negative rate.
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

// Returns: ⌊fare × perMille / 1000⌋.
std::int64_t PerMilleOf(std::int64_t fare, std::int64_t perMille)
{
    return FloorDivide(fare * perMille, 1000);
}

// Returns: the rate in 0.1 % of the band with the largest start <= n among the bands before the
// first start of 0; 0 when there is none. Of bands with equal starts the first listed holds.
std::int64_t BandRate(const storage::RouteRecord& route, std::int64_t n)
{
    const storage::IcBand* holding = nullptr;
    for (const storage::IcBand& band : route.icBands) {
        if (band.from == 0)
            break;
        if (band.from <= n && (!holding || band.from > holding->from))
            holding = &band;
    }
    return holding ? holding->perMille : 0;
}

// Returns: what ride `ride` of a month of `monthRides` rides earns by the rule's shape alone.
std::int64_t ShapeEarning(const storage::RouteRecord& route, std::int64_t ride, std::int64_t monthRides)
{
    const std::int64_t fare = route.icFare;
    switch (route.icRuleShape) {
    case storage::IcRuleShape::RideBands:
        return PerMilleOf(fare, BandRate(route, ride));
    case storage::IcRuleShape::MonthBand:
        return PerMilleOf(fare, BandRate(route, monthRides));
    case storage::IcRuleShape::OneFareBack:
        break;
    }
    // Today's shape, and the reading of a shape byte that no shape has.
    if (route.icRebateFrom <= 0 || ride < route.icRebateFrom)
        return 0;
    return ride == route.icRebateFrom ? fare : FloorDivide(fare * route.icRebatePercent, 100);
}

// The report's order; ties go to the way already holding, so the pass beats an equal ticket.
constexpr WayToPay Ways[] = {
    {CostOption::Pass, Priced::PerPeriod, PricePass, Always},
    {CostOption::Ticket, Priced::AllTogether, PriceTicket, Always},
    {CostOption::Coupon, Priced::AllTogether, PriceCoupon, CouponOffered},
    {CostOption::Prepaid, Priced::AllTogether, PricePrepaid, PrepaidOffered},
    {CostOption::IcCard, Priced::MonthByMonth, PriceIcCard, IcCardOffered},
};

// Returns: the cost of the cheapest way in `Ways`, whose figures it writes into `period`.
WideAmount PriceEveryWay(const storage::RouteRecord& route, int months, MonthlyTravelDays travelDays,
                         PeriodResult& period)
{
    period.months = months;
    period.travelDays = Rides(travelDays) / 2;
    std::optional<WideAmount> best;
    for (const WayToPay& way : Ways) {
        const std::optional<WideAmount> cost = way.price(route, travelDays, period);
        if (cost && (!best || *cost < *best)) {
            best = cost;
            period.winner = way.option;
        }
    }
    return *best;  // the pass always has a price
}

// Moves a month number past 12 into the next year.
void CarryMonth(int& year, int& month)
{
    if (month > 12) {
        ++year;
        month -= 12;
    }
}

}  // namespace

std::span<const WayToPay> WaysToPay()
{
    return Ways;
}

PeriodResult ComparePeriod(const storage::RouteRecord& route, int months, MonthlyTravelDays travelDays)
{
    PeriodResult period;
    PriceEveryWay(route, months, travelDays, period);
    return period;
}

PeriodResult ComparePeriod(const storage::RouteRecord& route, int months, MonthlyTravelDays travelDays,
                           MonthlyTravelDays peakDays)
{
    PeriodResult period;
    const WideAmount least = PriceEveryWay(route, months, travelDays, period);
    const std::int64_t price = OffPeakPrice(route, months);
    period.offPeakOffered = price > 0;
    if (!period.offPeakOffered)
        return period;
    period.peakRides = std::accumulate(peakDays.begin(), peakDays.end(), std::int64_t{0});
    period.peakCost = PeakRidesCost(route, peakDays);
    period.offPeakCost = price + period.peakCost;
    if (period.offPeakCost < least)
        period.winner = CostOption::OffPeakPass;
    return period;
}

std::int64_t OffPeakPrice(const storage::RouteRecord& route, int months)
{
    const auto at = std::find(PassPeriods.begin(), PassPeriods.end(), months);
    return at == PassPeriods.end() ? 0 : route.offPeakPrice[at - PassPeriods.begin()];
}

std::int64_t PeakRidesCost(const storage::RouteRecord& route, MonthlyTravelDays peakRides)
{
    std::int64_t cost = 0;
    for (const std::int64_t rides : peakRides)
        cost += IcCardOffered(route) ? IcMonthCost(route, rides) : rides * route.fare;
    return cost;
}

PeriodResult ComparePeriod(const storage::RouteRecord& route, int months, std::int64_t travelDays)
{
    return ComparePeriod(route, months, MonthlyTravelDays(&travelDays, 1));
}

std::int64_t IcRideEarning(const storage::RouteRecord& route, std::int64_t ride, std::int64_t monthRides)
{
    const std::int64_t fare = route.icFare;
    const std::int64_t earned =
        PerMilleOf(fare, route.icPointsPerMille) + route.icFixedPoints + ShapeEarning(route, ride, monthRides);
    // A ride never earns back more than its fare: no way to pay costs less than nothing.
    return std::min(earned, fare);
}

void IcRideEarnings(const storage::RouteRecord& route, std::int64_t monthRides, std::span<std::int64_t> earnings)
{
    const std::int64_t fare = route.icFare;
    const std::int64_t points = PerMilleOf(fare, route.icPointsPerMille) + route.icFixedPoints;
    // The month's band holds for every ride of the month: its shape's part worked out once.
    const bool monthBand = route.icRuleShape == storage::IcRuleShape::MonthBand;
    const std::int64_t monthShape = monthBand ? ShapeEarning(route, 1, monthRides) : 0;
    for (std::size_t k = 0; k < earnings.size(); ++k) {
        const std::int64_t ride = std::int64_t(k) + 1;
        const std::int64_t shape = monthBand ? monthShape : ShapeEarning(route, ride, monthRides);
        earnings[k] = std::min(points + shape, fare);
    }
}

std::int64_t IcRideEarning(const storage::RouteRecord& route, std::int64_t ride)
{
    return IcRideEarning(route, ride, ride);
}

std::int64_t IcMonthEarning(const storage::RouteRecord& route, std::int64_t rides)
{
    // Rides earn alike between the rule's turning points: the rebate's ride and each band's start.
    // A fixed array: this runs for every month of every priced stretch.
    std::array<std::int64_t, 4 + storage::IcBandCount> turns{1, rides + 1};
    std::size_t count = 2;
    auto turn = [&](std::int64_t ride) {  // kept in order as they come
        if (ride <= 1 || ride > rides)
            return;
        std::size_t at = count++;
        for (; turns[at - 1] > ride; --at)
            turns[at] = turns[at - 1];
        turns[at] = ride;
    };
    if (route.icRebateFrom > 0) {
        turn(route.icRebateFrom);
        turn(route.icRebateFrom + std::int64_t{1});
    }
    for (const storage::IcBand& band : route.icBands)
        turn(band.from);
    std::int64_t earned = 0;
    for (std::size_t t = 0; t + 1 < count; ++t)
        earned += (turns[t + 1] - turns[t]) * IcRideEarning(route, turns[t], rides);
    return earned;
}

std::int64_t IcMonthCost(const storage::RouteRecord& route, std::int64_t rides)
{
    return rides * route.icFare - IcMonthEarning(route, rides);
}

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
    const std::int64_t charge = threes * threeMonthPrice + ones * oneMonthPrice;
    return std::max<std::int64_t>(price - charge - RefundFee, 0);
}

bool BoughtBeforeRevision(const storage::RouteRecord& route, sys_days first, sys_days today)
{
    const std::optional<sys_days> revision = RevisionDay(route);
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
        if (offset >= dayCount)
            break;
        starts.push_back(offset);
        date = month / 1;
    }
    starts.push_back(dayCount);
    return starts;
}

std::vector<std::int64_t> CountByMonth(std::span<const bool> travels, sys_days start, std::int64_t dayCount)
{
    return SumByMonth(travels, start, std::clamp<std::int64_t>(dayCount, 0, std::ssize(travels)), [](bool travel) {
        return std::int64_t{travel};
    });
}

std::vector<PeriodResult> ComparePeriods(const storage::RouteRecord& route, std::span<const bool> travels,
                                         sys_days start)
{
    std::vector<storage::Usage> days(travels.size());
    std::transform(travels.begin(), travels.end(), days.begin(), [](bool travel) {
        return travel ? storage::Usage::Travelled : storage::Usage::NotTravelled;
    });
    return ComparePeriods(route, days, start);
}

std::vector<PeriodResult> ComparePeriods(const storage::RouteRecord& route, std::span<const storage::Usage> days,
                                         sys_days start)
{
    std::vector<PeriodResult> periods;
    for (int months : PassPeriods) {
        if (route.passPrice[months - 1] <= 0)
            continue;
        const auto periodDays = std::min<std::int64_t>((PeriodEnd(start, months) - start).count(), std::ssize(days));
        const auto travelDays = SumByMonth(days, start, periodDays, [](storage::Usage day) { return IsTravel(day); });
        const auto peakDays = SumByMonth(days, start, periodDays, [](storage::Usage day) { return IsPeak(day); });
        periods.push_back(ComparePeriod(route, months, travelDays, peakDays));
    }
    return periods;
}

}  // namespace velmo::planner
