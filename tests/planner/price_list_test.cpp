// The one place where a stored route becomes the planner's prices: every field from its bytes'
// slot, and what a hand-edited record holds read as the pricing has always read it.

#include "planner/price_list.h"

#include "stored_prices.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmo::planner {
namespace {

using namespace std::chrono;

// Every price of a different value, so that a field read from the wrong slot shows.
storage::RouteRecord EveryField()
{
    storage::RouteRecord route;
    route.fare = 200;
    route.couponPrice = 2000;
    route.couponRides = 11;
    route.passPrice = {6290, 0, 17930, 0, 0, 33960};  // the k-month price at k - 1
    route.prepaidPrice = 1000;
    route.prepaidValue = 1100;
    route.icFare = 199;
    route.icRebateFrom = 11;
    route.icRebatePercent = 10;
    route.icPointsPerMille = 5;
    route.icFixedPoints = 2;
    route.icRuleShape = storage::IcRuleShape::RideBands;
    route.icBands = {storage::IcBand{5, 20}, storage::IcBand{10, 40}, storage::IcBand{0, 0}, storage::IcBand{30, 90}};
    route.offPeakPrice = {5350, 15240, 30100};  // 1, 3, 6 months
    // 46095 days after 30 December 1899 is 14 March 2026 (Python: date(2026,3,14) - date(1899,12,30)).
    route.revision = {.firstDay = 46095,
                      .fare = 210,
                      .icFare = 205,
                      .passPrice = {7840, 22350, 42340},
                      .offPeakPrice = {6670, 19000, 36000}};
    return route;
}

TEST(PriceListTest, EveryPriceComesFromItsOwnField)
{
    PriceList expected;
    expected.fare = 200;
    expected.icFare = 199;
    expected.icRule.shape = IcRuleShape::RideBands;
    expected.icRule.rebateFrom = 11;
    expected.icRule.rebatePercent = 10;
    expected.icRule.pointsPerMille = 5;
    expected.icRule.fixedPoints = 2;
    expected.icRule.bands[0] = {5, 20};
    expected.icRule.bands[1] = {10, 40};
    expected.icRule.bandCount = 2;  // a start of 0 ends the list: the band after it is not used
    expected.coupons = {2000, 11};
    expected.prepaid = {1000, 1100};
    expected.passes = {6290, 17930, 33960};
    expected.offPeakPasses = {5350, 15240, 30100};
    expected.revision = FareChange{sys_days{2026y / 3 / 14}, 210, 205, {7840, 22350, 42340}, {6670, 19000, 36000}};
    EXPECT_EQ(PriceListOf(EveryField()), expected);
}

// The tests' own way back to a record, for the tests that go through the data files.
TEST(PriceListTest, TheTestsStoredRouteHoldsTheSamePrices)
{
    const PriceList prices = PriceListOf(EveryField());
    EXPECT_EQ(PriceListOf(StoredRoute(prices)), prices);
}

TEST(PriceListTest, PassesAreAskedForByTheirLength)
{
    const PriceList prices = PriceListOf(EveryField());
    const struct {
        int months;
        std::int64_t regular;
        std::int64_t offPeak;
    } cases[] = {{1, 6290, 5350}, {2, 0, 0}, {3, 17930, 15240}, {4, 0, 0}, {5, 0, 0}, {6, 33960, 30100}, {12, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(prices.passes.Of(c.months), c.regular) << c.months;
        EXPECT_EQ(prices.offPeakPasses.Of(c.months), c.offPeak) << c.months;
    }
}

// Day 2958465 is 31 December 9999, the last day the program handles; one past it is none.
TEST(PriceListTest, ARevisionDayOutsideTheCalendarIsNoRevision)
{
    const struct {
        std::int32_t dayNumber;
        std::optional<sys_days> firstDay;
    } cases[] = {{0, std::nullopt},
                 {-5, std::nullopt},
                 {1, sys_days{1899y / 12 / 31}},
                 {2958465, sys_days{9999y / 12 / 31}},
                 {2958466, std::nullopt},
                 {std::numeric_limits<std::int32_t>::max(), std::nullopt}};
    for (const auto& c : cases) {
        storage::RouteRecord route = EveryField();
        route.revision.firstDay = c.dayNumber;
        const PriceList prices = PriceListOf(route);
        EXPECT_EQ(prices.revision.has_value(), c.firstDay.has_value()) << c.dayNumber;
        if (prices.revision && c.firstDay)
            EXPECT_EQ(prices.revision->firstDay, *c.firstDay) << c.dayNumber;
    }
}

TEST(PriceListTest, AShapeByteOfNoKnownShapeReadsAsOneFareBack)
{
    const struct {
        std::uint8_t byte;
        IcRuleShape shape;
    } cases[] = {{0, IcRuleShape::OneFareBack},
                 {1, IcRuleShape::RideBands},
                 {2, IcRuleShape::MonthBand},
                 {3, IcRuleShape::OneFareBack},
                 {255, IcRuleShape::OneFareBack}};
    for (const auto& c : cases) {
        storage::RouteRecord route = EveryField();
        route.icRuleShape = storage::IcRuleShape(c.byte);
        EXPECT_EQ(PriceListOf(route).icRule.shape, c.shape) << int(c.byte);
    }
}

TEST(PriceListTest, WhatARouteOffers)
{
    PriceList prices = PriceListOf(storage::RouteRecord{});
    EXPECT_FALSE(prices.HasIcCard());
    EXPECT_FALSE(prices.HasCoupons());
    EXPECT_FALSE(prices.HasPrepaidCard());
    prices = PriceListOf(EveryField());
    EXPECT_TRUE(prices.HasIcCard());
    EXPECT_TRUE(prices.HasCoupons());
    EXPECT_TRUE(prices.HasPrepaidCard());
    // Rides per book of 0 or less (a hand-edited file) leave no way to count books: no coupons.
    prices.coupons.rides = 0;
    EXPECT_FALSE(prices.HasCoupons());
}

}  // namespace
}  // namespace velmo::planner
