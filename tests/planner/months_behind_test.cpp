// The months behind over a small calendar whose figures were counted and priced by hand: weekends
// and public holidays off, Mondays peak days, 2 and 3 January special days, and a few records.

#include "planner/months_behind.h"
#include "stored_prices.h"

#include <gtest/gtest.h>

#include <vector>

#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"
#include "support/temp_dir.h"

namespace velmo::planner {
namespace {

using namespace std::chrono;
using storage::Usage;

constexpr sys_days Today = sys_days{2026y / March / 20};  // a Friday, and a public holiday

// 480 yen a ticket, 473 on the card; the card gives the 10th ride of a month back and 10 % of
// each ride after it. The fares rise to 500 and 491 on 14 March 2026.
PriceList Route(bool icCard, bool revision)
{
    PriceList route;
    route.fare = 480;
    if (icCard) {
        route.icFare = 473;
        route.icRule.rebateFrom = 10;
        route.icRule.rebatePercent = 10;
    }
    if (revision) {
        route.revision =
            FareChange{.firstDay = 2026y / March / 14, .fare = 500, .icFare = 491, .passes = {}, .offPeakPasses = {}};
        route.revision->passes.oneMonth = 16000;  // no bearing on rides
    }
    return route;
}

class MonthsBehindTest : public testing::TempDirTest {
protected:
    void SetUpCalendar()
    {
        // Sunday, Saturday and public holidays off; Mondays peak.
        storage::WriteWeekdaySettings(dir,
                                      {true, false, false, false, false, false, true, true},
                                      {false, true, false, false, false, false, false});
        storage::StoreSpecialDay(dir, 1, 2, "正月");
        storage::StoreSpecialDay(dir, 1, 3, "正月");
        // A day set and set back in December leaves only a deleted record: the list starts in January.
        storage::SetUsage(dir, sys_days{2025y / December / 10}, Usage::NotTravelled);
        storage::SetUsage(dir, sys_days{2025y / December / 10}, Usage::Travelled);
        storage::SetUsage(dir, sys_days{2026y / January / 20}, Usage::NotTravelled);
        storage::SetUsage(dir, sys_days{2026y / January / 21}, Usage::Peak);
        storage::SetUsage(dir, sys_days{2026y / January / 24}, Usage::Travelled);
        // After today: neither counted nor starting anything.
        storage::SetUsage(dir, sys_days{2026y / March / 23}, Usage::NotTravelled);
    }

