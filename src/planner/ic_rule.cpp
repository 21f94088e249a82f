#include "planner/ic_rule.h"

#include <algorithm>
#include <array>

namespace velmo::planner {

namespace {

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

std::span<const IcBand> Bands(const IcRule& rule)
{
    return std::span(rule.bands).first(rule.bandCount);
}

// Returns: the rate in 0.1 % of the band with the largest start <= n; 0 when there is none. Of
// bands with equal starts the first listed holds.
std::int64_t BandRate(const IcRule& rule, std::int64_t n)
{
    const IcBand* holding = nullptr;
    for (const IcBand& band : Bands(rule)) {
        if (band.from <= n && (!holding || band.from > holding->from))
            holding = &band;
    }
    return holding ? holding->perMille : 0;
}

// Returns: what ride `ride` of a month of `monthRides` rides earns by the rule's shape alone.
std::int64_t ShapeEarning(const PriceList& prices, std::int64_t ride, std::int64_t monthRides)
{
    const std::int64_t fare = prices.icFare;
    const IcRule& rule = prices.icRule;
    switch (rule.shape) {
    case IcRuleShape::RideBands:
        return PerMilleOf(fare, BandRate(rule, ride));
    case IcRuleShape::MonthBand:
        return PerMilleOf(fare, BandRate(rule, monthRides));
    case IcRuleShape::OneFareBack:
        break;
    }
    if (rule.rebateFrom <= 0 || ride < rule.rebateFrom)
        return 0;
    return ride == rule.rebateFrom ? fare : FloorDivide(fare * rule.rebatePercent, 100);
}

}  // namespace

std::int64_t IcRideEarning(const PriceList& prices, std::int64_t ride, std::int64_t monthRides)
{
    const std::int64_t fare = prices.icFare;
    const std::int64_t earned = PerMilleOf(fare, prices.icRule.pointsPerMille) + prices.icRule.fixedPoints +
                                ShapeEarning(prices, ride, monthRides);
    // A ride never earns back more than its fare: no way to pay costs less than nothing.
    return std::min(earned, fare);
}

void IcRideEarnings(const PriceList& prices, std::int64_t monthRides, std::span<std::int64_t> earnings)
{
    const std::int64_t fare = prices.icFare;
    const std::int64_t points = PerMilleOf(fare, prices.icRule.pointsPerMille) + prices.icRule.fixedPoints;
    // The month's band holds for every ride of the month: its shape's part worked out once.
    const bool monthBand = prices.icRule.shape == IcRuleShape::MonthBand;
    const std::int64_t monthShape = monthBand ? ShapeEarning(prices, 1, monthRides) : 0;
    for (std::size_t k = 0; k < earnings.size(); ++k) {
        const std::int64_t ride = std::int64_t(k) + 1;
        const std::int64_t shape = monthBand ? monthShape : ShapeEarning(prices, ride, monthRides);
        earnings[k] = std::min(points + shape, fare);
    }
}

std::int64_t IcRideEarning(const PriceList& prices, std::int64_t ride)
{
    return IcRideEarning(prices, ride, ride);
}

std::int64_t IcMonthEarning(const PriceList& prices, std::int64_t rides)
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
    const IcRule& rule = prices.icRule;
    if (rule.rebateFrom > 0) {
        turn(rule.rebateFrom);
        turn(rule.rebateFrom + std::int64_t{1});
    }
    for (const IcBand& band : Bands(rule))
        turn(band.from);
    std::int64_t earned = 0;
    for (std::size_t t = 0; t + 1 < count; ++t)
        earned += (turns[t + 1] - turns[t]) * IcRideEarning(prices, turns[t], rides);
    return earned;
}

std::int64_t IcMonthCost(const PriceList& prices, std::int64_t rides)
{
    return rides * prices.icFare - IcMonthEarning(prices, rides);
}

}  // namespace velmo::planner
