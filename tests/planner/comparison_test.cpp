/*
 * Checks the comparison of a pass with tickets, coupons, prepaid cards, IC cards and off-peak
 * passes against figures worked out by hand. The tests of whole reports store a route, rest days
 * and usage records in a directory of their own, run the comparison on it and compare the printed
 * lines. Others skip the files and pass prices and travel days straight to the calculation, to
 * reach ties and extreme amounts. The rest cover the calendar below both: where a period ends, how
 * days split into months, and which rest day, special day or usage record decides a day.
 */
#include "planner/comparison.h"
#include "stored_prices.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "storage/io_error.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"
#include "support/report_lines.h"
#include "support/temp_dir.h"

namespace velmo::planner {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using Lines = std::vector<std::string>;

constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

using TempDir = velmo::testing::TempDir;

// The fare and prices of the worked example; no 3- or 6-month pass.
PriceList ExampleRoute()
{
    // With 20 travel days the 40 tickets cost 8000, exactly the 1-month pass. Several tests below
    // build on this tie, so a change to the fare or the pass price moves their winners.
    PriceList route;
    route.fare = 200;
    route.coupons.price = 2000;
    route.coupons.rides = 11;
    route.passes.oneMonth = 8000;
    route.prepaid.price = 1000;
    route.prepaid.value = 1100;
    return route;
}

// Keys count from 1: 1 is Sunday, 7 is Saturday and 8 stands for public holidays. A key must be 1
// or more, as it is turned into an index by subtracting 1. The flags start cleared, so the list is
// the whole set of rest days, not an addition to it.
void StoreRestDays(const fs::path& dir, std::initializer_list<int> keys)
{
    storage::RestDayFlags flags{};
    for (int key : keys)
        flags[key - 1] = true;
    storage::WriteRestDayFlags(dir, flags);
}

struct RawUsage {
    sys_days day;
    // Code 0 marks a day without travel; the tests below expect other codes to count as travel.
    std::int16_t code;
    std::uint8_t deleted = 0;
};

// Day.dat written byte by byte, so that it may hold what the storage operations never write.
void WriteUsageFile(const fs::path& dir, const std::vector<RawUsage>& records)
{
    std::ofstream out(dir / "Day.dat", std::ios::binary);
    for (const RawUsage& record : records) {
        // A record is 72 bytes long, and the bytes not set below stay zero.
        std::array<unsigned char, 72> bytes{};
        bytes[0] = 5;
        std::memcpy(&bytes[1], "Velmo", 5);
        bytes[6] = 110;
        bytes[8] = record.deleted;
        // The date is stored as a floating-point count of days since 30 December 1899, so 1
        // January 1900 is 2.0.
        const double date = (record.day - sys_days{1899y / 12 / 30}).count();
        std::memcpy(&bytes[16], &date, sizeof date);  // little-endian host, as the file
        // The low byte comes first: code 2 is stored as 2, 0.
        bytes[24] = static_cast<unsigned char>(record.code & 0xFF);
        bytes[25] = static_cast<unsigned char>((record.code >> 8) & 0xFF);
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
}

// GCC 12 has no stream output for calendar types.
std::string DateText(sys_days day)
{
    // The parts of a date convert to numbers by explicit cast alone. Nothing is padded: 1 May 2024
    // becomes 2024-5-1.
    const year_month_day date{day};
    return std::to_string(int(date.year())) + "-" + std::to_string(unsigned(date.month())) + "-" +
           std::to_string(unsigned(date.day()));
}

// The table's index is the number of days since start, so day must not lie before start or past
// the table's end.
bool Travels(const TravelDayTable& table, sys_days start, sys_days day)
{
    return table.at((day - start).count());
}

// The second line of every block: "1ヶ月", "3ヶ月" or "6ヶ月".
Lines MonthLines(const Report& report)
{
    Lines months;
    const Lines lines = testing::JapaneseLines(report);
    // Begins after the two header lines. A block opens with a line that holds a single ideographic
    // space; detail lines begin with that space too but go on after it, so the comparison takes
    // the whole line.
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
        if (lines[i] == "\u3000")
            months.push_back(lines[i + 1]);
    }
    return months;
}

// Thursday 23 February 2023 is a public holiday but counts as a travel day, because key 8 is not
// set. That gives 20 days and 40 rides; a change to the rest days here would move every figure in
// the report except the pass price.
TEST(CompareCostsTest, WorkedExampleGivesTheTwelveLineReport)
{
    TempDir dir;
    StoreRestDays(dir.Path(), {1, 7});  // February 2023 then holds exactly 20 weekdays
    storage::AppendRoute(dir.Path(), StoredRoute(ExampleRoute()));
    Report report;
    EXPECT_EQ(CompareCosts(dir.Path(), 0, sys_days{2023y / 2 / 1}, "A", report), ComparisonStatus::Done);
    EXPECT_EQ(testing::JapaneseLines(report),
              (Lines{
                  "使用区間:",
                  "A",
                  "\u3000",
                  "1\u30F6月",
                  "\u3000使用回数:20往復(40回)",
                  "\u3000定期代:8000円",
                  "\u3000切符代:8000円",
                  "\u3000回数券:7400円",
                  "\u3000\u3000(3冊と切符7枚)",
                  "\u3000プリカ:7300円",
                  "\u3000\u3000(7枚と現金300円)",
                  "\u3000プリペイドカードが得",
              }));
}

// The worked example's route with an IC card: 190 a ride, one fare back at ride 10, then 10 %.
PriceList ExampleRouteWithCard()
{
    PriceList route = ExampleRoute();
    route.icFare = 190;
    route.icRule.rebateFrom = 10;
    route.icRule.rebatePercent = 10;
    return route;
}

// The 40 rides cost 7600 by card. Ride 10 gives back 190 and the 30 rides after it 19 each, 570
// together: 760 back, 6840 to pay, below the prepaid 7300. The two card lines come between the
// prepaid lines and the verdict.
TEST(CompareCostsTest, RouteWithAnIcFareGetsTheCardsLinesAndVerdictLast)
{
    TempDir dir;
    StoreRestDays(dir.Path(), {1, 7});
    storage::AppendRoute(dir.Path(), StoredRoute(ExampleRouteWithCard()));
    Report report;
    CompareCosts(dir.Path(), 0, sys_days{2023y / 2 / 1}, "A", report);
    const Lines lines = testing::JapaneseLines(report);
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[10], "\u3000\u3000(7枚と現金300円)");
    EXPECT_EQ(lines[11], "\u3000ICカード:6840円");
    EXPECT_EQ(lines[12], "\u3000\u3000(還元760円)");
    EXPECT_EQ(lines[13], "\u3000ICカードが得");
}

