#pragma once
// The reference for the plan tests: every plan of a short horizon, priced ride by ride from the
// rules as a commuter reads them, without the planner's pricing, period ends or rounding.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "planner/pricing.h"
#include "storage/routes.h"
#include "storage/usage_days.h"

namespace velmo::planner::oracle {

using std::chrono::sys_days;

// The first day after a pass of `months` months from `first`: the same day number that many
// months on, or the 1st of the month after when that month is too short.
inline sys_days PassEnd(sys_days first, int months)
{
    using namespace std::chrono;
    const year_month_day date{first};
    const year_month_day same = date + std::chrono::months{months};
    if (same.ok())
        return sys_days{same};
    return sys_days{same.year() / same.month() / last} + days{1};
}

// Rounds a quotient down, through long double (exact for these sizes).
inline std::int64_t Down(std::int64_t numerator, std::int64_t denominator)
{
    return static_cast<std::int64_t>(std::floor(static_cast<long double>(numerator) / denominator));
}

// The rate in 0.1 % that ride number `n` falls under: the band with the largest start <= n.
inline std::int64_t RateFor(const PriceList& route, std::int64_t n)
{
    std::int64_t start = 0;
    std::int64_t rate = 0;
    bool found = false;
    for (std::size_t b = 0; b < route.icRule.bandCount; ++b) {
        const IcBand& band = route.icRule.bands[b];
        if (band.from <= n && (!found || band.from > start)) {
            start = band.from;
            rate = band.perMille;
            found = true;
        }
    }
    return rate;
}

// What the IC rides of one calendar month cost, ride by ride, each at its own fare (in date order).
inline std::int64_t IcMonth(const PriceList& route, const std::vector<std::int64_t>& fares)
{
    const auto rides = std::int64_t(fares.size());
    std::int64_t cost = 0;
    for (std::int64_t n = 1; n <= rides; ++n) {
        const std::int64_t fare = fares[n - 1];
        std::int64_t earned = Down(fare * route.icRule.pointsPerMille, 1000) + route.icRule.fixedPoints;
        if (route.icRule.shape == IcRuleShape::RideBands)
            earned += Down(fare * RateFor(route, n), 1000);
        else if (route.icRule.shape == IcRuleShape::MonthBand)
            earned += Down(fare * RateFor(route, rides), 1000);
        else if (route.icRule.rebateFrom > 0 && n == route.icRule.rebateFrom)
            earned += fare;
        else if (route.icRule.rebateFrom > 0 && n > route.icRule.rebateFrom)
            earned += Down(fare * route.icRule.rebatePercent, 100);
        cost += fare - std::min(earned, fare);
    }
    return cost;
}

// What the `rides` IC rides of one calendar month cost at the route's IC fare.
inline std::int64_t IcMonth(const PriceList& route, std::int64_t rides)
{
    return IcMonth(route, std::vector<std::int64_t>(rides, route.icFare));
}

// The refund of a pass of `months` months bought at `price`, given back on the day after it has
// been used for `used` months (part months whole), with `one` and `three` the 1- and 3-month prices
// of the same kind and price list.
inline std::int64_t Refund(int months, int used, std::int64_t price, std::int64_t one, std::int64_t three)
{
    if (used >= months)
        return 0;
    struct Charge {
        int ones;
        int threes;
    };
    constexpr Charge charges[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    const Charge charge = charges[used];
    if ((charge.ones > 0 && one <= 0) || (charge.threes > 0 && three <= 0))
        return 0;
    const std::int64_t back = price - charge.ones * one - charge.threes * three - 220;
    return back > 0 ? back : 0;
}

// What the plan knows besides the route and the days.
struct Extras {
    int heldDays = 0;  // the first days, covered by a pass already held
    bool heldOffPeak = false;
    std::optional<sys_days> today;  // the day the plan is made; the first day when not given
    bool refunds = false;           // the horizon ends at a last day: passes running past it are refunded
};

struct OraclePass {
    sys_days first;
    int months = 0;
    bool offPeak = false;
};

class BruteForce {
public:
    BruteForce(const PriceList& route, const std::vector<storage::Usage>& days, sys_days start, int count,
               Extras extras = {})
        : route_(route), days_(days), start_(start), count_(count), extras_(extras)
    {
        // A plan from the past is made on its first day.
        today_ = extras_.today && *extras_.today < start_ ? *extras_.today : start_;
        if (route.revision) {
            const FareChange& revision = *route.revision;
            revision_ = revision.firstDay;
            auto change = [](std::int64_t& value, std::int64_t to) {
                if (value > 0 && to > 0)
                    value = to;
            };
            change(revised_.fare, revision.fare);
            change(revised_.icFare, revision.icFare);
            change(revised_.passes.oneMonth, revision.passes.oneMonth);
            change(revised_.passes.threeMonths, revision.passes.threeMonths);
            change(revised_.passes.sixMonths, revision.passes.sixMonths);
            change(revised_.offPeakPasses.oneMonth, revision.offPeakPasses.oneMonth);
            change(revised_.offPeakPasses.threeMonths, revision.offPeakPasses.threeMonths);
            change(revised_.offPeakPasses.sixMonths, revision.offPeakPasses.sixMonths);
        }
    }

    // Returns: whether a pass from `first` is bought at the old prices: some day from 14 days
    // before it, and not before the plan is made, comes before the revision.
    bool OldPrice(sys_days first) const
    {
        sys_days earliest = first - std::chrono::days{14};
        if (earliest < today_)
            earliest = today_;
        return !revision_ || earliest < *revision_;
    }

    std::int64_t Price(const OraclePass& pass) const
    {
        return PriceIn(OldPrice(pass.first) ? route_ : revised_, pass.months, pass.offPeak);
    }

    // Returns: what the pass gives back on the day after the last day.
    std::int64_t RefundOf(const OraclePass& pass) const
    {
        const sys_days refundDay = End();
        if (!extras_.refunds || PassEnd(pass.first, pass.months) <= refundDay)
            return 0;
        int used = 1;
        while (PassEnd(pass.first, used) <= refundDay)
            ++used;
        const PriceList& prices = OldPrice(pass.first) ? route_ : revised_;
        return Refund(pass.months,
                      used,
                      PriceIn(prices, pass.months, pass.offPeak),
                      PriceIn(prices, 1, pass.offPeak),
                      PriceIn(prices, 3, pass.offPeak));
    }

    // Returns: the least cost of every plan.
    WideAmount Least()
    {
        std::vector<OraclePass> passes;
        Visit(extras_.heldDays, passes);
        return *least_;
    }

    // Returns: what the plan of `passes` costs with the cheapest per-ride way, or with `only` that
    // way (nothing when the route does not offer it).
    std::optional<WideAmount> Cost(const std::vector<OraclePass>& passes, std::optional<CostOption> only) const
    {
        std::vector<bool> uncovered(count_), offPeakRide(count_);
        for (int i = 0; i < count_; ++i) {
            const bool held = i < extras_.heldDays;
            uncovered[i] = !held && days_[i] != storage::Usage::NotTravelled;
            offPeakRide[i] = held && extras_.heldOffPeak && days_[i] == storage::Usage::Peak;
        }
        WideAmount passCost = 0;
        for (const OraclePass& pass : passes) {
            passCost += Price(pass) - RefundOf(pass);
            for (sys_days day = pass.first; day < PassEnd(pass.first, pass.months) && day < End(); day += Day()) {
                const auto i = (day - start_).count();
                uncovered[i] = false;
                offPeakRide[i] = pass.offPeak && days_[i] == storage::Usage::Peak;
            }
        }
        std::optional<WideAmount> best;
        for (CostOption way : {CostOption::Ticket, CostOption::Coupon, CostOption::Prepaid, CostOption::IcCard}) {
            if (only && way != *only)
                continue;
            const std::optional<WideAmount> rides = RideCost(way, uncovered, offPeakRide);
            if (rides && (!best || *rides < *best))
                best = rides;
        }
        if (!best)
            return std::nullopt;
        return passCost + *best;
    }

    WideAmount Cost(const std::vector<OraclePass>& passes) const { return *Cost(passes, std::nullopt); }

private:
    static std::chrono::days Day() { return std::chrono::days{1}; }
    sys_days End() const { return start_ + std::chrono::days{count_}; }

    static std::int64_t PriceIn(const PriceList& prices, int months, bool offPeak)
    {
        const PassPrices& list = offPeak ? prices.offPeakPasses : prices.passes;
        return months == 1 ? list.oneMonth : months == 3 ? list.threeMonths : list.sixMonths;
    }

    // The fares in force on day i.
    const PriceList& FaresOn(int i) const
    {
        return revision_ && start_ + std::chrono::days{i} >= *revision_ ? revised_ : route_;
    }

    // What `rides` rides cost by `way` at `fares`, all together.
    std::optional<WideAmount> AllTogether(CostOption way, const PriceList& fares, std::int64_t rides) const
    {
        const std::int64_t paid = rides * fares.fare;
        switch (way) {
        case CostOption::Coupon:
            return rides / route_.coupons.rides * std::int64_t{route_.coupons.price} +
                   rides % route_.coupons.rides * std::int64_t{fares.fare};
        case CostOption::Prepaid: {
            const std::int64_t cards = route_.prepaid.value > 0 ? paid / route_.prepaid.value : 0;
            return paid + WideAmount{cards} * (std::int64_t{route_.prepaid.price} - route_.prepaid.value);
        }
        default:
            return paid;
        }
    }

    std::optional<WideAmount> RideCost(CostOption way, const std::vector<bool>& uncovered,
                                       const std::vector<bool>& offPeakRide) const
    {
        const bool ic = route_.icFare > 0;
        if (way == CostOption::Coupon && (route_.coupons.price <= 0 || route_.coupons.rides <= 0))
            return std::nullopt;
        if (way == CostOption::Prepaid && route_.prepaid.price <= 0)
            return std::nullopt;
        if (way == CostOption::IcCard && !ic)
            return std::nullopt;
        // The fares of the IC rides by calendar month, and the rides of the way before the
        // revision and from it.
        std::vector<std::vector<std::int64_t>> icFares;
        std::int64_t wayRidesBefore = 0;
        std::int64_t wayRidesAfter = 0;
        WideAmount cost = 0;
        unsigned month = 0;
        for (int i = 0; i < count_; ++i) {
            const unsigned thisMonth = unsigned(std::chrono::year_month_day{start_ + std::chrono::days{i}}.month());
            if (icFares.empty() || thisMonth != month)
                icFares.emplace_back();
            month = thisMonth;
            const PriceList& fares = FaresOn(i);
            const bool revised = &fares == &revised_;
            if (uncovered[i] && way == CostOption::IcCard)
                icFares.back().insert(icFares.back().end(), 2, fares.icFare);
            else if (uncovered[i])
                (revised ? wayRidesAfter : wayRidesBefore) += 2;
            if (offPeakRide[i] && ic)
                icFares.back().push_back(fares.icFare);
            else if (offPeakRide[i])
                cost += fares.fare;
        }
        for (const std::vector<std::int64_t>& fares : icFares)
            cost += IcMonth(route_, fares);
        return cost + *AllTogether(way, route_, wayRidesBefore) + *AllTogether(way, revised_, wayRidesAfter);
    }

    void Visit(int day, std::vector<OraclePass>& passes)
    {
        if (day >= count_) {
            const WideAmount total = Cost(passes);
            if (!least_ || total < *least_)
                least_ = total;
            return;
        }
        Visit(day + 1, passes);
        for (bool offPeak : {false, true}) {
            for (int months : {1, 3, 6}) {
                const OraclePass pass{start_ + std::chrono::days{day}, months, offPeak};
                if (Price(pass) <= 0)
                    continue;
                passes.push_back(pass);
                Visit(int(std::min<std::int64_t>((PassEnd(pass.first, months) - start_).count(), count_)), passes);
                passes.pop_back();
            }
        }
    }

    const PriceList& route_;
    PriceList revised_ = route_;
    std::optional<sys_days> revision_;
    const std::vector<storage::Usage>& days_;
    sys_days start_;
    int count_;
    Extras extras_;
    sys_days today_;
    std::optional<WideAmount> least_;
};

}  // namespace velmo::planner::oracle
