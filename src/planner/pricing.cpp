/*
 * Prices one pass period under each way to pay and keeps the cheapest. ComparePeriods cuts the
 * days at each pass's end, sums travel and peak days by calendar month and hands both to
 * ComparePeriod. That runs the table Ways through PriceEveryWay, then tries the off-peak pass
 * against the least cost found. The pricing functions share one PeriodResult: each writes its own
 * figures there and returns its cost. PriceEveryWay has to set the months before the loop, because
 * PricePass looks up its price by them.
 */
#include "planner/pricing.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace velmo::planner {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

std::int64_t Rides(MonthlyTravelDays travelDays)
{
    // The 64-bit start value makes accumulate sum in 64 bits. Months of 20 and 5 travel days give
    // 50 rides.
    return 2 * std::accumulate(travelDays.begin(), travelDays.end(), std::int64_t{0});
}

bool Always(const PriceList&)
{
    return true;
}

bool CouponOffered(const PriceList& prices)
{
    return prices.HasCoupons();
}

bool PrepaidOffered(const PriceList& prices)
{
    return prices.HasPrepaidCard();
}

bool IcCardOffered(const PriceList& prices)
{
    return prices.HasIcCard();
}

std::optional<WideAmount> PricePass(const PriceList& prices, MonthlyTravelDays, PeriodResult& period)
{
    // A price of 0 would win as the cheapest cost, so ComparePeriods drops periods without a pass
    // price before they get here.
    period.passPrice = prices.passes.Of(period.months);
    return period.passPrice;
}

std::optional<WideAmount> PriceTicket(const PriceList& prices, MonthlyTravelDays travelDays, PeriodResult& period)
{
    period.ticketCost = prices.fare * Rides(travelDays);
    return period.ticketCost;
}

std::optional<WideAmount> PriceCoupon(const PriceList& prices, MonthlyTravelDays travelDays, PeriodResult& period)
{
    period.couponOffered = CouponOffered(prices);
    if (!period.couponOffered)
        return std::nullopt;
    const std::int64_t rides = Rides(travelDays);
    // The rides that fill no whole book are paid at the single fare, not with one more book: with
    // 11 rides a book, 50 rides take 4 books and 6 loose rides.
    period.couponBooks = rides / prices.coupons.rides;
    period.looseRides = rides % prices.coupons.rides;
    period.couponCost = period.couponBooks * prices.coupons.price + period.looseRides * std::int64_t{prices.fare};
    return period.couponCost;
}

std::optional<WideAmount> PricePrepaid(const PriceList& prices, MonthlyTravelDays travelDays, PeriodResult& period)
{
    period.prepaidOffered = PrepaidOffered(prices);
    if (!period.prepaidOffered)
        return std::nullopt;
    const std::int64_t fares = prices.fare * Rides(travelDays);
    const std::int64_t usable = prices.prepaid.value;
    // A card worth nothing is never used up: its cost is the ticket cost, which it never beats.
    period.cards = usable > 0 ? fares / usable : 0;
    // Only cards used up in full are counted, and the rest is cash. Fares of 5000 with a card
    // bought at 1000 and worth 1100 take 4 cards: 5000 - 100 × 4 = 4600, the same as 4 × 1000 plus
    // 600 cash. The widening comes before the multiplication, since the product may not fit 64
    // bits.
    period.prepaidCost = fares + WideAmount{std::int64_t{prices.prepaid.price} - usable} * period.cards;
    period.cash = fares - usable * period.cards;
    return period.prepaidCost;
}

std::optional<WideAmount> PriceIcCard(const PriceList& prices, MonthlyTravelDays travelDays, PeriodResult& period)
{
    period.icOffered = IcCardOffered(prices);
    if (!period.icOffered)
        return std::nullopt;
    period.icEarned = 0;
    // Earnings are worked out month by month, as the rule applies to one month's rides; the fare
    // below is linear, so the total of rides is enough for it.
    for (const std::int64_t days : travelDays)
        period.icEarned += IcMonthEarning(prices, 2 * days);
    period.icCost = prices.icFare * Rides(travelDays) - period.icEarned;
    return period.icCost;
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
WideAmount PriceEveryWay(const PriceList& prices, int months, MonthlyTravelDays travelDays, PeriodResult& period)
{
    period.months = months;
    period.travelDays = Rides(travelDays) / 2;
    std::optional<WideAmount> best;
    for (const WayToPay& way : Ways) {
        // Ways that are not offered are called too: they record that in `period` and return
        // nothing, which leaves them out of the comparison.
        const std::optional<WideAmount> cost = way.price(prices, travelDays, period);
        if (cost && (!best || *cost < *best)) {
            best = cost;
            period.winner = way.option;
        }
    }
    return *best;  // the pass always has a price
}

}  // namespace