TEST(CompareCostsTest, OffPeakPassComesLastWithItsPeakRidesReadFromTheCalendar)
{
    TempDir dir;
    StoreRestDays(dir.Path(), {1, 7});
    PriceList route = ExampleRouteWithCard();
    route.offPeakPasses = {6000, 0, 0};
    storage::AppendRoute(dir.Path(), StoredRoute(route));
    for (int day : {6, 14, 22})
        storage::SetUsage(dir.Path(), 2023y / 2 / day, storage::Usage::Peak);
    // The record overrides the Saturday rest day, so 20 travel days become 21. The three weekdays
    // above were travel days already and merely become peak days. A peak day adds one peak ride,
    // not two, hence 4 peak rides.
    storage::SetUsage(dir.Path(), 2023y / 2 / 11, storage::Usage::Peak);  // a Saturday: now a travel day too
    Report report;
    CompareCosts(dir.Path(), 0, sys_days{2023y / 2 / 1}, "A", report);
    const Lines lines = testing::JapaneseLines(report);
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[4], "\u3000使用回数:21往復(42回)");
    EXPECT_EQ(lines[13], "\u3000オフピーク定期:6760円");  // 4 peak rides at 190, the first of February's IC rides
    EXPECT_EQ(lines[14], "\u3000\u3000(ピーク時4回 760円)");
    // The off-peak pass costs 6000 + 760 = 6760. The card for the whole month would cost 42 × 190
    // = 7980, less 190 and 32 × 19, which is 7182.
    EXPECT_EQ(lines[15], "\u3000オフピーク定期が得");
}

