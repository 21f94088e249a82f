// The horizon: the days of a plan and every price that holds on them, worked out once before the
// programme runs. What the programme chooses among is in plan_table.cpp.

#include "planner/plan_horizon.h"

#include <algorithm>
#include <stdexcept>

namespace velmo::planner::detail {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

std::int64_t PassPrice(const PriceList& prices, int months, bool offPeak)
{
    return offPeak ? prices.offPeakPasses.Of(months) : prices.passes.Of(months);
}

// Returns: the pass bought on day i that ends on day `end` (at most the count), at `price` less
// `refund`: with IC peak rides, those of its first month and of its last month, which it shares
// with days outside it, are left to the programme; the months it covers whole are settled here.
PassSpan MakeSpan(const Horizon& horizon, int i, int end, bool offPeak, std::int64_t price, std::int64_t refund)
{
    PassSpan span;
    span.end = end;
    span.fixed = price - refund;
    if (!offPeak || !horizon.icCard) {
        if (offPeak)
            span.fixed += horizon.peakFaresBefore[end] - horizon.peakFaresBefore[i];
        span.closesMonth = horizon.NewMonth(i, end);
        return span;
    }
    const int firstEnd = horizon.nextMonth[i];
    if (firstEnd > end) {
        span.first = horizon.PeaksIn(i, end);
        return span;
    }
    span.first = horizon.PeaksIn(i, firstEnd);
    span.closesMonth = true;
    const int last = end == horizon.count ? end : horizon.monthStart[end];
    span.fixed += horizon.monthsFrom[firstEnd] - horizon.monthsFrom[last];
    span.carried = horizon.PeaksIn(last, end);
    return span;
}

// Sets horizon.splitCost[b][a]: what the IC rides of the divided month cost when b of them come
// before the revision day (at the fare before it) and a from it, each earning by the same rule as
// ride b + a' of the month's b + a rides.
void PriceDividedMonth(Horizon& horizon, int beforeCap, int afterCap)
{
    horizon.splitCost.assign(std::size_t(MonthRideSlots) * MonthRideSlots, 0);
    std::array<std::int64_t, MonthRideSlots> earnings{};  // of ride k + 1 of the n
    for (int n = 0; n <= std::min(beforeCap + afterCap, MaxMonthRides); ++n) {
        const int low = std::max(0, n - afterCap);
        const int high = std::min(n, beforeCap);
        std::int64_t before = 0;  // the first b rides at the old fare
        IcRideEarnings(horizon.before, n, std::span(earnings).first(high));
        std::array<std::int64_t, MonthRideSlots + 1> befores{};
        for (int k = 1; k <= high; ++k)
            befores[k] = before += horizon.before.icFare - earnings[k - 1];
        std::int64_t after = 0;  // rides b + 1 .. n at the new fare
        IcRideEarnings(horizon.after, n, std::span(earnings).first(n));
        for (int b = n; b >= low; --b) {
            if (b <= high)
                horizon.splitCost[std::size_t(b) * MonthRideSlots + (n - b)] = befores[b] + after;
            if (b > 0)
                after += horizon.after.icFare - earnings[b - 1];
        }
    }
}

void SetCalendar(Horizon& horizon)
{
    const int count = horizon.count;
    horizon.monthOf.assign(count + 1, -1);
    for (int i = 0; i < count; ++i) {
        const year_month_day date{horizon.start + days{i}};
        horizon.monthOf[i] = int(date.year()) * 12 + int(unsigned(date.month()));
    }
    horizon.remaining.assign(count + 1, 0);
    for (int i = count - 1; i >= 0; --i)
        horizon.remaining[i] = horizon.remaining[i + 1] + horizon.Travel(i);
    horizon.peaksBefore.assign(count + 1, 0);
    horizon.peakFaresBefore.assign(count + 1, 0);
    for (int i = 0; i < count; ++i) {
        horizon.peaksBefore[i + 1] = horizon.peaksBefore[i] + horizon.Peak(i);
        horizon.peakFaresBefore[i + 1] = horizon.peakFaresBefore[i] + (horizon.Peak(i) ? horizon.PricesOn(i).fare : 0);
    }
    horizon.nextMonth.assign(count, count);
    for (int i = count - 1; i >= 0; --i)
        horizon.nextMonth[i] = horizon.NewMonth(i, i + 1) ? i + 1 : horizon.nextMonth[i + 1];
    horizon.monthStart.assign(count + 1, count);
    for (int i = 0; i < count; ++i)
        horizon.monthStart[i] = i > 0 && !horizon.NewMonth(i - 1, i) ? horizon.monthStart[i - 1] : i;
}

void SetIcMonths(Horizon& horizon)
{
    for (int n = 0; horizon.icCard && n <= MaxMonthRides; ++n) {
        horizon.monthCostBefore[n] = IcMonthCost(horizon.before, n);
        horizon.monthCostAfter[n] = IcMonthCost(horizon.after, n);
    }
    const int r = horizon.revision;
    if (horizon.icCard && r > 0 && r < horizon.count && horizon.monthOf[r - 1] == horizon.monthOf[r]) {
        horizon.splitMonth = horizon.monthOf[r];
        // Up to two rides a travel day on each side of the revision day.
        int beforeCap = 0;
        int afterCap = 0;
        for (int i = 0; i < horizon.count; ++i) {
            if (horizon.monthOf[i] == horizon.splitMonth)
                (i < r ? beforeCap : afterCap) += 2 * horizon.Travel(i);
        }
        PriceDividedMonth(horizon, std::min(beforeCap, MaxMonthRides), std::min(afterCap, MaxMonthRides));
    }
    horizon.monthsFrom.assign(horizon.count + 1, 0);
    for (int i = horizon.count - 1; horizon.icCard && i >= 0; --i) {
        if (horizon.monthStart[i] == i) {
            const int next = horizon.nextMonth[i];
            horizon.monthsFrom[i] = horizon.MonthCost(i, horizon.PeaksIn(i, next)) + horizon.monthsFrom[next];
        }
    }
}

// Sets what each offer bought on each day costs and covers: priced from the list in force on the
// first day it can be bought, and refunded at that list past the last day.
void SetPasses(Horizon& horizon, bool refunds)
{
    const sys_days refundDay = horizon.start + days{horizon.count};
    horizon.passes.resize(horizon.count);
    horizon.bought.resize(horizon.count);
    for (int i = 0; i < horizon.count; ++i) {
        const sys_days first = horizon.start + days{i};
        const bool oldPrices = BoughtBeforeRevision(horizon.before, first, horizon.today);
        const PriceList& prices = oldPrices ? horizon.before : horizon.after;
        for (std::size_t o = 0; o < horizon.offers.size(); ++o) {
            const PassOffer& offer = horizon.offers[o];
            const std::int64_t price = PassPrice(prices, offer.months, offer.offPeak);
            const auto end = (PeriodEnd(first, offer.months) - horizon.start).count();
            std::int64_t refund = 0;
            if (refunds && end > horizon.count)
                refund = PassRefund(offer.months,
                                    MonthsUsed(first, refundDay),
                                    price,
                                    PassPrice(prices, 1, offer.offPeak),
                                    PassPrice(prices, 3, offer.offPeak));
            const int inside = int(std::min<std::int64_t>(end, horizon.count));
            horizon.passes[i][o] = MakeSpan(horizon, i, inside, offer.offPeak, price, refund);
            horizon.bought[i][o] = {price, refund};
        }
    }
}

}  // namespace

