#include "planner/days_a_week.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/usage_days.h"
#include "support/temp_dir.h"

namespace velmo::planner {
namespace {

using namespace std::chrono;
using storage::Usage;

std::string Text(WideAmount value)
{
    return std::to_string(static_cast<long long>(value));
}

TEST(DaysAWeekCalendarTest, TravelsOnTheFirstWeekdaysOfTheOrderUnlessTheCalendarSaysNo)
{
    // 2027/1/4 is a Monday. Order Tue, Wed, Thu, Mon, ...; k = 2: Tuesdays and Wednesdays.
    std::vector<CalendarDay> days(14);
    days[1].closed = true;              // Tue 1/5: a holiday
    days[2].peakWeekday = true;         // Wed 1/6: a weekly peak day
    days[8].markedOff = true;           // Tue 1/12: a day off by hand
    days[9].usage = Usage::Peak;        // Wed 1/13: marked as a peak day
    days[10].usage = Usage::Travelled;  // Thu 1/14: travelled, but not one of the two weekdays
    const std::vector<Usage> usages = DaysAWeekCalendar(2027y / 1 / 4, days, DefaultWeekdayOrder(), 2);
    std::vector<Usage> expected(14, Usage::NotTravelled);
    expected[2] = Usage::Peak;
    expected[9] = Usage::Peak;
    EXPECT_EQ(usages, expected);
    // k = 7 travels every open day; k = 0 none.
    const std::vector<Usage> all = DaysAWeekCalendar(2027y / 1 / 4, days, DefaultWeekdayOrder(), 7);
    EXPECT_EQ(std::count(all.begin(), all.end(), Usage::NotTravelled), 2);
    const std::vector<Usage> none = DaysAWeekCalendar(2027y / 1 / 4, days, DefaultWeekdayOrder(), 0);
    EXPECT_EQ(std::count(none.begin(), none.end(), Usage::NotTravelled), 14);
}

storage::RouteRecord TicketsAndASixMonthPass(int passPrice)
{
    storage::RouteRecord route;
    route.fare = 300;
    route.passPrice[5] = passPrice;
    return route;
}

PlanRequest SixMonthsFrom(sys_days start)
{
    PlanRequest request;
    request.start = start;
    request.months = 6;
    request.today = start;
    return request;
}

// By hand: 2027/1/4 (Monday) .. 7/3 is 181 days, 25 weeks and Monday .. Saturday: 26 of each
// weekday but Sunday (25). Tickets for k days a week: 26k × 2 × 300 = 15,600k yen; the 6-month pass
// 50,000 yen. Tickets win at k = 1 .. 3 (46,800), the pass from k = 4 (62,400 by ticket).
TEST(DaysAWeekTableTest, HandWorkedSixMonthPassFromFourDays)
{
    const sys_days start = 2027y / 1 / 4;
    const storage::RouteRecord route = TicketsAndASixMonthPass(50000);
    const PlanRequest request = SixMonthsFrom(start);
    const std::vector<CalendarDay> days(PlanDays(PriceListOf(route), request));
    const DaysAWeekTable table = MakeDaysAWeekTable(PriceListOf(route), days, request, DefaultWeekdayOrder(), 7);
    ASSERT_EQ(table.ways.size(), 2u);  // the pass, then tickets
    const std::size_t pass = table.ways[0].IsPass() ? 0 : 1;
    const std::size_t ticket = 1 - pass;
    EXPECT_EQ(table.ways[pass], (WayKey{CostOption::Pass, 6}));
    ASSERT_EQ(table.rows.size(), 7u);
    const long long tickets[] = {15600, 31200, 46800, 62400, 78000, 93600, 181 * 600};
    for (int k = 1; k <= 7; ++k) {
        const DaysAWeekRow& row = table.rows[k - 1];
        EXPECT_EQ(row.days, k);
        EXPECT_EQ(Text(row.totals[ticket]), std::to_string(tickets[k - 1])) << k;
        EXPECT_EQ(Text(row.totals[pass]), "50000") << k;
        EXPECT_EQ(row.cheapest, k <= 3 ? ticket : pass) << k;
        EXPECT_EQ(row.second, k <= 3 ? pass : ticket) << k;
        EXPECT_EQ(Text(row.planTotal), std::to_string(std::min(tickets[k - 1], 50000LL))) << k;
    }
    ASSERT_EQ(table.passes.size(), 1u);
    EXPECT_EQ(table.passes[0].fromDays, 4);

    // Weekends as rest days: five rows. A pass at 100,000 yen never pays: 78,000 by ticket at five days.
    EXPECT_EQ(MakeDaysAWeekTable(PriceListOf(route), days, request, DefaultWeekdayOrder(), 5).rows.size(), 5u);
    const storage::RouteRecord dear = TicketsAndASixMonthPass(100000);
    const DaysAWeekTable never = MakeDaysAWeekTable(PriceListOf(dear), days, request, DefaultWeekdayOrder(), 5);
    ASSERT_EQ(never.passes.size(), 1u);
    EXPECT_FALSE(never.passes[0].fromDays.has_value());

    // The measured pace of 2.8 days a week: tickets cost 31,200 + 0.8 × 15,600 = 43,680 on the
    // line between rows 2 and 3, below the pass; row 3 is the one marked.
    WeeklyPattern pattern;
    pattern.span = PatternSpan(start, 13);
    pattern.weeksCounted = 10;
    pattern.days[Tuesday.c_encoding()] = {10, 10};
    pattern.days[Wednesday.c_encoding()] = {10, 9};
    pattern.days[Thursday.c_encoding()] = {10, 9};
    const std::optional<PaceVerdict> verdict = VerdictAtPace(table, pattern);
    ASSERT_TRUE(verdict.has_value());
    EXPECT_NEAR(verdict->daysPerWeek, 2.8, 1e-9);
    EXPECT_EQ(verdict->weeks, 13);
    EXPECT_EQ(verdict->cheapest, (WayKey{CostOption::Ticket, 0}));
    ASSERT_TRUE(verdict->pass.has_value());
    EXPECT_EQ(verdict->pass->fromDays, 4);
    EXPECT_EQ(PaceRow(table, pattern), 2u);
    // Three weeks measure no pattern: no verdict.
    pattern.weeksCounted = 3;
    EXPECT_FALSE(VerdictAtPace(table, pattern).has_value());
    EXPECT_FALSE(PaceRow(table, pattern).has_value());
}

// A compact random route of its own: a ticket fare, passes, an off-peak pass, coupons, an IC card.
storage::RouteRecord RandomRoute(std::mt19937& random)
{
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    storage::RouteRecord route;
    route.fare = between(150, 500);
    const int month = route.fare * between(20, 44);
    route.passPrice[0] = between(0, 3) ? month : 0;
    route.passPrice[2] = between(0, 3) ? month * 285 / 100 : 0;
    route.passPrice[5] = between(0, 3) ? month * 540 / 100 : 0;
    if (between(0, 1))
        route.offPeakPrice[2] = month * 250 / 100;
    if (between(0, 1)) {
        route.couponRides = 11;
        route.couponPrice = route.fare * 10;
    }
    if (between(0, 2)) {
        route.icFare = route.fare - between(0, 6);
        route.icRebateFrom = std::int16_t(between(0, 12));
        route.icRebatePercent = std::int16_t(between(0, 10));
    }
    return route;
}

// Every figure is the plan's own price of the k-days calendar, built here from the random days.
TEST(DaysAWeekTableTest, EveryFigureIsThePlansPriceOfItsCalendar)
{
    std::mt19937 random(20261218);
    for (int run = 0; run < 30; ++run) {
        const storage::RouteRecord route = RandomRoute(random);
        PlanRequest request =
            SixMonthsFrom(sys_days{2026y / 1 / 1} + days{std::uniform_int_distribution<int>(0, 700)(random)});
        request.months = run % 2 ? 12 : 6;
        std::vector<CalendarDay> days(PlanDays(PriceListOf(route), request));
        std::bernoulli_distribution rare(0.05);
        for (CalendarDay& day : days) {
            day.closed = rare(random);
            day.markedOff = rare(random);
            day.peakWeekday = rare(random);
            day.usage = rare(random) ? Usage::Peak : Usage::NotTravelled;
        }
        WeekdayOrder order = DefaultWeekdayOrder();
        std::shuffle(order.begin(), order.end(), random);
        const int working = std::uniform_int_distribution<int>(3, 7)(random);

        const DaysAWeekTable table = MakeDaysAWeekTable(PriceListOf(route), days, request, order, working);
        ASSERT_EQ(table.rows.size(), std::size_t(std::max(working, 5))) << run;
        for (const DaysAWeekRow& row : table.rows) {
            std::vector<Usage> calendar(days.size(), Usage::NotTravelled);
            for (std::size_t i = 0; i < days.size(); ++i) {
                const weekday wd{request.start + std::chrono::days{i}};
                const bool chosen = std::find(order.begin(), order.begin() + row.days, wd) != order.begin() + row.days;
                if (chosen && !days[i].closed && !days[i].markedOff)
                    calendar[i] = days[i].peakWeekday || days[i].usage == Usage::Peak ? Usage::Peak : Usage::Travelled;
            }
            const Plan plan = PlanPurchases(PriceListOf(route), calendar, request);
            ASSERT_EQ(row.totals.size(), plan.singles.size());
            for (std::size_t w = 0; w < plan.singles.size(); ++w) {
                EXPECT_EQ(Text(row.totals[w]), Text(plan.singles[w].total)) << run << " k " << row.days;
                EXPECT_GE(row.totals[w], row.totals[row.cheapest]);
            }
            EXPECT_EQ(Text(row.planTotal), Text(plan.total)) << run;
        }
    }
}

TEST(DaysAWeekTableTest, ReadsTheRestDaysAndTheRouteFromTheFiles)
{
    testing::TempDir dir;
    storage::RestDayFlags rest{};
    rest[0] = true;  // only Sundays, not even public holidays: six rows
    storage::WriteRestDayFlags(dir.Path(), rest);
    storage::AppendRoute(dir.Path(), TicketsAndASixMonthPass(50000));
    PlanRequest request = SixMonthsFrom(2027y / 1 / 4);
    request.route = 0;
    const DaysAWeekTable table = ReadDaysAWeekTable(dir.Path(), request, WeeklyPattern{});
    ASSERT_EQ(table.rows.size(), 6u);
    // Public holidays are travel days here: 26 Tuesdays at 600 yen.
    EXPECT_EQ(Text(table.rows[0].totals[table.ways[0].IsPass() ? 1 : 0]), "15600");

    // The report's verdict needs a pattern that records show: the settings alone say nothing.
    const sys_days today = 2027y / 1 / 4;
    EXPECT_FALSE(ReadPaceVerdict(dir.Path(), 0, today, today).has_value());
    // 13 weeks 2026/10/5 .. 2027/1/3: Tuesday to Thursday travelled, Monday, Friday and Saturday
    // marked 使用しない. 3.0 days a week.
    for (sys_days day = 2026y / 10 / 5; day < today; day += days{1}) {
        const weekday wd{day};
        if (wd != Sunday)
            storage::SetUsage(
                dir.Path(),
                day,
                wd == Tuesday || wd == Wednesday || wd == Thursday ? Usage::Travelled : Usage::NotTravelled);
    }
    // 12 months from 2027/1/4: 365 days, 52 weeks and a Monday. Three days a week: 156 days,
    // 93,600 yen by ticket against two 6-month passes at 100,000; four: 209 days, 125,400 yen.
    const std::optional<PaceVerdict> verdict = ReadPaceVerdict(dir.Path(), 0, today, today);
    ASSERT_TRUE(verdict.has_value());
    EXPECT_NEAR(verdict->daysPerWeek, 3.0, 1e-9);
    EXPECT_EQ(verdict->weeks, 13);
    EXPECT_EQ(verdict->cheapest, (WayKey{CostOption::Ticket, 0}));
    ASSERT_TRUE(verdict->pass.has_value());
    EXPECT_EQ(verdict->pass->fromDays, 4);
    EXPECT_EQ(verdict->maxDays, 6);
}

}  // namespace
}  // namespace velmo::planner