// The report prices each ride at the fare of its day and the pass at the prices of the day it can
// be bought, here its start date; old prices used are named below the last line. Day numbers as the
// Windows program counts them: 45000 is 15 March 2023.
TEST(CompareCostsTest, AFareRevisionPricesFromItsFirstDayAndIsNamedWhenItComesLater)
{
    // The old prices make the pass the winner and the new ones the tickets, so a revision applied
    // at the wrong time shows in the verdict as well as in the amounts.
    const Lines before = {"使用区間:",
                          "A",
                          "\u3000",
                          "1\u30F6月",
                          "\u3000使用回数:20往復(40回)",
                          "\u3000定期代:7000円",
                          "\u3000切符代:8000円",
                          "\u30001\u30F6月定期が得"};
    const Lines after = {"使用区間:",
                         "A",
                         "\u3000",
                         "1\u30F6月",
                         "\u3000使用回数:20往復(40回)",
                         "\u3000定期代:13000円",
                         "\u3000切符代:12000円",
                         "\u3000切符購入が得"};
    // Takes the lines by value, so that before and split can serve other cases without the notice.
    const auto withNotice = [&](Lines lines, const char* date, const char* lastOldDay) {
        lines.push_back(std::string("\u3000運賃改定:") + date + "（運賃は各乗車日の運賃、定期代は" + lastOldDay +
                        "までに購入する改定前の値段）");
        return lines;
    };
    // From 2 February: 1 day at 200 yen and 19 at 300, 2 × 200 + 38 × 300; the pass bought on the 1st.
    Lines split = before;
    split[6] = "\u3000切符代:11800円";
    // Day 44958 is 1 February 2023, the start date. A revision on or before it puts the whole
    // report at the new prices, without a notice. A later one adds the notice even when, as on 15
    // March, it comes after the last day of the period and changes no amount. Zero, a negative
    // number and a day beyond the calendar count as no revision.
    const struct {
        const char* title;
        std::int32_t firstDay;
        Lines lines;
    } cases[] = {
        {"weeks after the start", 45000, withNotice(before, "2023/03/15", "2023/03/14")},
        {"the day after the start", 44959, withNotice(split, "2023/02/02", "2023/02/01")},
        {"on the start date", 44958, after},
        {"long before the start", 40000, after},
        {"none", 0, before},
        {"none, negative", -45000, before},
        {"beyond the year 9999", Int32Max, before},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TempDir dir;
        StoreRestDays(dir.Path(), {1, 7});  // 20 travel days in February 2023
        PriceList prices;
        prices.fare = 200;
        prices.passes.oneMonth = 7000;
        // The day number as stored: the read decides what is no revision.
        storage::RouteRecord route = StoredRoute(prices);
        route.revision = {.firstDay = c.firstDay, .fare = 300, .passPrice = {13000, 0, 0}};
        storage::AppendRoute(dir.Path(), route);
        Report report;
        CompareCosts(dir.Path(), 0, sys_days{2023y / 2 / 1}, "A", report);
        EXPECT_EQ(testing::JapaneseLines(report), c.lines);
    }
}

// Fares 208 / 204 on the card rise to 224 / 220 on Saturday 14 March 2026, the 1-month pass from
// 6,290 to 7,840 yen. Weekends off. The card gives the 3rd ride of a month back and 10 % (22 yen at
// the new fare) of each ride after it, counted over the month's rides at both fares.
// From Friday 13 March, 21 travel days: the 13th at the old fares, then 12 days of March and 8 of
// April. Tickets 2 × 208 + 40 × 224 = 9376. Card, March: rides 1-2 at 204, ride 3 free, rides 4-26
// earn 22: 408 + 24 × 220 − 220 − 23 × 22 = 4962; April: 16 × 220 − 220 − 13 × 22 = 3014.
// From the 14th, 21 days all at the new fares: tickets 42 × 224 = 9408; card, March 24 rides:
// 5280 − 220 − 21 × 22 = 4598, April (9 days) 18 rides: 3960 − 220 − 15 × 22 = 3410.
// Made on 1 March, the pass goes on sale on 27 or 28 February: before the revision, at 6,290.
TEST(CompareCostsTest, EachRideAtItsDaysFareAndThePassAtThePriceOfTheDayItIsBought)
{
    const std::string notice =
        "\u3000運賃改定:2026/03/14（運賃は各乗車日の運賃、定期代は2026/03/13までに購入する改定前の値段）";
    // The last two cases differ in today alone. The ticket and card figures stay the same, while
    // the pass goes from 6290 to 7840: rides follow their own dates, the pass follows the day it
    // can be bought. In the last case no old price is used, so the notice goes too.
    const struct {
        const char* title;
        sys_days start;
        sys_days today;
        Lines figures;
    } cases[] = {
        {"from the 13th",
         sys_days{2026y / 3 / 13},
         sys_days{2026y / 3 / 1},
         {"\u3000定期代:6290円",
          "\u3000切符代:9376円",
          "\u3000ICカード:7976円",
          "\u3000\u3000(還元1232円)",
          "\u30001\u30F6月定期が得",
          notice}},
        {"from the 14th, made before it",
         sys_days{2026y / 3 / 14},
         sys_days{2026y / 3 / 1},
         {"\u3000定期代:6290円",
          "\u3000切符代:9408円",
          "\u3000ICカード:8008円",
          "\u3000\u3000(還元1232円)",
          "\u30001\u30F6月定期が得",
          notice}},
        {"from the 14th, made on it",
         sys_days{2026y / 3 / 14},
         sys_days{2026y / 3 / 14},
         {"\u3000定期代:7840円",
          "\u3000切符代:9408円",
          "\u3000ICカード:8008円",
          "\u3000\u3000(還元1232円)",
          "\u30001\u30F6月定期が得"}},
    };
    TempDir dir;
    StoreRestDays(dir.Path(), {1, 7});
    PriceList route;
    route.fare = 208;
    route.icFare = 204;
    route.icRule.rebateFrom = 3;
    route.icRule.rebatePercent = 10;
    route.passes.oneMonth = 6290;
    route.revision =
        FareChange{.firstDay = 2026y / 3 / 14, .fare = 224, .icFare = 220, .passes = {7840, 0, 0}, .offPeakPasses = {}};
    storage::AppendRoute(dir.Path(), StoredRoute(route));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Report report;
        CompareCosts(dir.Path(), 0, c.start, c.today, "A", report);
        // Both starts give 21 travel days, so the first five lines are common to the three cases.
        Lines expected = {"使用区間:", "A", "\u3000", "1\u30F6月", "\u3000使用回数:21往復(42回)"};
        expected.insert(expected.end(), c.figures.begin(), c.figures.end());
        EXPECT_EQ(testing::JapaneseLines(report), expected);
    }
}

