/*
 * Checks what an IC card earns and costs under its rebate rules, and when it beats the ticket, the
 * pass and the prepaid card. The tests climb from a single ride to a month, then to a period
 * across two months, the choice of the winner and the printed block. IcRoute fills a price list
 * directly, while ShapedRoute goes through the stored record and PriceListOf, so that the
 * conversion of the bands is tested too. The flat rebate is in percent, but points and band rates
 * are per mille; a ride's earning is rounded down to whole yen.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "planner/pricing.h"
#include "planner/report.h"
#include "stored_prices.h"
#include "support/report_lines.h"

namespace velmo::planner {
namespace {

using namespace std::chrono;

// The ticket fare of 170 and the pass at 100,000 yen keep both dearer than a card at 168 yen, so a
// period comparison on such a route turns on the card. A test that needs other rivals must
// overwrite them.
PriceList IcRoute(std::int32_t fare, std::int16_t rebateFrom, std::int16_t percent, std::int16_t perMille)
{
    PriceList route;
    route.fare = 170;
    route.passes.oneMonth = 100000;
    route.icFare = fare;
    route.icRule.rebateFrom = rebateFrom;
    route.icRule.rebatePercent = percent;
    route.icRule.pointsPerMille = perMille;
    return route;
}

TEST(IcCardTest, WhatEachRideOfAMonthEarns)
{
    // With both rules on a 1000-yen fare, ride 1 would earn 1000 + 5 and is cut to 1000; ride 2
    // earns 100 by the rate and 5 in points, 105 together.
    const struct {
        const char* name;
        PriceList route;
        std::int64_t ride;
        std::int64_t earned;
    } cases[] = {
        {"9th ride: nothing yet", IcRoute(168, 10, 10, 0), 9, 0},
        {"10th ride: the whole fare", IcRoute(168, 10, 10, 0), 10, 168},
        {"11th ride: 10% rounded down", IcRoute(168, 10, 10, 0), 11, 16},
        {"40th ride", IcRoute(168, 10, 10, 0), 40, 16},
        {"T = 0: no rebate at the 10th", IcRoute(168, 0, 10, 0), 10, 0},
        {"T = 0: none after it", IcRoute(168, 0, 10, 0), 11, 0},
        {"T < 0 as T = 0", IcRoute(168, -3, 10, 0), 11, 0},
        {"points only: 0.5% of 1000", IcRoute(1000, 0, 0, 5), 1, 5},
        {"points rounded down: 0.5% of 168", IcRoute(168, 0, 0, 5), 3, 0},
        {"points and the rebate together: never more than the fare", IcRoute(1000, 1, 10, 5), 1, 1000},
        {"points and the rate after it", IcRoute(1000, 1, 10, 5), 2, 105},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IcRideEarning(c.route, c.ride), c.earned) << c.name;
}

TEST(IcCardTest, AMonthEarnsTheSumOfItsRides)
{
    // The fourth route mixes both rates at a fare that divides by neither: 25 % of 483 is 120.75
    // and 15 per mille is 7.245, so a month's sum that rounds once at the end would drift from the
    // sum of its rides.
    const PriceList routes[] = {
        IcRoute(168, 10, 10, 0),
        IcRoute(168, 0, 10, 0),
        IcRoute(1000, 0, 0, 5),
        IcRoute(483, 1, 25, 15),
        IcRoute(200, 3, -10, -7),  // hand-edited negative rates round down
    };
    for (const auto& route : routes) {
        std::int64_t sum = 0;
        for (std::int64_t rides = 0; rides <= 70; ++rides) {
            // The comparison comes before the addition: at this point sum holds rides 1 to
            // `rides`, which makes the first pass check that an empty month earns 0.
            EXPECT_EQ(IcMonthEarning(route, rides), sum) << route.icFare << " " << rides;
            sum += IcRideEarning(route, rides + 1);
        }
    }
    // Worked out apart from IcRideEarning, since the loop above would still pass if both functions
    // shared the same mistake: ride 10 returns 168, rides 11 and 12 return 16 each.
    EXPECT_EQ(IcMonthEarning(IcRoute(168, 10, 10, 0), 12), 168 + 16 + 16);
}

// The bands as the route form stores them: a start of 0 ends the list.
PriceList ShapedRoute(IcRuleShape shape, std::array<storage::IcBand, storage::IcBandCount> bands)
{
    // The base route has no rebate and no points, so whatever a shaped route earns comes from its
    // bands.
    storage::RouteRecord stored = StoredRoute(IcRoute(200, 0, 0, 0));
    // The cast carries the number over, so the planner's and the storage's enumerators must keep
    // equal values.
    stored.icRuleShape = storage::IcRuleShape(shape);
    stored.icBands = bands;
    return PriceListOf(stored);
}

TEST(IcCardTest, WhatEachRideEarnsUnderEveryShape)
{
    // A band is the ride number it starts at and its rate per mille: 100 on a fare of 200 earns 20
    // yen. RideBands looks up the ride's own number, MonthBand the number of rides in the whole
    // month.
    const auto hankyu = ShapedRoute(IcRuleShape::RideBands, {{{11, 100}, {31, 150}}});
    const auto unsorted = ShapedRoute(IcRuleShape::RideBands, {{{31, 150}, {11, 100}}});
    const auto tobu = ShapedRoute(IcRuleShape::MonthBand, {{{8, 40}, {16, 80}, {24, 120}}});
    // If the list did not end at the zero start, ride 3 would fall into the band from ride 2 and
    // earn 100 yen.
    const auto afterEnd = ShapedRoute(IcRuleShape::RideBands, {{{5, 100}, {0, 0}, {2, 500}}});
    const auto sameStart = ShapedRoute(IcRuleShape::RideBands, {{{11, 100}, {11, 150}}});
    auto negative = ShapedRoute(IcRuleShape::RideBands, {{{1, -15}}});
    negative.icFare = 199;
    storage::RouteRecord unknownShape = StoredRoute(IcRoute(200, 10, 10, 0));
    // The odd value can be set on the stored record alone; PriceListOf then has to turn it into
    // the flat rule, under which ride 10 returns the whole fare.
    unknownShape.icRuleShape = storage::IcRuleShape(7);  // a byte of no known shape
    const PriceList unknown = PriceListOf(unknownShape);
    auto flatAndFixed = IcRoute(200, 0, 0, 5);
    flatAndFixed.icRule.fixedPoints = 5;
    // 90 % from the band and 30 % in points would be 180 + 60 = 240 yen on a 200-yen ride, which
    // the cap brings down to 200.
    auto tooMuch = ShapedRoute(IcRuleShape::MonthBand, {{{1, 900}}});
    tooMuch.icRule.pointsPerMille = 300;
    const struct {
        const char* name;
        PriceList route;
        std::int64_t ride;
        std::int64_t monthRides;
        std::int64_t earned;
    } cases[] = {
        {"bands: before the first band", hankyu, 10, 40, 0},
        {"bands: ride 11 earns 10 %", hankyu, 11, 40, 20},
        {"bands: ride 30 still 10 %", hankyu, 30, 40, 20},
        {"bands: ride 31 earns 15 %", hankyu, 31, 40, 30},
        {"bands in any order", unsorted, 20, 40, 20},
        {"a start of 0 ends the list", afterEnd, 3, 40, 0},
        {"equal starts: the first listed holds", sameStart, 11, 40, 20},
        {"month's band: 15 rides, 4 %", tobu, 1, 15, 8},
        {"month's band: 16 rides raise ride 1 to 8 %", tobu, 1, 16, 16},
        {"month's band: under 8 rides nothing", tobu, 7, 7, 0},
        {"negative rate rounds down: 199 x -1.5 % = -2.985", negative, 1, 1, -3},
        {"a shape byte of no shape reads as one fare back", unknown, 10, 10, 200},
        {"flat 0.5 % and 5 yen fixed on every ride", flatAndFixed, 1, 1, 6},
        {"never more than the fare", tooMuch, 1, 1, 200},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IcRideEarning(c.route, c.ride, c.monthRides), c.earned) << c.name;
}

TEST(IcCardTest, MonthsUnderEveryShapeCostTheirRides)
{
    const auto kintetsu = ShapedRoute(IcRuleShape::MonthBand, {{{11, 100}}});
    const auto hankyu = ShapedRoute(IcRuleShape::RideBands, {{{11, 100}, {31, 150}}});
    // The month's band is reached on the last ride: the 11th lowers every ride of the month.
    EXPECT_EQ(IcMonthCost(kintetsu, 10), 2000);
    // 1,980 yen, less than the 2,000 for ten rides: under a month's band the cost may fall as
    // rides are added.
    EXPECT_EQ(IcMonthCost(kintetsu, 11), 11 * 180);
    EXPECT_EQ(IcMonthCost(hankyu, 32), 10 * 200 + 20 * 180 + 2 * 170);
    // The rebate and the points would each return the full 100 yen. Without the cap on their sum a
    // ride would cost -100 yen and the month would go below zero.
    auto capped = IcRoute(100, 1, 100, 1000);  // the form's extremes together
    for (std::int64_t rides = 0; rides <= 62; ++rides)
        EXPECT_GE(IcMonthCost(capped, rides), 0) << rides;

    // A period across a month boundary: 20 January to 19 February 2025, every day; ride 11 of
    // each month starts the band afresh.
    std::array<storage::Usage, 31> days;
    days.fill(storage::Usage::Travelled);
    const std::vector<PeriodResult> periods = ComparePeriods(hankyu, days, 2025y / 1 / 20);
    ASSERT_EQ(periods.size(), 1u);
    // Numbering the 62 rides straight through would put 32 of them in the 15 % band and give 1,360
    // yen instead of 920.
    EXPECT_EQ(periods[0].icEarned, 14 * 20 + 20 * 20 + 8 * 30);  // January 24 rides, February 38
}

TEST(IcCardTest, RidesAreNumberedAfreshInEachCalendarMonthOfAPeriod)
{
    // The same span as above, now with plain travel flags and the flat rebate: the whole-fare ride
    // must come once in January and once in February.
    std::array<bool, 31> travels;
    travels.fill(true);
    // 20 January to 19 February 2025: 24 rides in January, 38 in February.
    const std::vector<PeriodResult> periods = ComparePeriods(IcRoute(168, 10, 10, 0), travels, 2025y / 1 / 20);
    ASSERT_EQ(periods.size(), 1u);
    EXPECT_TRUE(periods[0].icOffered);
    EXPECT_EQ(periods[0].icEarned, (168 + 14 * 16) + (168 + 28 * 16));
    // 10,416 less 1,008 is 9,408 yen, against 10,540 by ticket.
    EXPECT_EQ(periods[0].icCost, 168 * 62 - periods[0].icEarned);
    EXPECT_EQ(periods[0].winner, CostOption::IcCard);
}

// On a tie the option tried earlier keeps the win, so the card needs a strictly lower cost. At a
// card fare of 190, ride 10 returns 190 and the 30 after it 19 each: 7,600 - 760 = 6,840. At 200
// with 25 % from ride 31, 8,000 - 200 - 500 meets the prepaid card's 7,300 exactly.
TEST(IcCardTest, TheCardWinsOnlyWhenStrictlyCheaperAndIsTriedLast)
{
    // Fare 200, 20 round trips in one month: tickets 8000, prepaid 7300 (1000 for 1100) when offered.
    const struct {
        const char* name;
        PriceList card;
        std::int32_t prepaidPrice;
        CostOption winner;
    } cases[] = {
        {"no IC fare", IcRoute(0, 10, 10, 0), 1000, CostOption::Prepaid},
        {"6840 beats 7300", IcRoute(190, 10, 10, 0), 1000, CostOption::IcCard},
        {"7300 equal to the prepaid card", IcRoute(200, 30, 25, 0), 1000, CostOption::Prepaid},
        {"8000 equal to the ticket", IcRoute(200, 0, 0, 0), 0, CostOption::Ticket},
    };
    // The pass at 9,000 yen stays above the ticket's 8,000 and cannot decide a case. A prepaid
    // price of 0 takes that card out of the comparison, which leaves the last case to ticket and
    // IC card.
    for (const auto& c : cases) {
        PriceList route = c.card;
        route.fare = 200;
        route.passes.oneMonth = 9000;
        route.prepaid.price = c.prepaidPrice;
        route.prepaid.value = 1100;
        const PeriodResult period = ComparePeriod(route, 1, 20);
        EXPECT_EQ(period.winner, c.winner) << c.name << ": IC cost " << period.icCost;
    }
}

TEST(IcCardTest, ReportGivesTheCardsTwoLinesAfterThePrepaidCard)
{
    // Filled by hand, so the test depends on the report's wording and order and not on the
    // pricing. The figures still agree with each other: seven cards at 1,000 yen and 300 in cash
    // make 7,300.
    PeriodResult period;
    period.months = 1;
    period.travelDays = 20;
    period.passPrice = 8000;
    period.ticketCost = 8000;
    period.prepaidOffered = true;
    period.prepaidCost = 7300;
    period.cards = 7;
    period.cash = 300;
    period.icOffered = true;
    period.icCost = 6840;
    period.icEarned = 760;
    period.winner = CostOption::IcCard;
    Report report;
    report.PeriodBlock(period);
    EXPECT_EQ(testing::JapaneseLines(report),
              (std::vector<std::string>{
                  "\u3000",
                  "1\u30F6月",
                  "\u3000使用回数:20往復(40回)",
                  "\u3000定期代:8000円",
                  "\u3000切符代:8000円",
                  "\u3000プリカ:7300円",
                  "\u3000\u3000(7枚と現金300円)",
                  "\u3000ICカード:6840円",
                  "\u3000\u3000(還元760円)",
                  "\u3000ICカードが得",
              }));
}

}  // namespace
}  // namespace velmo::planner
