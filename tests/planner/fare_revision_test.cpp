#include "planner/fare_revision.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmo::planner {
namespace {

using namespace std::chrono;

// Every field that a revision may change, and some it never does, set apart from each other.
storage::RouteRecord RouteWithRevision()
{
    storage::RouteRecord route;
    route.name = "A";
    route.fare = 200;
    route.couponPrice = 2000;
    route.couponRides = 11;
    route.passPrice = {6290, 0, 17930, 0, 0, 33960};
    route.prepaidPrice = 1000;
    route.prepaidValue = 1100;
    route.icFare = 199;
    route.icRebateFrom = 11;
    route.icRebatePercent = 10;
    route.offPeakPrice = {5350, 15240, 0};
    // 46095 is 14 March 2026; the 3-month off-peak price and the IC fare stay.
    route.revision = {.firstDay = 46095,
                      .fare = 210,
                      .icFare = 0,
                      .passPrice = {7840, 22350, 42340},
                      .offPeakPrice = {6670, 0, 36000}};
    return route;
}

TEST(FareRevisionTest, NewValuesAboveZeroHoldFromTheFirstDayAndNothingElseChanges)
{
    const storage::RouteRecord route = RouteWithRevision();
    EXPECT_EQ(FaresOn(route, sys_days{2026y / 3 / 13}), route);

    storage::RouteRecord expected = route;
    expected.fare = 210;
    expected.passPrice = {7840, 0, 22350, 0, 0, 42340};
    expected.offPeakPrice = {6670, 15240, 0};  // no 6-month off-peak pass is sold: a new price adds none
    for (const sys_days day : {sys_days{2026y / 3 / 14}, sys_days{2040y / 1 / 1}})
        EXPECT_EQ(FaresOn(route, day), expected);
    EXPECT_EQ(RevisionDay(route), sys_days{2026y / 3 / 14});
}

// A new IC fare gives no IC card to a route that has none: the fare is for the card's users.
TEST(FareRevisionTest, ANewIcFareAddsNoCardToARouteWithoutOne)
{
    storage::RouteRecord route = RouteWithRevision();
    route.icFare = 0;
    route.revision.icFare = 205;
    EXPECT_EQ(FaresOn(route, sys_days{2026y / 3 / 14}).icFare, 0);
    route.icFare = 199;
    EXPECT_EQ(FaresOn(route, sys_days{2026y / 3 / 14}).icFare, 205);
}

TEST(FareRevisionTest, NoRevisionWithoutAFirstDayOrBeyondTheCalendar)
{
    for (const std::int32_t firstDay :
         {0, -1, std::numeric_limits<std::int32_t>::min(), 2958466, std::numeric_limits<std::int32_t>::max()}) {
        storage::RouteRecord route = RouteWithRevision();
        route.revision.firstDay = firstDay;
        EXPECT_EQ(RevisionDay(route), std::nullopt) << firstDay;
        EXPECT_EQ(FaresOn(route, sys_days{2100y / 1 / 1}), route) << firstDay;
    }
    // The last day number of the year 9999 still counts.
    storage::RouteRecord route = RouteWithRevision();
    route.revision.firstDay = 2958465;
    EXPECT_EQ(RevisionDay(route), sys_days{9999y / 12 / 31});
}

}  // namespace
}  // namespace velmo::planner