TEST(ComparePeriodTest, OffPeakPassWinsOnlyWhenStrictlyCheaper)
{
    PriceList route = ExampleRoute();  // 20 round trips: the 8000 pass ties with tickets
    // A price of 0 takes prepaid cards and coupons out, which leaves the pass, the tickets and the
    // off-peak pass to compete.
    route.prepaid.price = 0;
    route.coupons.price = 0;
    route.offPeakPasses = {7400, 0, 0};
    const std::int64_t travel = 20;
    const struct {
        std::int64_t peak;
        CostOption winner;
    } cases[] = {{2, CostOption::OffPeakPass}, {3, CostOption::Pass}, {4, CostOption::Pass}};
    for (const auto& c : cases) {
        const PeriodResult period = ComparePeriod(route, 1, {&travel, 1}, {&c.peak, 1});
        EXPECT_EQ(period.offPeakCost, 7400 + 200 * c.peak) << "no IC card: tickets for the peak rides";
        EXPECT_EQ(period.winner, c.winner) << c.peak << " peak days";
    }
    route.offPeakPasses = {};
    // Without an off-peak price the option is not offered, even when there are peak days.
    EXPECT_FALSE(ComparePeriod(route, 1, {&travel, 1}, {&travel, 1}).offPeakOffered);
}

// With an IC card, the peak rides of an off-peak pass are card rides: they earn its rebate,
// counted afresh in each calendar month.
TEST(ComparePeriodTest, PeakRidesOnTheCardEarnItsRebateMonthByMonth)
{
    PriceList route = ExampleRoute();
    route.icFare = 200;
    route.icRule.rebateFrom = 3;  // the third ride of a month is free, later ones earn 10 %
    route.icRule.rebatePercent = 10;
    route.offPeakPasses = {6000, 0, 0};
    // The two arrays run side by side, one entry for a calendar month: 20 travel days with 4 peak
    // rides, then 2 with 2. Were the count to run on into the second month, its rides would be the
    // 5th and 6th and cost 180 each, 360 instead of 400.
    const std::array<std::int64_t, 2> travel{20, 2};
    const std::array<std::int64_t, 2> peak{4, 2};
    // First month: 200 + 200 + 0 + 180; second month: 200 + 200.
    const PeriodResult period = ComparePeriod(route, 1, travel, peak);
    EXPECT_EQ(period.peakRides, 6);
    EXPECT_EQ(period.peakCost, 580 + 400);
    EXPECT_EQ(period.offPeakCost, 6000 + 980);
}

// No rest days are stored, so each day of a period is a travel day. From 31 March the periods last
// through 30 April, 30 June and 30 September, as the months in which they would end have no 31st:
// 31, 92 and 184 days. In the 6-month block 368 tickets cost exactly the price of the pass, and
// the pass wins the tie.
TEST(CompareCostsTest, PeriodsComeInTheOrderOneThreeSixWithTheirOwnSpans)
{
    TempDir dir;
    PriceList route;
    route.fare = 100;
    route.passes = {5000, 28000, 36800};
    storage::AppendRoute(dir.Path(), StoredRoute(route));
    Report report;
    CompareCosts(dir.Path(), 0, sys_days{2023y / 3 / 31}, "A", report);
    EXPECT_EQ(testing::JapaneseLines(report),
              (Lines{
                  "使用区間:",
                  "A",
                  "\u3000",
                  "1\u30F6月",
                  "\u3000使用回数:31往復(62回)",
                  "\u3000定期代:5000円",
                  "\u3000切符代:6200円",
                  "\u30001\u30F6月定期が得",
                  "\u3000",
                  "3\u30F6月",
                  "\u3000使用回数:92往復(184回)",
                  "\u3000定期代:28000円",
                  "\u3000切符代:18400円",
                  "\u3000切符購入が得",
                  "\u3000",
                  "6\u30F6月",
                  "\u3000使用回数:184往復(368回)",
                  "\u3000定期代:36800円",
                  "\u3000切符代:36800円",
                  "\u30006\u30F6月定期が得",
              }));
}

