/*
 * Copies each price into the record field that PriceListOf reads it from, narrowed to 16 or 32
 * bits, so a test's prices must fit those widths. What the list lacks, such as a revision or
 * further bands, keeps the record's defaults. The record is only built in memory; storing it is
 * left to the caller.
 */
#pragma once
// A stored route that holds a price list, for tests that go through the data files: the inverse of
// PriceListOf, checked by a round trip in price_list_test.cpp.

#include <string>

#include "planner/price_list.h"
#include "storage/day_number.h"
#include "storage/routes.h"

namespace velmo::planner {

inline storage::RouteRecord StoredRoute(const PriceList& prices, const std::string& name = "A")
{
    storage::RouteRecord route;
    route.name = name;
    route.fare = std::int32_t(prices.fare);
    route.icFare = std::int32_t(prices.icFare);
    route.couponPrice = std::int32_t(prices.coupons.price);
    route.couponRides = std::int16_t(prices.coupons.rides);
    route.prepaidPrice = std::int32_t(prices.prepaid.price);
    route.prepaidValue = std::int32_t(prices.prepaid.value);
    for (int slot = 0; slot < 3; ++slot) {
        // The two arrays are indexed differently: for 1, 3 and 6 months the regular prices go to
        // 0, 2 and 5, the off-peak ones to 0, 1 and 2.
        const int months = PassPeriods[slot];
        route.passPrice[months - 1] = std::int32_t(prices.passes.Of(months));
        route.offPeakPrice[slot] = std::int32_t(prices.offPeakPasses.Of(months));
    }
    const IcRule& rule = prices.icRule;
    // Converted by number, so both IcRuleShape enums must give a shape the same value.
    route.icRuleShape = storage::IcRuleShape(rule.shape);
    route.icRebateFrom = std::int16_t(rule.rebateFrom);
    route.icRebatePercent = std::int16_t(rule.rebatePercent);
    route.icPointsPerMille = std::int16_t(rule.pointsPerMille);
    route.icFixedPoints = std::int16_t(rule.fixedPoints);
    // Only the bands in use are written; on reading, a start of 0 ends the list.
    for (std::size_t b = 0; b < rule.bandCount; ++b)
        route.icBands[b] = {std::int16_t(rule.bands[b].from), std::int16_t(rule.bands[b].perMille)};
    if (prices.revision) {
        const FareChange& change = *prices.revision;
        // Reading takes a day number of 0 or less as no revision, whatever prices stand beside it.
        route.revision.firstDay = std::int32_t(storage::DayNumber(change.firstDay));
        route.revision.fare = std::int32_t(change.fare);
        route.revision.icFare = std::int32_t(change.icFare);
        for (int slot = 0; slot < 3; ++slot) {
            // Unlike the route's own passPrice, this one goes by slot.
            route.revision.passPrice[slot] = std::int32_t(change.passes.Of(PassPeriods[slot]));
            route.revision.offPeakPrice[slot] = std::int32_t(change.offPeakPasses.Of(PassPeriods[slot]));
        }
    }
    return route;
}

}  // namespace velmo::planner
