#include "planner/fare_revision.h"

#include <gtest/gtest.h>

#include <limits>

#include "stored_prices.h"

namespace velmo::planner {
namespace {

using namespace std::chrono;

// Every field that a revision may change, and some it never does, set apart from each other.
PriceList RouteWithRevision()
{
    PriceList route;
    route.fare = 200;
    route.coupons.price = 2000;
    route.coupons.rides = 11;
    route.passes = {6290, 17930, 33960};
    route.prepaid.price = 1000;
    route.prepaid.value = 1100;
    route.icFare = 199;
    route.icRule.rebateFrom = 11;
    route.icRule.rebatePercent = 10;
    route.offPeakPasses = {5350, 15240, 0};
    // The 3-month off-peak price and the IC fare stay.
    route.revision = FareChange{.firstDay = 2026y / 3 / 14,
                                .fare = 210,
                                .icFare = 0,
                                .passes = {7840, 22350, 42340},
                                .offPeakPasses = {6670, 0, 36000}};
    return route;
}

TEST(FareRevisionTest, NewValuesAboveZeroHoldFromTheFirstDayAndNothingElseChanges)
{
    const PriceList route = RouteWithRevision();
    EXPECT_EQ(FaresOn(route, sys_days{2026y / 3 / 13}), route);

    PriceList expected = route;
    expected.fare = 210;
    expected.passes = {7840, 22350, 42340};
    expected.offPeakPasses = {6670, 15240, 0};  // no 6-month off-peak pass is sold: a new price adds none
    for (const sys_days day : {sys_days{2026y / 3 / 14}, sys_days{2040y / 1 / 1}})
        EXPECT_EQ(FaresOn(route, day), expected);
    EXPECT_EQ(RevisionDay(route), sys_days{2026y / 3 / 14});
}

// A new IC fare gives no IC card to a route that has none: the fare is for the card's users.
TEST(FareRevisionTest, ANewIcFareAddsNoCardToARouteWithoutOne)
{
    PriceList route = RouteWithRevision();
    route.icFare = 0;
    route.revision->icFare = 205;
    EXPECT_EQ(FaresOn(route, sys_days{2026y / 3 / 14}).icFare, 0);
    route.icFare = 199;
    EXPECT_EQ(FaresOn(route, sys_days{2026y / 3 / 14}).icFare, 205);
}

TEST(FareRevisionTest, NoRevisionWithoutAFirstDayOrBeyondTheCalendar)
{
    for (const std::int32_t firstDay :
         {0, -1, std::numeric_limits<std::int32_t>::min(), 2958466, std::numeric_limits<std::int32_t>::max()}) {
        // As the day number is stored.
        storage::RouteRecord stored = StoredRoute(RouteWithRevision());
        stored.revision.firstDay = firstDay;
        const PriceList route = PriceListOf(stored);
        EXPECT_EQ(RevisionDay(route), std::nullopt) << firstDay;
        EXPECT_EQ(FaresOn(route, sys_days{2100y / 1 / 1}), route) << firstDay;
    }
    // The last day number of the year 9999 still counts.
    storage::RouteRecord stored = StoredRoute(RouteWithRevision());
    stored.revision.firstDay = 2958465;
    EXPECT_EQ(RevisionDay(PriceListOf(stored)), sys_days{9999y / 12 / 31});
}

}  // namespace
}  // namespace velmo::planner