TEST(CompareCostsTest, OnlyPeriodsWithAPassPriceAboveZeroAreReported)
{
    const struct {
        // Entry i is the price for i + 1 months, so 9000 in the second case is the 2-month price
        // and gives no block. The -1 in the third shows that a negative price is treated like 0.
        std::array<std::int32_t, 6> passPrice;
        Lines months;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0}, {}},
        {{0, 9000, 15000, 0, 0, 0}, {"3\u30F6月"}},
        {{-1, 0, 0, 0, 0, 30000}, {"6\u30F6月"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // As stored: the bytes of the 2-month price are never a pass.
        storage::RouteRecord route = StoredRoute(ExampleRoute());
        route.passPrice = c.passPrice;
        storage::AppendRoute(dir.Path(), route);
        Report report;
        CompareCosts(dir.Path(), 0, sys_days{2024y / 1 / 10}, "A", report);
        EXPECT_EQ(MonthLines(report), c.months);
        if (c.months.empty()) {
            // After its header, the report says why nothing follows.
            EXPECT_EQ(testing::JapaneseLines(report), (Lines{"使用区間:", "A", "定期券の値段が登録されていません"}));
        }
    }
}

TEST(CompareCostsTest, NoRouteLeavesTheReportAsItWas)
{
    Report report;
    report.Header("earlier");
    // The directory does not exist, so a result of NoRoute instead of an IoError shows that a
    // negative route number is answered before a route is read.
    EXPECT_EQ(CompareCosts("/nonexistent", -1, sys_days{2024y / 1 / 10}, "A", report), ComparisonStatus::NoRoute);
    EXPECT_EQ(testing::JapaneseLines(report), (Lines{"使用区間:", "earlier"}));
}

// Route number 1 is past the end both in a file with one route and where there is no route file.
// The new header replaces the earlier one before the route is read, so "B" remains in the report
// after the exception.
TEST(CompareCostsTest, ReadErrorKeepsTheLinesAlreadyWritten)
{
    TempDir withOneRoute;
    storage::AppendRoute(withOneRoute.Path(), StoredRoute(ExampleRoute()));
    TempDir withoutRoutes;
    for (const fs::path& dir : {withOneRoute.Path(), withoutRoutes.Path()}) {
        Report report;
        report.Header("earlier");
        EXPECT_THROW(CompareCosts(dir, 1, sys_days{2024y / 1 / 10}, "B", report), storage::IoError);
        EXPECT_EQ(testing::JapaneseLines(report), (Lines{"使用区間:", "B"}));
    }
}

// The end is the first day after the period, so its length is end minus start. 31 January plus one
// month would be 31 February, which does not exist, and the end moves to 1 March; 15 January
// simply ends on 15 February.
TEST(PeriodEndTest, EndsOnTheSameDayOrOnTheFirstOfTheMonthAfter)
{
    const struct {
        sys_days start;
        int months;
        sys_days end;
    } cases[] = {
        {2024y / 1 / 15, 1, 2024y / 2 / 15},
        {2024y / 1 / 31, 1, 2024y / 3 / 1},  // 30 days
        {2023y / 1 / 31, 1, 2023y / 3 / 1},  // 29 days
        {2024y / 2 / 29, 1, 2024y / 3 / 29},
        {2023y / 12 / 31, 1, 2024y / 1 / 31},
        {2023y / 11 / 30, 3, 2024y / 3 / 1},
        {2023y / 10 / 31, 3, 2024y / 1 / 31},
        {2024y / 8 / 31, 6, 2025y / 3 / 1},   // 182 days
        {2023y / 8 / 31, 6, 2024y / 3 / 1},   // 183 days
        {2023y / 3 / 31, 6, 2023y / 10 / 1},  // 184 days, the longest
        {2023y / 3 / 1, 6, 2023y / 9 / 1},    // 184 days
        {2023y / 12 / 15, 6, 2024y / 6 / 15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateText(PeriodEnd(c.start, c.months)), DateText(c.end)) << DateText(c.start) << " + " << c.months;
    }
}