std::span<const WayToPay> WaysToPay()
{
    return Ways;
}

PeriodResult ComparePeriod(const PriceList& prices, int months, MonthlyTravelDays travelDays)
{
    PeriodResult period;
    PriceEveryWay(prices, months, travelDays, period);
    return period;
}

PeriodResult ComparePeriod(const PriceList& prices, int months, MonthlyTravelDays travelDays,
                           MonthlyTravelDays peakDays)
{
    PeriodResult period;
    const WideAmount least = PriceEveryWay(prices, months, travelDays, period);
    // A price of 0 or less means that the period has no off-peak pass; the winner found so far
    // then stands.
    const std::int64_t price = prices.offPeakPasses.Of(months);
    period.offPeakOffered = price > 0;
    if (!period.offPeakOffered)
        return period;
    // Peak days are not doubled as travel days are, because one ride of such a day is left to pay:
    // 8 peak days are 8 rides.
    period.peakRides = std::accumulate(peakDays.begin(), peakDays.end(), std::int64_t{0});
    period.peakCost = PeakRidesCost(prices, peakDays);
    period.offPeakCost = price + period.peakCost;
    // Strictly less, so the off-peak pass loses a tie with any way tried before it.
    if (period.offPeakCost < least)
        period.winner = CostOption::OffPeakPass;
    return period;
}

std::int64_t PeakRidesCost(const PriceList& prices, MonthlyTravelDays peakRides)
{
    std::int64_t cost = 0;
    // Each month goes to the IC rule separately, since adding the months up first would number
    // their rides as one month's.
    for (const std::int64_t rides : peakRides)
        cost += IcCardOffered(prices) ? IcMonthCost(prices, rides) : rides * prices.fare;
    return cost;
}

PeriodResult ComparePeriod(const PriceList& prices, int months, std::int64_t travelDays)
{
    // The span views the by-value parameter, which outlives the call; the result keeps no
    // reference to it.
    return ComparePeriod(prices, months, MonthlyTravelDays(&travelDays, 1));
}

std::vector<std::int64_t> CountByMonth(std::span<const bool> travels, sys_days start, std::int64_t dayCount)
{
    // Clamping keeps the sums inside `travels`: a negative count reads no days and one too large
    // stops at the last entry.
    return SumByMonth(travels, start, std::clamp<std::int64_t>(dayCount, 0, std::ssize(travels)), [](bool travel) {
        return std::int64_t{travel};
    });
}

std::vector<PeriodResult> ComparePeriods(const PriceList& prices, std::span<const bool> travels, sys_days start)
{
    // A bool cannot mark a peak day, so by this route the off-peak pass is compared with no peak
    // rides.
    std::vector<storage::Usage> days(travels.size());
    std::transform(travels.begin(), travels.end(), days.begin(), [](bool travel) {
        return travel ? storage::Usage::Travelled : storage::Usage::NotTravelled;
    });
    return ComparePeriods(prices, days, start);
}

std::vector<PeriodResult> ComparePeriods(const PriceList& prices, std::span<const storage::Usage> days, sys_days start)
{
    std::vector<PeriodResult> periods;
    for (int months : PassPeriods) {
        if (prices.passes.Of(months) <= 0)
            continue;
        // When `days` ends before the pass does, only the days present are priced, against the
        // full pass price. Both sums below use the same start and length, so their entries stand
        // for the same months.
        const auto periodDays = std::min<std::int64_t>((PeriodEnd(start, months) - start).count(), std::ssize(days));
        const auto travelDays = SumByMonth(days, start, periodDays, [](storage::Usage day) { return IsTravel(day); });
        const auto peakDays = SumByMonth(days, start, periodDays, [](storage::Usage day) { return IsPeak(day); });
        periods.push_back(ComparePeriod(prices, months, travelDays, peakDays));
    }
    return periods;
}

}  // namespace velmo::planner
