/*
 * Works out a route's prices on either side of its fare revision, as a copy of the stored list
 * with the new values laid over it, so a caller can hold both lists at once.
 */
#include "planner/fare_revision.h"

namespace velmo::planner {

namespace {

void Replace(std::int64_t& value, std::int64_t with)
{
    if (with > 0)
        value = with;
}

// A new price adds no pass that the route does not sell.
void ReplaceSold(PassPrices& passes, const PassPrices& with)
{
    for (int months : PassPeriods) {
        // With a 3-month pass at 30000 and no 6-month pass, new prices of 31000 and 60000 change
        // only the first.
        if (passes.Of(months) > 0)
            Replace(passes.Of(months), with.Of(months));
    }
}

}  // namespace

std::optional<std::chrono::sys_days> RevisionDay(const PriceList& prices)
{
    if (!prices.revision)
        return std::nullopt;
    return prices.revision->firstDay;
}

PriceList RevisedPrices(const PriceList& prices)
{
    PriceList revised = prices;
    if (!prices.revision)
        return revised;
    const FareChange& change = *prices.revision;
    Replace(revised.fare, change.fare);
    // Keeps a new IC fare from giving the card to a route without one.
    if (prices.HasIcCard())
        Replace(revised.icFare, change.icFare);
    ReplaceSold(revised.passes, change.passes);
    ReplaceSold(revised.offPeakPasses, change.offPeakPasses);
    return revised;
}

PriceList FaresOn(const PriceList& prices, std::chrono::sys_days day)
{
    const auto revisionDay = RevisionDay(prices);
    return revisionDay && day >= *revisionDay ? RevisedPrices(prices) : prices;
}

}  // namespace velmo::planner