    void Record(sys_days day) { storage::SetUsage(dir, day, Usage::NotTravelled); }
};

struct Expected {
    year_month month;
    sys_days through;
    std::int64_t travelDays, peakDays, cost;
    bool revised;
};

void ExpectMonths(const MonthsBehind& got, const std::vector<Expected>& expected)
{
    ASSERT_EQ(got.months.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const MonthBehind& row = got.months[i];
        EXPECT_EQ(row.month, expected[i].month);
        EXPECT_EQ(row.through, expected[i].through);
        EXPECT_EQ(row.travelDays, expected[i].travelDays);
        EXPECT_EQ(row.peakDays, expected[i].peakDays);
        EXPECT_EQ(row.cost, expected[i].cost);
        EXPECT_EQ(row.revised, expected[i].revised);
    }
}

// January: 22 weekdays less New Year's Day, Coming-of-Age Day (12th) and the 2nd, less the 20th,
// plus Saturday the 24th: 19 days; peak on the Mondays 5, 19, 26 and the 21st.
// February: 20 weekdays less the 11th and the 23rd: 18; peak on the Mondays 2, 9, 16.
// March to the 20th: 15 weekdays less the 20th: 14, 10 of them before the 14th; peak 2, 9, 16.
TEST_F(MonthsBehindTest, CountsAndPricesEachMonthByHand)
{
    SetUpCalendar();
    const sys_days endJanuary = sys_days{2026y / January / 31};
    const sys_days endFebruary = sys_days{2026y / February / 28};
    struct Case {
        const char* name;
        PriceList route;
        CostOption way;
        std::int64_t january, february, march;
    } cases[] = {
        // 38 rides: 38 × 473 − 473 (the 10th) − 28 × 47 = 16185; 36 rides: 17028 − 473 − 26 × 47 = 15333;
        // 20 rides at 473: 9460 − 473 − 10 × 47 = 8517, then 8 at 491 earning 49 each: 3536.
        {"card, revised", Route(true, true), CostOption::IcCard, 16185, 15333, 8517 + 3536},
        // 28 rides at 473: 13244 − 473 − 18 × 47 = 11925.
        {"card", Route(true, false), CostOption::IcCard, 16185, 15333, 11925},
        // 38 × 480, 36 × 480, 20 × 480 + 8 × 500.
        {"tickets, revised", Route(false, true), CostOption::Ticket, 18240, 17280, 13600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MonthsBehind got = ListMonthsBehind(dir, c.route, Today);
        EXPECT_EQ(got.way, c.way);
        EXPECT_EQ(got.firstRecorded, 2026y / January);
        EXPECT_FALSE(got.Cut());
        const bool revised = c.route.revision.has_value();
        ExpectMonths(got,
                     {{2026y / January, endJanuary, 19, 4, c.january, false},
                      {2026y / February, endFebruary, 18, 3, c.february, false},
                      {2026y / March, Today, 14, 3, c.march, revised}});
    }

    // The route by its record number, as the window asks.
    storage::AppendRoute(dir, StoredRoute(Route(true, true)));
    EXPECT_EQ(ListMonthsBehind(dir, 0, Today).months.back().cost, 8517 + 3536);
}

// The travel days of the six months through a held pass's last day are pass days: January's 19 and
// 9 of February's 18 for a pass held through 15 February. The rest cost 2 × 480 each; an off-peak
// pass leaves one ride of each peak day it covers to pay (January 4, February 2 and 9).
// Through 31 August, the pass covers no more than from 1 March: January and February are paid.
TEST_F(MonthsBehindTest, DaysUnderAHeldPassArePassDays)
{
    SetUpCalendar();
    const sys_days endJanuary = sys_days{2026y / January / 31};
    const sys_days endFebruary = sys_days{2026y / February / 28};
    const sys_days midFebruary = sys_days{2026y / February / 15};
    const struct {
        const char* name;
        storage::PassInHand held;
        std::int64_t passDays[3];
        std::vector<Expected> months;
    } cases[] = {
        {"regular",
         {false, midFebruary},
         {19, 9, 0},
         {{2026y / January, endJanuary, 0, 4, 0, false},
          {2026y / February, endFebruary, 9, 3, 8640, false},
          {2026y / March, Today, 14, 3, 13440, false}}},
        {"off-peak",
         {true, midFebruary},
         {19, 9, 0},
         {{2026y / January, endJanuary, 0, 4, 1920, false},
          {2026y / February, endFebruary, 9, 3, 8640 + 960, false},
          {2026y / March, Today, 14, 3, 13440, false}}},
        {"six months at most",
         {false, sys_days{2026y / August / 31}},
         {0, 0, 14},
         {{2026y / January, endJanuary, 19, 4, 18240, false},
          {2026y / February, endFebruary, 18, 3, 17280, false},
          {2026y / March, Today, 0, 3, 0, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MonthsBehind got = ListMonthsBehind(dir, Route(false, false), Today, c.held);
        ExpectMonths(got, c.months);
        ASSERT_EQ(got.months.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(got.months[i].passDays, c.passDays[i]) << i;
        const MonthBehind total = MonthsTotal(got);
        EXPECT_EQ(total.passDays, c.passDays[0] + c.passDays[1] + c.passDays[2]);
        EXPECT_EQ(total.cost, c.months[0].cost + c.months[1].cost + c.months[2].cost);
    }
}

// A pass held through Monday 16 February, a peak travel day: that day is the pass's own. February's
// pass days: 2-6, 9-13 less the 11th, and the 16th: 10; the other 8 of its 18 travel days cost
// 8 × 960 = 7680. The off-peak pass leaves one ride of each peak day it covers to pay: January's 4
// (1920) and February 2, 9 and 16 (3 × 480 = 1440).
TEST_F(MonthsBehindTest, TheHeldPassCoversItsLastDayWhenThatIsATravelDay)
{
    SetUpCalendar();
    const sys_days endJanuary = sys_days{2026y / January / 31};
    const sys_days endFebruary = sys_days{2026y / February / 28};
    const sys_days monday = sys_days{2026y / February / 16};
    const struct {
        const char* name;
        bool offPeak;
        std::int64_t january, february;
    } cases[] = {{"regular", false, 0, 7680}, {"off-peak", true, 1920, 7680 + 1440}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MonthsBehind got =
            ListMonthsBehind(dir, Route(false, false), Today, storage::PassInHand{c.offPeak, monday});
        ExpectMonths(got,
                     {{2026y / January, endJanuary, 0, 4, c.january, false},
                      {2026y / February, endFebruary, 8, 3, c.february, false},
                      {2026y / March, Today, 14, 3, 13440, false}});
        ASSERT_EQ(got.months.size(), 3u);
        EXPECT_EQ(got.months[1].passDays, 10);
    }
}

// The new fares from a travel day: every day a rest day but Friday 13, Monday 16 (the revision,
// 480 to 500 yen) and Tuesday 17 March: 2 × 480 + 4 × 500.
TEST_F(MonthsBehindTest, ARevisionOnATravelDayPricesThatDayAnew)
{
    storage::WriteWeekdaySettings(dir, {true, true, true, true, true, true, true, true}, {});
    for (const auto day : {March / 13, March / 16, March / 17})
        storage::SetUsage(dir, sys_days{2026y / day}, Usage::Travelled);
    PriceList route = Route(false, true);
    route.revision->firstDay = 2026y / March / 16;
    ExpectMonths(ListMonthsBehind(dir, route, Today), {{2026y / March, Today, 3, 0, 2 * 480 + 4 * 500, true}});
}

TEST_F(MonthsBehindTest, NoRecordUpToTodayListsNothing)
{
    EXPECT_FALSE(ListMonthsBehind(dir, Route(true, false), Today).firstRecorded);  // no Day.dat
    Record(sys_days{2026y / April / 1});
    const MonthsBehind got = ListMonthsBehind(dir, Route(true, false), Today);
    EXPECT_FALSE(got.firstRecorded);
    EXPECT_TRUE(got.months.empty());

    // A record of today starts the present month, counted through today.
    Record(Today);
    const MonthsBehind today = ListMonthsBehind(dir, Route(true, false), Today);
    ASSERT_EQ(today.months.size(), 1u);
    EXPECT_EQ(today.months[0].month, 2026y / March);
    EXPECT_EQ(today.months[0].through, Today);
}

// Ten years at most: the present month and the 119 before it.
TEST_F(MonthsBehindTest, ARecordFromLongAgoListsTheLastTenYears)
{
    const struct {
        sys_days first;
        std::size_t months;
        bool cut;
    } cases[] = {
        {sys_days{2016y / April / 30}, 120, false},
        {sys_days{2016y / March / 31}, 120, true},
        {sys_days{1950y / May / 5}, 120, true},
        {sys_days{1y / January / 1}, 120, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(year_month_day{c.first}.year()));
        std::filesystem::remove(dir / storage::UsageFileName);
        Record(c.first);
        const MonthsBehind got = ListMonthsBehind(dir, Route(true, false), Today);
        EXPECT_EQ(got.firstRecorded, year_month_day{c.first}.year() / year_month_day{c.first}.month());
        ASSERT_EQ(got.months.size(), c.months);
        EXPECT_EQ(got.months.front().month, 2016y / April);
        EXPECT_EQ(got.months.back().month, 2026y / March);
        EXPECT_EQ(got.Cut(), c.cut);
    }
}

}  // namespace
}  // namespace velmo::planner