// The 20 days are 40 rides. 40 / 11 gives 3 books and 7 loose rides: 6000 + 1400 = 7400. The
// tickets' 8000 / 1100 gives 7 cards and 300 in cash: 7000 + 300 = 7300. Both divisions round
// down, so nothing is bought that the rides do not use up.
TEST(ComparePeriodTest, WorkedExampleFigures)
{
    const PeriodResult result = ComparePeriod(ExampleRoute(), 1, 20);
    EXPECT_EQ(result.passPrice, 8000);
    EXPECT_EQ(result.ticketCost, 8000);
    EXPECT_TRUE(result.couponOffered);
    EXPECT_EQ(result.couponBooks, 3);
    EXPECT_EQ(result.looseRides, 7);
    EXPECT_EQ(result.couponCost, 7400);
    EXPECT_TRUE(result.prepaidOffered);
    EXPECT_EQ(result.cards, 7);
    EXPECT_EQ(result.prepaidCost, 7300);
    EXPECT_EQ(result.cash, 300);
    EXPECT_EQ(result.winner, CostOption::Prepaid);
}

// The order of preference is pass, ticket, coupon, prepaid card: a later option has to be strictly
// cheaper than the best one so far. For the tie at 7400, cards at 925 with 1000 usable cover the
// 8000 yen of tickets with 8 cards and no cash, 8 × 925 = 7400, the same as the coupons.
TEST(ComparePeriodTest, TiesGoToTheOptionAlreadyHolding)
{
    // Fare 200 throughout; coupon 2000 for 11 rides when offered.
    const struct {
        const char* name;
        std::int32_t pass;
        std::int16_t couponRides;   // 0: no coupon tickets
        std::int32_t prepaidPrice;  // 0: no prepaid card
        std::int32_t prepaidValue;
        std::int64_t travelDays;
        CostOption winner;
    } cases[] = {
        {"no travel: the ticket costs nothing", 8000, 0, 0, 0, 0, CostOption::Ticket},
        {"ticket equal to the pass: the pass", 8000, 0, 0, 0, 20, CostOption::Pass},
        {"ticket one yen below the pass", 8001, 0, 0, 0, 20, CostOption::Ticket},
        {"coupon 7400 equal to the pass", 7400, 11, 0, 0, 20, CostOption::Pass},
        {"coupon 7400 below the pass", 8000, 11, 0, 0, 20, CostOption::Coupon},
        {"more rides per book than rides: coupon equals ticket", 9000, 50, 0, 0, 20, CostOption::Ticket},
        {"prepaid 7400 equal to the coupon", 8000, 11, 925, 1000, 20, CostOption::Coupon},
        {"prepaid 7300 below the coupon", 8000, 11, 1000, 1100, 20, CostOption::Prepaid},
        {"prepaid below the ticket", 9000, 0, 1000, 1100, 20, CostOption::Prepaid},
    };
    for (const auto& c : cases) {
        PriceList route;
        route.fare = 200;
        route.passes.oneMonth = c.pass;
        route.coupons.price = c.couponRides > 0 ? 2000 : 0;
        route.coupons.rides = c.couponRides;
        route.prepaid.price = c.prepaidPrice;
        route.prepaid.value = c.prepaidValue;
        EXPECT_EQ(ComparePeriod(route, 1, c.travelDays).winner, c.winner) << c.name;
    }
}

// The 368 rides at 2147483647 yen already need more than 32 bits. A card worth 1 yen then takes
// one card for each yen of that sum, and the number of cards times the card price no longer fits
// in 64 bits either. A narrower type in the calculation or the printing would show here as wrong
// digits.
TEST(ComparePeriodTest, AmountsBeyondThirtyTwoBitsArePrintedExactly)
{
    PriceList route;
    route.fare = Int32Max;
    route.coupons.price = Int32Max;
    route.coupons.rides = 1;
    route.passes.sixMonths = Int32Max;
    route.prepaid.price = Int32Max;
    route.prepaid.value = 1;
    Report report;
    report.PeriodBlock(ComparePeriod(route, 6, 184));
    EXPECT_EQ(testing::JapaneseLines(report),
              (Lines{
                  "\u3000",
                  "6\u30F6月",
                  "\u3000使用回数:184往復(368回)",
                  "\u3000定期代:2147483647円",
                  "\u3000切符代:790273982096円",
                  "\u3000回数券:790273982096円",
                  "\u3000\u3000(368冊と切符0枚)",
                  "\u3000プリカ:1697100453200730784112円",
                  "\u3000\u3000(790273982096枚と現金0円)",
                  "\u30006\u30F6月定期が得",
              }));
}

// The negative fare makes the ticket cost and the number of cards negative, and the card price
// turns that into a huge negative sum. It is compared as text because it does not fit in 64 bits.
// It wins because the comparison looks for the lowest amount and does not rule out negative ones.
TEST(ComparePeriodTest, HugelyNegativePrepaidCostFromAHandEditedFareWins)
{
    PriceList route;
    route.fare = Int32Min;
    route.passes.oneMonth = 8000;
    route.prepaid.price = Int32Max;
    route.prepaid.value = 1;
    const PeriodResult result = ComparePeriod(route, 1, 184);
    EXPECT_EQ(DecimalText(result.prepaidCost), "-1697100453991004766208");
    EXPECT_EQ(result.cash, 0);
    EXPECT_EQ(result.winner, CostOption::Prepaid);
}

