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
inline std::int64_t RateFor(const storage::RouteRecord& route, std::int64_t n)
{
    std::int64_t start = 0;
    std::int64_t rate = 0;
    bool found = false;
    for (const storage::IcBand& band : route.icBands) {
        if (band.from == 0)
            break;
        if (band.from <= n && (!found || band.from > start)) {
            start = band.from;
            rate = band.perMille;
            found = true;
        }
    }
    return rate;
}

// What the `rides` IC rides of one calendar month cost, ride by ride.
inline std::int64_t IcMonth(const storage::RouteRecord& route, std::int64_t rides)
{
    const std::int64_t fare = route.icFare;
    std::int64_t cost = 0;
    for (std::int64_t n = 1; n <= rides; ++n) {
        std::int64_t earned = Down(fare * route.icPointsPerMille, 1000) + route.icFixedPoints;
        if (route.icRuleShape == storage::IcRuleShape::RideBands)
            earned += Down(fare * RateFor(route, n), 1000);
        else if (route.icRuleShape == storage::IcRuleShape::MonthBand)
            earned += Down(fare * RateFor(route, rides), 1000);
        else if (route.icRebateFrom > 0 && n == route.icRebateFrom)
            earned += fare;
        else if (route.icRebateFrom > 0 && n > route.icRebateFrom)
            earned += Down(fare * route.icRebatePercent, 100);
        cost += fare - std::min(earned, fare);
    }
    return cost;
}

struct OraclePass {
    sys_days first;
    int months = 0;
    bool offPeak = false;
};

class BruteForce {
public:
    BruteForce(const storage::RouteRecord& route, const std::vector<storage::Usage>& days, sys_days start, int count)
        : route_(route), days_(days), start_(start), count_(count)
    {
    }

    // Returns: the least cost of every plan.
    WideAmount Least()
    {
        std::vector<OraclePass> passes;
        Visit(0, passes);
        return *least_;
    }

    // Returns: what the plan of `passes` costs with the cheapest per-ride way.
    WideAmount Cost(const std::vector<OraclePass>& passes) const
    {
        std::vector<bool> uncovered(count_), offPeakRide(count_);
        for (int i = 0; i < count_; ++i)
            uncovered[i] = days_[i] != storage::Usage::NotTravelled;
        WideAmount passCost = 0;
        for (const OraclePass& pass : passes) {
            passCost += Price(pass);
            for (sys_days day = pass.first; day < PassEnd(pass.first, pass.months) && day < End(); day += Day()) {
                const auto i = (day - start_).count();
                uncovered[i] = false;
                offPeakRide[i] = pass.offPeak && days_[i] == storage::Usage::Peak;
            }
        }
        std::optional<WideAmount> best;
        for (CostOption way : {CostOption::Ticket, CostOption::Coupon, CostOption::Prepaid, CostOption::IcCard}) {
            const std::optional<WideAmount> rides = RideCost(way, uncovered, offPeakRide);
            if (rides && (!best || *rides < *best))
                best = rides;
        }
        return passCost + *best;
    }

private:
    static std::chrono::days Day() { return std::chrono::days{1}; }
    sys_days End() const { return start_ + std::chrono::days{count_}; }

    std::int64_t Price(const OraclePass& pass) const
    {
        const int slot = pass.months == 1 ? 0 : pass.months == 3 ? 1 : 2;
        return pass.offPeak ? route_.offPeakPrice[slot] : route_.passPrice[pass.months - 1];
    }

    std::optional<WideAmount> RideCost(CostOption way, const std::vector<bool>& uncovered,
                                       const std::vector<bool>& offPeakRide) const
    {
        const bool ic = route_.icFare > 0;
        if (way == CostOption::Coupon && (route_.couponPrice <= 0 || route_.couponRides <= 0))
            return std::nullopt;
        if (way == CostOption::Prepaid && route_.prepaidPrice <= 0)
            return std::nullopt;
        if (way == CostOption::IcCard && !ic)
            return std::nullopt;
        // IC rides by calendar month, and the rides of the way.
        std::vector<std::int64_t> icRides;
        std::int64_t wayRides = 0;
        std::int64_t peakTickets = 0;
        unsigned month = 0;
        for (int i = 0; i < count_; ++i) {
            const unsigned thisMonth = unsigned(std::chrono::year_month_day{start_ + std::chrono::days{i}}.month());
            if (icRides.empty() || thisMonth != month)
                icRides.push_back(0);
            month = thisMonth;
            if (uncovered[i] && way == CostOption::IcCard)
                icRides.back() += 2;
            else if (uncovered[i])
                wayRides += 2;
            if (offPeakRide[i] && ic)
                icRides.back() += 1;
            else if (offPeakRide[i])
                ++peakTickets;
        }
        WideAmount cost = peakTickets * std::int64_t{route_.fare};
        for (std::int64_t rides : icRides)
            cost += IcMonth(route_, rides);
        const std::int64_t fares = wayRides * route_.fare;
        switch (way) {
        case CostOption::Coupon:
            return cost + wayRides / route_.couponRides * std::int64_t{route_.couponPrice} +
                   wayRides % route_.couponRides * std::int64_t{route_.fare};
        case CostOption::Prepaid: {
            const std::int64_t cards = route_.prepaidValue > 0 ? fares / route_.prepaidValue : 0;
            return cost + fares + WideAmount{cards} * (std::int64_t{route_.prepaidPrice} - route_.prepaidValue);
        }
        default:
            return cost + fares;
        }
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

    const storage::RouteRecord& route_;
    const std::vector<storage::Usage>& days_;
    sys_days start_;
    int count_;
    std::optional<WideAmount> least_;
};

}  // namespace velmo::planner::oracle