Rides Horizon::PeaksIn(int from, int to) const
{
    const int cut = std::clamp(revision, from, to);
    return {peaksBefore[cut] - peaksBefore[from], peaksBefore[to] - peaksBefore[cut]};
}

WideAmount Horizon::CountPrice(const WayToPay& way, bool revised, std::int64_t travelDays) const
{
    PeriodResult scratch;
    scratch.months = 1;
    return *way.price(revised ? after : before, {&travelDays, 1}, scratch);
}

HorizonEnd EndOf(const PlanRequest& request)
{
    const sys_days yearEnd = PeriodEnd(request.start, 12);
    if (!request.lastDay)
        return {PeriodEnd(request.start, std::clamp(request.months, 1, 12)), false};
    if (*request.lastDay < request.start)
        throw std::invalid_argument("plan: the last day is before the first day");
    // Past a year the plan stops at the year's end and the commuter still rides on: no refund.
    const sys_days end = *request.lastDay + days{1};
    return {std::min(end, yearEnd), end <= yearEnd};
}

Horizon MakeHorizon(const PriceList& prices, std::span<const storage::Usage> usages, sys_days start, HorizonEnd end,
                    const std::optional<HeldPass>& held, sys_days today)
{
    Horizon horizon;
    horizon.start = start;
    horizon.today = today;
    const auto count = (end.end - start).count();
    horizon.days.assign(usages.begin(), usages.begin() + std::min<std::int64_t>(count, std::ssize(usages)));
    horizon.count = int(horizon.days.size());
    horizon.before = prices;
    horizon.after = RevisedPrices(prices);
    horizon.revisionDay = RevisionDay(prices);
    horizon.revision = horizon.revisionDay
                           ? int(std::clamp<std::int64_t>((*horizon.revisionDay - start).count(), 0, horizon.count))
                           : horizon.count;
    for (bool offPeak : {false, true}) {
        for (int k : PassPeriods) {
            if (PassPrice(prices, k, offPeak) > 0)
                horizon.offers.push_back({k, offPeak});
        }
    }
    horizon.icCard = prices.HasIcCard();
    SetCalendar(horizon);
    SetIcMonths(horizon);
    if (held && held->through >= start) {
        horizon.heldEnd = int(std::min<std::int64_t>((held->through - start).count() + 1, horizon.count));
        horizon.heldOffPeak = held->offPeak;
        horizon.held = MakeSpan(horizon, 0, horizon.heldEnd, held->offPeak, 0, 0);
    }
    SetPasses(horizon, end.refunds);
    return horizon;
}

}  // namespace velmo::planner::detail