// Dividing by a usable amount of 0 must not happen, and a negative one would give a negative
// number of cards. Both mean no cards and the full 8000 in cash. That equals the tickets, which
// keep the tie; the pass is raised to 9000 so that it does not win first.
TEST(ComparePeriodTest, CardWithoutUsableAmountIsNeverUsedUp)
{
    for (std::int32_t usable : {0, -100}) {
        PriceList route = ExampleRoute();
        route.coupons.price = 0;
        route.passes.oneMonth = 9000;
        route.prepaid.value = usable;
        const PeriodResult result = ComparePeriod(route, 1, 20);
        EXPECT_EQ(result.cards, 0) << usable;
        EXPECT_EQ(result.prepaidCost, 8000) << usable;
        EXPECT_EQ(result.cash, 8000) << usable;
        EXPECT_EQ(result.winner, CostOption::Ticket) << usable;
    }
}

// The book keeps its price of 2000, so it is the number of rides alone that withdraws the offer.
// The prepaid line then moves up to follow the tickets directly.
TEST(ComparePeriodTest, CouponBookWithoutRidesOffersNoCoupons)
{
    for (std::int16_t rides : {0, -1}) {
        PriceList route = ExampleRoute();
        route.coupons.rides = rides;
        const PeriodResult result = ComparePeriod(route, 1, 20);
        EXPECT_FALSE(result.couponOffered) << rides;
        Report report;
        report.PeriodBlock(result);
        EXPECT_EQ(testing::JapaneseLines(report).size(), 8u) << rides;  // six lines and the two prepaid lines
        EXPECT_EQ(testing::JapaneseLines(report)[5], "\u3000プリカ:7300円") << rides;
    }
}

TEST(ComparePeriodsTest, FiguresComeFromTheTravelDaysAloneInTheReportsOrder)
{
    PriceList route;
    route.fare = 100;
    route.passes = {5000, 28000, 36800};
    std::array<bool, 184> travels;
    travels.fill(true);
    // 31 March lies in all three periods, 30 September in the 6-month one alone: 31 - 1, 92 - 1
    // and 184 - 2 travel days. The last makes 36400 yen of tickets, just below the pass at 36800,
    // so the winner differs from the report above, where a full 184 days tie.
    travels[0] = false;    // 31 March
    travels[183] = false;  // 30 September
    const std::vector<PeriodResult> periods = ComparePeriods(route, travels, sys_days{2023y / 3 / 31});
    ASSERT_EQ(periods.size(), 3u);
    const struct {
        int months;
        std::int64_t travelDays;
        CostOption winner;
    } expected[] = {{1, 30, CostOption::Pass}, {3, 91, CostOption::Ticket}, {6, 182, CostOption::Ticket}};
    for (std::size_t i = 0; i < periods.size(); ++i) {
        EXPECT_EQ(periods[i].months, expected[i].months);
        EXPECT_EQ(periods[i].travelDays, expected[i].travelDays) << expected[i].months;
        EXPECT_EQ(periods[i].winner, expected[i].winner) << expected[i].months;
    }
}

