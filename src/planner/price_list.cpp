#include "planner/price_list.h"

#include "storage/day_number.h"

namespace velmo::planner {

namespace {

IcRuleShape ShapeOf(storage::IcRuleShape stored)
{
    switch (stored) {
    case storage::IcRuleShape::RideBands:
        return IcRuleShape::RideBands;
    case storage::IcRuleShape::MonthBand:
        return IcRuleShape::MonthBand;
    case storage::IcRuleShape::OneFareBack:
        break;
    }
    // Also a byte of no known shape, kept as read in the record.
    return IcRuleShape::OneFareBack;
}

IcRule RuleOf(const storage::RouteRecord& route)
{
    IcRule rule;
    rule.shape = ShapeOf(route.icRuleShape);
    rule.rebateFrom = route.icRebateFrom;
    rule.rebatePercent = route.icRebatePercent;
    rule.pointsPerMille = route.icPointsPerMille;
    rule.fixedPoints = route.icFixedPoints;
    for (const storage::IcBand& band : route.icBands) {
        if (band.from == 0)
            break;
        rule.bands[rule.bandCount++] = {band.from, band.perMille};
    }
    return rule;
}

// The record keeps the k-month price at [k - 1] and the off-peak and revised prices by 1, 3, 6.
PassPrices PassesOf(const std::array<std::int32_t, 6>& byMonths)
{
    return {byMonths[0], byMonths[2], byMonths[5]};
}

PassPrices PassesOf(const std::array<std::int32_t, 3>& byLength)
{
    return {byLength[0], byLength[1], byLength[2]};
}

std::optional<FareChange> RevisionOf(const storage::FareRevision& stored)
{
    // Past the year 9999 (a hand-edited record) the revision never takes effect.
    if (stored.firstDay <= 0 || stored.firstDay > storage::LastDayNumber)
        return std::nullopt;
    return FareChange{storage::DateOfDayNumber(stored.firstDay),
                      stored.fare,
                      stored.icFare,
                      PassesOf(stored.passPrice),
                      PassesOf(stored.offPeakPrice)};
}

}  // namespace

PriceList PriceListOf(const storage::RouteRecord& route)
{
    PriceList prices;
    prices.fare = route.fare;
    prices.icFare = route.icFare;
    prices.icRule = RuleOf(route);
    prices.coupons = {route.couponPrice, route.couponRides};
    prices.prepaid = {route.prepaidPrice, route.prepaidValue};
    prices.passes = PassesOf(route.passPrice);
    prices.offPeakPasses = PassesOf(route.offPeakPrice);
    prices.revision = RevisionOf(route.revision);
    return prices;
}

}  // namespace velmo::planner