// The third argument is the number of days to look at. A month that those days do not reach gets
// no entry, so 2 days from 30 January give one entry and 0 days an empty list. The entries count
// travel days: with 31 January off, 3 days give 1 for January and 1 for February.
TEST(CountByMonthTest, SplitsAtCalendarMonthsAndStopsAtTheCount)
{
    std::array<bool, 70> travels;
    travels.fill(true);
    const sys_days start = 2024y / 1 / 30;  // 2 days of January, 29 of February, then March
    EXPECT_EQ(CountByMonth(travels, start, 70), (std::vector<std::int64_t>{2, 29, 31, 8}));
    EXPECT_EQ(CountByMonth(travels, start, 2), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(CountByMonth(travels, start, 0), (std::vector<std::int64_t>{}));
    travels[1] = false;
    EXPECT_EQ(CountByMonth(travels, start, 3), (std::vector<std::int64_t>{1, 1}));
}

TEST(TravelDayTableTest, WeeklyRestDaysAndHolidaysWhenKeyEightIsSet)
{
    const sys_days start = 2024y / 4 / 29;  // Monday, 昭和の日; 5 May is a Sunday, 6 May its substitute
    const struct {
        bool holidaysAreRest;
        // Key 7 is not set, so Saturday 4 May is a travel day in the first row; in the second it
        // is off as a holiday. Sunday 5 May is off in both.
        std::array<bool, 9> travels;  // 29 April to 7 May
    } cases[] = {
        {false, {true, true, true, true, true, true, false, true, true}},
        {true, {false, true, true, true, false, false, false, false, true}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        StoreRestDays(dir.Path(), c.holidaysAreRest ? std::initializer_list<int>{1, 8} : std::initializer_list<int>{1});
        const TravelDayTable table = BuildTravelDayTable(dir.Path(), start);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(table[i], c.travels[i]) << "day " << i << " key 8 " << c.holidaysAreRest;
        EXPECT_EQ(table[189], !c.holidaysAreRest);  // 4 November, the substitute for 3 November
    }
}

// A special day is stored as month and day without a year. The table starts in December 2024, so
// its 1 May is that of 2025; matching in the year of the start date would miss it.
TEST(TravelDayTableTest, SpecialDayHoldsInTheYearItFallsIn)
{
    TempDir dir;
    storage::StoreSpecialDay(dir.Path(), 5, 1, "記念日");
    const sys_days start = 2024y / 12 / 1;
    const TravelDayTable table = BuildTravelDayTable(dir.Path(), start);
    EXPECT_TRUE(Travels(table, start, 2025y / 4 / 30));
    EXPECT_FALSE(Travels(table, start, 2025y / 5 / 1));
    EXPECT_TRUE(Travels(table, start, 2025y / 5 / 2));
}

// The records of the table's first and last days count; the day after it is no part of it.
TEST(TravelDayTableTest, RecordsOnTheFirstAndLastDaysOfTheTableCount)
{
    TempDir dir;
    StoreRestDays(dir.Path(), {});  // every day a plain travel day by default
    const sys_days start = 2025y / 3 / 3;
    const sys_days last = start + days{TravelDayTableSize - 1};
    storage::SetUsage(dir.Path(), start, storage::Usage::NotTravelled);
    storage::SetUsage(dir.Path(), last, storage::Usage::Peak);
    storage::SetUsage(dir.Path(), last - days{1}, storage::Usage::NotTravelled);
    // The records near the end alternate, so a table shifted by one day would show a wrong value
    // in its last two entries. The record after the last day must leave the table as it is.
    storage::SetUsage(dir.Path(), last + days{1}, storage::Usage::NotTravelled);
    const UsageTable table = BuildUsageTable(dir.Path(), start);
    EXPECT_EQ(table.front(), storage::Usage::NotTravelled);
    EXPECT_EQ(table[1], storage::Usage::Travelled);
    EXPECT_EQ(table[TravelDayTableSize - 2], storage::Usage::NotTravelled);
    EXPECT_EQ(table.back(), storage::Usage::Peak);
}

// A live record beats both the weekly rest day and the special day. Of two records for one day the
// later in the file counts: 7 May has 0 then 2 and is a travel day, 8 May has 2 then 0 and is not.
// The deleted record for 2 May leaves that Thursday a travel day, and 5 May, without a record,
// stays a Sunday off.
TEST(TravelDayTableTest, LiveUsageRecordsComeLastInFileOrder)
{
    TempDir dir;
    StoreRestDays(dir.Path(), {1});
    storage::StoreSpecialDay(dir.Path(), 5, 1, "記念日");
    const sys_days start = 2024y / 4 / 28;  // a Sunday
    WriteUsageFile(dir.Path(),
                   {
                       {start - days{1}, 0},
                       {2024y / 4 / 28, 2},  // beats the rest day
                       {2024y / 5 / 1, 2},   // beats the special day
                       {2024y / 4 / 30, 0},
                       {2024y / 5 / 2, 0, 1},  // deleted
                       {2024y / 5 / 7, 0},
                       {2024y / 5 / 7, 2},
                       {2024y / 5 / 8, 2},
                       {2024y / 5 / 8, 0},
                       {2024y / 5 / 12, 1},  // a Sunday; any code but 0 travels
                       {start + days{189}, 0},
                       {start + days{190}, 0},
                   });
    const TravelDayTable table = BuildTravelDayTable(dir.Path(), start);
    const struct {
        sys_days day;
        bool travels;
    } cases[] = {
        {2024y / 4 / 28, true},
        {2024y / 4 / 30, false},
        {2024y / 5 / 1, true},
        {2024y / 5 / 2, true},
        {2024y / 5 / 5, false},
        {2024y / 5 / 7, true},
        {2024y / 5 / 8, false},
        {2024y / 5 / 12, true},
        {start + days{188}, true},
        {start + days{189}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Travels(table, start, c.day), c.travels) << DateText(c.day);
}

}  // namespace
}  // namespace velmo::planner
