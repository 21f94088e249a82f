#include "planner/plan.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "plan_oracle.h"
#include "planner/cheapest_way.h"
#include "planner/plan_table.h"
#include "planner/travel_days.h"
#include "storage/io_error.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"
#include "stored_prices.h"
#include "support/temp_dir.h"

namespace velmo::planner {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// A calendar of travel days that spans can view (std::vector<bool> cannot be one).
class Calendar {
public:
    explicit Calendar(int size) : days_(new bool[size]()), size_(size) {}
    bool& operator[](std::size_t i) { return days_[i]; }
    std::span<bool> Days() { return {days_.get(), size_}; }
    std::vector<bool> Copy() const { return std::vector<bool>(days_.get(), days_.get() + size_); }
    std::size_t size() const { return size_; }

private:
    std::unique_ptr<bool[]> days_;
    std::size_t size_;
};

std::string Text(WideAmount value)
{
    return std::to_string(static_cast<long long>(value));
}

PriceList RandomRoute(std::mt19937& random)
{
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto often = [&] { return between(0, 3) > 0; };
    PriceList route;
    route.fare = between(100, 600);
    const int month = route.fare * 2 * between(8, 24);
    route.passes.oneMonth = often() ? month : 0;
    route.passes.threeMonths = often() ? month * between(25, 31) / 10 : 0;
    route.passes.sixMonths = often() ? month * between(50, 62) / 10 : 0;
    for (int months : PassPeriods) {
        const std::int64_t regular = route.passes.Of(months);
        if (between(0, 1))
            route.offPeakPasses.Of(months) = (regular > 0 ? regular : month * months) * between(70, 95) / 100;
    }
    if (often()) {
        route.coupons.rides = std::int16_t(between(3, 12));
        route.coupons.price = route.fare * (route.coupons.rides - between(0, 2));
    }
    if (often()) {
        route.prepaid.price = between(500, 3000);
        route.prepaid.value = route.prepaid.price * between(95, 125) / 100;
    }
    if (often()) {
        route.icFare = route.fare - between(0, 9);
        const int shape = between(0, 3);
        route.icRule.shape = IcRuleShape(shape == 3 ? 0 : shape);
        route.icRule.rebateFrom = std::int16_t(between(-1, 20));
        route.icRule.rebatePercent = std::int16_t(between(-30, 30));
        route.icRule.pointsPerMille = std::int16_t(between(-20, 20));
        route.icRule.fixedPoints = std::int16_t(between(0, 2) ? 0 : between(-5, 10));
        route.icRule.bandCount = between(0, 4);
        for (std::size_t band = 0; band < route.icRule.bandCount; ++band)
            route.icRule.bands[band] = {between(1, 40), between(-50, 200)};
    }
    return route;
}

// Days from `start`: travel with a random frequency, some of them peak days.
std::vector<storage::Usage> RandomUsages(std::mt19937& random, int count)
{
    std::bernoulli_distribution travel(std::uniform_real_distribution<double>(0.05, 1.0)(random));
    std::bernoulli_distribution peak(std::uniform_real_distribution<double>(0.0, 0.6)(random));
    std::vector<storage::Usage> days(count);
    for (storage::Usage& day : days)
        day = !travel(random) ? storage::Usage::NotTravelled
              : peak(random)  ? storage::Usage::Peak
                              : storage::Usage::Travelled;
    return days;
}

std::vector<oracle::OraclePass> OraclePasses(const Plan& plan)
{
    std::vector<oracle::OraclePass> passes;
    for (const PlannedPass& pass : plan.passes)
        passes.push_back({pass.first, pass.months, pass.offPeak});
    return passes;
}

TEST(CheapestPlanTest, NoPlanIsCheaperOnRandomCalendarsWithPeakDaysAndEveryRuleShape)
{
    std::mt19937 random(20260401);
    for (int run = 0; run < 300; ++run) {
        const PriceList route = RandomRoute(random);
        const sys_days start = sys_days{2024y / 1 / 1} + days{std::uniform_int_distribution<int>(0, 800)(random)};
        const int months = 1 + run % 2;
        const std::vector<storage::Usage> usages = RandomUsages(random, PlanDays(start, months));

        const Plan plan = PlanPurchases(route, usages, start, months);
        ASSERT_EQ(plan.end, oracle::PassEnd(start, months));
        const int horizon = int((plan.end - plan.first).count());
        oracle::BruteForce brute(route, usages, start, horizon);
        EXPECT_EQ(Text(plan.total), Text(brute.Least())) << "run " << run;

        // The plan is what it claims: its passes with the cheapest per-ride way cost its total.
        EXPECT_EQ(Text(brute.Cost(OraclePasses(plan))), Text(plan.total)) << "run " << run;
        WideAmount passes = 0;
        sys_days free = start;
        for (const PlannedPass& pass : plan.passes) {
            EXPECT_GE(pass.first, free) << "run " << run;
            EXPECT_LT(pass.first, plan.end);
            EXPECT_EQ(pass.price, (pass.offPeak ? route.offPeakPasses : route.passes).Of(pass.months));
            free = oracle::PassEnd(pass.first, pass.months);
            passes += pass.price;
        }
        EXPECT_EQ(Text(plan.total), Text(passes + plan.perRideCost)) << "run " << run;
        WideAmount rows = 0;
        for (const PlanRow& row : plan.rows)
            rows += row.amount;
        EXPECT_EQ(Text(rows), Text(plan.total)) << "run " << run;
    }
}

// A fare revision on `day`: most values move (mostly up), some are left unchanged (0).
void AddRevision(std::mt19937& random, PriceList& route, sys_days day)
{
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto move = [&](std::int64_t value) { return between(0, 4) == 0 ? 0 : value * between(85, 130) / 100; };
    FareChange change;
    change.firstDay = day;
    change.fare = move(route.fare);
    change.icFare = move(route.icFare);
    for (int months : PassPeriods)
        change.passes.Of(months) = move(route.passes.Of(months));
    for (int months : PassPeriods)
        change.offPeakPasses.Of(months) = move(route.offPeakPasses.Of(months));
    route.revision = change;
}

// Returns: the least total over every per-ride way, from tables that keep every count of
// uncovered days (no bound), each way priced as LeastPlanOverWays prices it.
WideAmount UnboundedLeast(const detail::Horizon& horizon)
{
    using namespace detail;
    const bool divided = horizon.revision > 0 && horizon.revision < horizon.count;
    const bool revisedFares = !divided && horizon.Revised(0);
    std::optional<WideAmount> best;
    for (const WayToPay& way : WaysToPay()) {
        if (way.priced == Priced::PerPeriod || !way.offered(horizon.before))
            continue;
        std::optional<WideAmount> least;
        if (way.priced == Priced::MonthByMonth) {
            least = PlanTable(horizon, Uncovered::IcRides).Least(0);
        } else {
            const PlanTable table(horizon, Uncovered::Counted, &way);
            for (int u = 0; u <= horizon.remaining[0]; ++u) {
                if (!Reached(table.Least(u)))
                    continue;
                const WideAmount total = table.Least(u) + horizon.CountPrice(way, revisedFares, u);
                least = least ? std::min(*least, total) : total;
            }
        }
        if (least && (!best || *least < *best))
            best = least;
    }
    return *best;
}

// The bound on how many uncovered days a count table keeps (docs/planner.md) never changes the
// least total: 6 and 12 months, with a fare revision inside the horizon, before it, or none.
TEST(CheapestPlanTest, TheCountBoundKeepsTheLeastOnLongCalendars)
{
    std::mt19937 random(20261218);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    int counted = 0;
    for (int run = 0; run < 48; ++run) {
        PriceList route = RandomRoute(random);
        PlanRequest request;
        request.start = sys_days{2025y / 1 / 1} + days{between(0, 800)};
        request.months = run % 2 ? 12 : 6;
        request.today = request.start;
        if (run % 3 == 1)
            AddRevision(random, route, request.start + days{between(1, 170)});
        if (run % 3 == 2)
            AddRevision(random, route, request.start - days{between(0, 30)});
        const std::vector<storage::Usage> usages = RandomUsages(random, PlanDays(route, request));
        const detail::Horizon horizon =
            detail::MakeHorizon(route, usages, request.start, detail::EndOf(request), std::nullopt, request.today);
        counted += route.HasCoupons() || route.HasPrepaidCard();
        EXPECT_EQ(Text(detail::LeastPlanOverWays(horizon).total), Text(UnboundedLeast(horizon))) << "run " << run;
    }
    EXPECT_GE(counted, 24) << "too few routes with a way priced all together to try the bound";
}

TEST(CheapestPlanTest, NoPlanIsCheaperWithAHeldPassARevisionALastDayAndAllThree)
{
    std::mt19937 random(20260314);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int run = 0; run < 480; ++run) {
        const bool heldPass = run % 4 == 0 || run % 4 == 3;
        const bool revision = run % 4 == 1 || run % 4 == 3;
        const bool lastDay = run % 4 == 2 || run % 4 == 3;
        PriceList route = RandomRoute(random);
        PlanRequest request;
        request.start = sys_days{2025y / 1 / 1} + days{between(0, 800)};
        request.months = 1 + run / 4 % 2;
        const sys_days monthsEnd = oracle::PassEnd(request.start, request.months);
        const int monthsDays = int((monthsEnd - request.start).count());
        request.today = request.start + days{between(-20, 5)};
        if (revision) {
            // Inside the horizon; or shortly before it, once with the old prices still on sale
            // when the plan is made and once with them gone.
            const int where = run / 8 % 3;
            const sys_days day =
                where == 0 ? request.start + days{between(1, monthsDays - 1)} : request.start - days{between(0, 14)};
            AddRevision(random, route, day);
            if (where == 1)
                request.today = day - days{between(1, 10)};
            if (where == 2)
                request.today = day + days{between(0, 10)};
        }
        if (heldPass)
            request.held = HeldPass{between(0, 1) == 1, request.start + days{between(-3, monthsDays + 3)}};
        if (lastDay)
            request.lastDay = request.start + days{between(0, monthsDays - 1)};
        const std::vector<storage::Usage> usages = RandomUsages(random, PlanDays(route, request));

        const Plan plan = PlanPurchases(route, usages, request);
        const sys_days end = lastDay ? *request.lastDay + days{1} : monthsEnd;
        ASSERT_EQ(plan.end, end) << "run " << run;
        const int horizon = int((end - request.start).count());
        oracle::Extras extras;
        if (request.held && request.held->through >= request.start)
            extras.heldDays = std::min(int((request.held->through - request.start).count()) + 1, horizon);
        extras.heldOffPeak = request.held && request.held->offPeak;
        extras.today = request.today;
        extras.refunds = lastDay;
        oracle::BruteForce brute(route, usages, request.start, horizon, extras);
        EXPECT_EQ(Text(plan.total), Text(brute.Least())) << "run " << run;
        EXPECT_EQ(Text(brute.Cost(OraclePasses(plan))), Text(plan.total)) << "run " << run;

        WideAmount refunds = 0;
        sys_days free = request.start + days{extras.heldDays};
        for (const PlannedPass& pass : plan.passes) {
            EXPECT_GE(pass.first, free) << "run " << run;
            const oracle::OraclePass bought{pass.first, pass.months, pass.offPeak};
            EXPECT_EQ(pass.price, brute.Price(bought)) << "run " << run;
            EXPECT_EQ(pass.refund, brute.RefundOf(bought)) << "run " << run;
            free = oracle::PassEnd(pass.first, pass.months);
            refunds += pass.refund;
        }
        EXPECT_EQ(Text(plan.refunds), Text(refunds)) << "run " << run;
        // The table: the held pass first, each refund right after its pass, the amounts adding up.
        WideAmount rows = 0;
        for (std::size_t r = 0; r < plan.rows.size(); ++r) {
            const PlanRow& row = plan.rows[r];
            rows += row.amount;
            EXPECT_EQ(row.kind == PlanRowKind::Held, extras.heldDays > 0 && r == 0) << "run " << run;
            if (row.kind == PlanRowKind::Refund) {
                EXPECT_LT(row.amount, 0) << "run " << run;
                EXPECT_EQ(row.first, end) << "run " << run;
                EXPECT_TRUE(r > 0 && plan.rows[r - 1].way == row.way && plan.rows[r - 1].months == row.months);
            }
        }
        EXPECT_EQ(Text(rows), Text(plan.total)) << "run " << run;
        ASSERT_FALSE(plan.cumulative.empty());
        EXPECT_EQ(Text(plan.cumulative.back().amount), Text(plan.total)) << "run " << run;
        // Each single way: its passes back to back after the held pass, or every ride one way.
        for (const SingleWay& single : plan.singles) {
            std::vector<oracle::OraclePass> passes;
            const bool pass = single.way == CostOption::Pass || single.way == CostOption::OffPeakPass;
            for (sys_days day = request.start + days{extras.heldDays}; pass && day < end;
                 day = oracle::PassEnd(day, single.months))
                passes.push_back({day, single.months, single.way == CostOption::OffPeakPass});
            const std::optional<WideAmount> cost =
                brute.Cost(passes, pass ? std::nullopt : std::optional<CostOption>(single.way));
            ASSERT_TRUE(cost.has_value());
            EXPECT_EQ(Text(single.total), Text(*cost)) << "run " << run;
            EXPECT_EQ(Text(single.cumulative.back().amount), Text(single.total)) << "run " << run;
        }
    }
}

TEST(PassRefundTest, ChargesTheMonthsUsedAtPassPricesLessTheFee)
{
    // 1-month 14,000, 3-month 39,900, 6-month 75,600 yen.
    const struct {
        int months;
        int used;
        std::int64_t price;
        std::int64_t one;
        std::int64_t three;
        std::int64_t refund;
        const char* why;
    } cases[] = {
        {6, 1, 75600, 14000, 39900, 75600 - 14000 - 220, "one month: the 1-month price"},
        {6, 2, 75600, 14000, 39900, 75600 - 2 * 14000 - 220, "two: twice the 1-month price"},
        {6, 3, 75600, 14000, 39900, 75600 - 39900 - 220, "three: the 3-month price"},
        {6, 4, 75600, 14000, 39900, 75600 - 39900 - 14000 - 220, "four: 3-month and 1-month"},
        {6, 5, 75600, 14000, 39900, 75600 - 39900 - 2 * 14000 - 220, "five: 3-month and twice 1-month"},
        {6, 6, 75600, 14000, 39900, 0, "no whole month left"},
        {6, 6, 90000, 14000, 39900, 0, "none left, though it cost more than two 3-month passes"},
        {3, 1, 39900, 14000, 39900, 39900 - 14000 - 220, "a 3-month pass after one month"},
        {3, 2, 39900, 14000, 39900, 39900 - 2 * 14000 - 220, "a 3-month pass after two"},
        {3, 3, 39900, 14000, 39900, 0, "a 3-month pass has no month left after three"},
        {1, 1, 14000, 14000, 39900, 0, "a 1-month pass never has a whole month left"},
        {3, 2, 20000, 10000, 0, 0, "the charge and the fee pass the price: nothing, not less"},
        {3, 2, 20220, 10000, 0, 0, "exactly the fee left: nothing"},
        {3, 2, 20221, 10000, 0, 1, "a yen above the fee"},
        {6, 1, 75600, 0, 39900, 0, "no 1-month price to charge: no refund"},
        {6, 3, 75600, 0, 39900, 75600 - 39900 - 220, "three months need only the 3-month price"},
        {6, 4, 75600, 14000, 0, 0, "no 3-month price to charge: no refund"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PassRefund(c.months, c.used, c.price, c.one, c.three), c.refund) << c.why;
}

TEST(PassRefundTest, PartMonthsCountWholeAndTheRefundDayIsUsed)
{
    const struct {
        sys_days first;
        sys_days day;
        int used;
    } cases[] = {
        {2026y / 4 / 1, 2026y / 4 / 1, 1},
        {2026y / 4 / 1, 2026y / 4 / 30, 1},
        {2026y / 4 / 1, 2026y / 5 / 1, 2},
        {2026y / 4 / 1, 2026y / 7 / 1, 4},
        {2026y / 1 / 31, 2026y / 2 / 28, 1},
        {2026y / 1 / 31, 2026y / 3 / 1, 2},
        {2026y / 9 / 15, 2027y / 3 / 14, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonthsUsed(c.first, c.day), c.used) << (c.day - c.first).count();
}

// The revision of 14 March 2026 on a 1-month pass: 6,290 yen before, 7,840 from that day.
PriceList RevisedMonthRoute()
{
    PriceList route;
    route.fare = 400;
    route.passes.oneMonth = 6290;
    route.revision =
        FareChange{.firstDay = 2026y / 3 / 14, .fare = 420, .icFare = 0, .passes = {7840, 0, 0}, .offPeakPasses = {}};
    return route;
}

TEST(FareRevisionTest, APassCostsThePriceOfTheDaysItCanBeBought)
{
    const PriceList route = RevisedMonthRoute();
    const struct {
        sys_days first;
        sys_days today;
        bool old;
    } cases[] = {
        {2026y / 3 / 13, 2026y / 3 / 13, true},   // bought before the revision day
        {2026y / 3 / 27, 2026y / 3 / 1, true},    // on sale from 13 March
        {2026y / 3 / 28, 2026y / 3 / 1, false},   // on sale from 14 March only
        {2026y / 3 / 27, 2026y / 3 / 13, true},   // the plan is made on the last day of the old price
        {2026y / 3 / 27, 2026y / 3 / 14, false},  // and a day later it is gone
        {2026y / 3 / 20, 2026y / 3 / 14, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoughtBeforeRevision(route, c.first, c.today), c.old) << (c.first - c.today).count();
    EXPECT_TRUE(BoughtBeforeRevision(PriceList{}, 2030y / 1 / 1, 2030y / 1 / 1)) << "no revision";
    // A new value of 0 leaves the old one; a pass the route does not sell stays unsold.
    PriceList partial = route;
    partial.revision->fare = 0;
    partial.revision->passes.threeMonths = 20000;
    const PriceList revised = RevisedPrices(partial);
    EXPECT_EQ(revised.fare, 400);
    EXPECT_EQ(revised.passes.oneMonth, 7840);
    EXPECT_EQ(revised.passes.threeMonths, 0);
}

TEST(FareRevisionTest, SaysWhenToBuyEachPass)
{
    // Every day a travel day; a pass held through 26 March; the plan made on 1 March for March and
    // April. The pass from 27 March can still be bought at 6,290 yen, until 13 March.
    const PriceList route = RevisedMonthRoute();
    PlanRequest request;
    request.start = 2026y / 3 / 1;
    request.months = 2;
    request.today = 2026y / 3 / 1;
    request.held = HeldPass{false, 2026y / 3 / 26};
    const std::vector<storage::Usage> every(PlanDays(route, request), storage::Usage::Travelled);
    Plan plan = PlanPurchases(route, every, request);
    ASSERT_EQ(plan.rows.size(), 3u);
    EXPECT_EQ(plan.rows[0].kind, PlanRowKind::Held);
    EXPECT_EQ(plan.rows[0].last, sys_days{2026y / 3 / 26});
    EXPECT_EQ(plan.rows[0].amount, 0);
    EXPECT_EQ(plan.rows[0].travelDays, 26);
    const PlanRow& pass = plan.rows[1];
    EXPECT_EQ(pass.first, sys_days{2026y / 3 / 27});
    EXPECT_EQ(pass.months, 1);
    EXPECT_EQ(pass.amount, 6290);
    EXPECT_EQ(pass.buyBy, sys_days{2026y / 3 / 13});
    EXPECT_FALSE(pass.buyFrom.has_value());
    // 27 to 30 April: four days of two rides at the new fare of 420 beat a pass at 7,840.
    EXPECT_EQ(plan.rows[2].way, CostOption::Ticket);
    EXPECT_EQ(plan.rows[2].amount, 4 * 2 * 420);
    EXPECT_EQ(Text(plan.total), Text(6290 + 4 * 2 * 420));

    // Made on the revision day, the same pass costs 7,840 yen and nothing is said: the revision is past.
    request.today = 2026y / 3 / 14;
    request.start = 2026y / 3 / 14;
    plan =
        PlanPurchases(route, std::vector<storage::Usage>(PlanDays(route, request), storage::Usage::Travelled), request);
    ASSERT_GE(plan.rows.size(), 2u);
    EXPECT_EQ(plan.rows[1].first, sys_days{2026y / 3 / 27});
    EXPECT_EQ(plan.rows[1].amount, 7840);
    EXPECT_FALSE(plan.rows[1].buyBy || plan.rows[1].buyFrom);

    // Made on 10 March without a pass held: from 28 March on a pass can be had from 14 days ahead only.
    request.today = 2026y / 3 / 10;
    request.start = 2026y / 3 / 28;
    request.held.reset();
    request.months = 1;
    plan =
        PlanPurchases(route, std::vector<storage::Usage>(PlanDays(route, request), storage::Usage::Travelled), request);
    ASSERT_EQ(plan.rows.size(), 1u);
    EXPECT_EQ(plan.rows[0].amount, 7840);
    EXPECT_EQ(plan.rows[0].buyFrom, sys_days{2026y / 3 / 14});
    EXPECT_FALSE(plan.rows[0].buyBy.has_value());
}

// A pass that starts on the revision day itself, planned on 1 March: on sale from 1 March (14 days
// ahead would be 28 February), so still at the old 6,290 yen, bought by 13 March. Its 31 days of
// rides at 420 would cost 26,040.
TEST(FareRevisionTest, APassFromTheRevisionDayCanStillBeBoughtBeforeIt)
{
    const PriceList route = RevisedMonthRoute();
    PlanRequest request;
    request.start = 2026y / 3 / 14;
    request.months = 1;
    request.today = 2026y / 3 / 1;
    const Plan plan =
        PlanPurchases(route, std::vector<storage::Usage>(PlanDays(route, request), storage::Usage::Travelled), request);
    ASSERT_EQ(plan.rows.size(), 1u);
    EXPECT_EQ(plan.rows[0].first, sys_days{2026y / 3 / 14});
    EXPECT_EQ(plan.rows[0].months, 1);
    EXPECT_EQ(plan.rows[0].amount, 6290);
    EXPECT_EQ(plan.rows[0].buyBy, sys_days{2026y / 3 / 13});
    EXPECT_FALSE(plan.rows[0].buyFrom.has_value());
}

TEST(FareRevisionTest, APassBoughtAtTheOldPriceIsRefundedAtThoseToo)
{
    // 1-, 3- and 6-month passes of 6,290, 17,930 and 33,960 yen, from 14 March 2026 7,840, 22,340
    // and 42,330; every day travelled; a pass held through 26 March; the last day 24 July. The
    // 6-month pass from 27 March, bought by 13 March, is given back on 25 July after four months
    // (27 March to 26 July): 33,960 - (17,930 + 6,290) - 220 = 9,520 yen, so its months cost
    // 24,440 yen against 17,930 + 7,840 for a 3-month pass at the old price and a 1-month one at the new.
    PriceList route = RevisedMonthRoute();
    route.passes = {6290, 17930, 33960};
    route.revision->passes = {7840, 22340, 42330};
    PlanRequest request;
    request.start = 2026y / 3 / 14;
    request.lastDay = 2026y / 7 / 24;
    request.today = 2026y / 3 / 1;
    request.held = HeldPass{false, 2026y / 3 / 26};
    const std::vector<storage::Usage> every(PlanDays(route, request), storage::Usage::Travelled);
    const Plan plan = PlanPurchases(route, every, request);
    ASSERT_EQ(plan.rows.size(), 3u);
    EXPECT_EQ(plan.rows[1].first, sys_days{2026y / 3 / 27});
    EXPECT_EQ(plan.rows[1].months, 6);
    EXPECT_EQ(plan.rows[1].amount, 33960);
    EXPECT_EQ(plan.rows[1].buyBy, sys_days{2026y / 3 / 13});
    EXPECT_EQ(plan.rows[2].kind, PlanRowKind::Refund);
    EXPECT_EQ(plan.rows[2].first, sys_days{2026y / 7 / 25});
    EXPECT_EQ(plan.rows[2].amount, -9520);
    EXPECT_EQ(Text(plan.refunds), "9520");
    EXPECT_EQ(Text(plan.total), "24440");
    EXPECT_EQ(plan.cumulative.back().day, sys_days{2026y / 7 / 24});
    EXPECT_EQ(Text(plan.cumulative.back().amount), "24440");
}

// The last day of the plan's year is still a last day: a pass that runs past it is refunded. From
// 14 March 2026 to 13 March 2027, every day travelled, a pass held through 13 November; fares and
// passes rise on 20 November 2026 (400 to 840 yen; 1-, 3- and 6-month 6,290, 17,930, 33,960 to
// 15,680, 44,700, 84,660), so the last pass at the old prices starts by 3 December. A 6-month pass
// from 14 November would be given back on 14 March 2027 after five months (counted as used through
// that day); from 15 November, after four: 33,960 - (17,930 + 6,290) - 220 = 9,520 yen back, so
// 14 November in tickets (800) and that pass cost 800 + 24,440 = 25,240, against 17,930 + 15,680
// for a 3-month pass at the old price and a 1-month one at the new.
TEST(FareRevisionTest, APlanThroughTheLastDayOfItsYearRefundsThePassRunningPastIt)
{
    PriceList route;
    route.fare = 400;
    route.passes = {6290, 17930, 33960};
    route.revision = FareChange{
        .firstDay = 2026y / 11 / 20, .fare = 840, .icFare = 0, .passes = {15680, 44700, 84660}, .offPeakPasses = {}};
    PlanRequest request;
    request.start = 2026y / 3 / 14;
    request.lastDay = 2027y / 3 / 13;
    request.today = 2026y / 3 / 14;
    request.held = HeldPass{false, 2026y / 11 / 13};
    const std::vector<storage::Usage> every(PlanDays(route, request), storage::Usage::Travelled);
    const Plan plan = PlanPurchases(route, every, request);
    EXPECT_EQ(plan.end, sys_days{2027y / 3 / 14});
    ASSERT_EQ(plan.passes.size(), 1u);
    EXPECT_EQ(plan.passes[0].first, sys_days{2026y / 11 / 15});
    EXPECT_EQ(plan.passes[0].months, 6);
    EXPECT_EQ(plan.passes[0].refund, 9520);
    EXPECT_EQ(Text(plan.refunds), "9520");
    EXPECT_EQ(Text(plan.total), "25240");
    ASSERT_FALSE(plan.rows.empty());
    EXPECT_EQ(plan.rows.back().kind, PlanRowKind::Refund);
    EXPECT_EQ(plan.rows.back().first, sys_days{2027y / 3 / 14});
}

TEST(FareRevisionTest, BreakEvenAtTheStartAndAgainAfterTheRevision)
{
    PriceList route = RevisedMonthRoute();
    route.fare = 200;            // 16 round trips of 400 reach 6,290
    route.revision->fare = 280;  // 14 of 560 reach 7,840
    PlanRequest request;
    request.start = 2026y / 3 / 1;
    request.months = 3;
    request.today = 2026y / 3 / 1;
    const std::vector<storage::Usage> every(PlanDays(route, request), storage::Usage::Travelled);
    const Plan plan = PlanPurchases(route, every, request);
    ASSERT_EQ(plan.breakEvens.size(), 1u);
    EXPECT_EQ(plan.breakEvens[0].price, 6290);
    EXPECT_EQ(plan.breakEvens[0].roundTrips, 16);
    EXPECT_EQ(plan.revision, sys_days{2026y / 3 / 14});
    ASSERT_EQ(plan.revisedBreakEvens.size(), 1u);
    EXPECT_EQ(plan.revisedBreakEvens[0].price, 7840);
    EXPECT_EQ(plan.revisedBreakEvens[0].roundTrips, 14);
    EXPECT_EQ(plan.revisedBreakEvens[0].firstPeriodRoundTrips, 31);  // 14 March to 13 April

    request.start = 2026y / 3 / 14;  // the revision on the first day: nothing to say again
    EXPECT_FALSE(PlanPurchases(route, every, request).revision.has_value());
}

TEST(CheapestPlanTest, BreakEvenNamesTheCheapestPerRideWay)
{
    // June 2025: 1-month pass 6,000 yen; a ride 200 yen.
    PriceList route;
    route.fare = 200;
    route.passes.oneMonth = 6000;
    const sys_days start = 2025y / 6 / 1;
    const std::vector<storage::Usage> june(PlanDays(start, 1), storage::Usage::Travelled);
    const struct {
        const char* name;
        std::int32_t couponPrice;   // 11 rides
        std::int32_t prepaidValue;  // for 1,000 yen
        std::int32_t passPrice;
        std::optional<std::int64_t> roundTrips;
        CostOption against;
    } cases[] = {
        {"tickets: 15 round trips cost 6,000", 0, 0, 6000, 15, CostOption::Ticket},
        // 15: 2 books and 8 rides, 5,600; 16: 2 books and 10 rides, 6,000.
        {"coupons", 2000, 0, 6000, 16, CostOption::Coupon},
        // 16: 6,400 of fares less 5 cards' 120, 5,800; 17: 6,800 less 720, 6,080, below coupons' 6,200.
        {"the prepaid card", 2000, 1120, 6000, 17, CostOption::Prepaid},
        // 30 round trips: coupons 5 books and 5 rides, 11,000; the card 12,000 less 10 x 120.
        {"no round trips get there", 2000, 1120, 20000, std::nullopt, CostOption::Prepaid},
    };
    for (const auto& c : cases) {
        route.coupons.price = c.couponPrice;
        route.coupons.rides = 11;
        route.prepaid.price = c.prepaidValue > 0 ? 1000 : 0;
        route.prepaid.value = c.prepaidValue;
        route.passes.oneMonth = c.passPrice;
        const Plan plan = PlanPurchases(route, june, start, 1);
        ASSERT_EQ(plan.breakEvens.size(), 1u);
        EXPECT_EQ(plan.breakEvens[0].roundTrips, c.roundTrips) << c.name;
        EXPECT_EQ(plan.breakEvens[0].against, c.against) << c.name;
    }
}

TEST(CheapestPlanTest, AHeldOffPeakPassAcrossTheRevisionDayCountsItsPeakRidesAtBothFares)
{
    // The held pass ends inside the month that the revision divides, after the revision day: its
    // peak rides on the card are numbered on through the month, each at the fare of its day.
    std::mt19937 random(1403);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int run = 0; run < 200; ++run) {
        PriceList route;
        while (route.icFare <= 0)
            route = RandomRoute(random);
        const sys_days start = 2026y / month(unsigned(between(1, 12))) / 1;
        AddRevision(random, route, start + days{between(3, 12)});
        route.revision->icFare = route.icFare + between(5, 60);
        PlanRequest request;
        request.start = start;
        request.months = 1;
        request.today = start;
        const sys_days revision = route.revision->firstDay;
        request.held = HeldPass{true, revision + days{between(0, 12)}};
        const std::vector<storage::Usage> usages = RandomUsages(random, PlanDays(route, request));
        const Plan plan = PlanPurchases(route, usages, request);
        oracle::Extras extras;
        extras.heldDays = int((request.held->through - start).count()) + 1;
        extras.heldOffPeak = true;
        extras.today = start;
        oracle::BruteForce brute(route, usages, start, int((plan.end - start).count()), extras);
        EXPECT_EQ(Text(plan.total), Text(brute.Least())) << "run " << run;
    }
}

TEST(CheapestPlanTest, WindowFiguresAddUpToTheTotals)
{
    std::mt19937 random(7);
    for (int run = 0; run < 50; ++run) {
        const PriceList route = RandomRoute(random);
        const sys_days start = sys_days{2025y / 1 / 1} + days{run * 7};
        const int months = run % 2 ? 12 : 6;
        Calendar calendar(PlanDays(start, months));
        for (std::size_t i = 0; i < calendar.size(); ++i)
            calendar[i] = std::bernoulli_distribution(0.6)(random);
        const Plan plan = PlanPurchases(route, calendar.Days(), start, months);
        WideAmount rows = 0;
        for (const PlanRow& row : plan.rows)
            rows += row.amount;
        EXPECT_EQ(Text(rows), Text(plan.total)) << "run " << run;
        ASSERT_FALSE(plan.cumulative.empty());
        EXPECT_EQ(plan.cumulative.front().day, start);
        EXPECT_EQ(plan.cumulative.back().day, plan.end - days{1});
        EXPECT_EQ(Text(plan.cumulative.back().amount), Text(plan.total));
        for (const SingleWay& single : plan.singles) {
            EXPECT_EQ(Text(single.cumulative.back().amount), Text(single.total));
            EXPECT_GE(single.total, plan.singles[plan.bestSingle].total);
        }
        EXPECT_GE(plan.saving, 0) << "a single way is a plan too";
        EXPECT_EQ(Text(plan.saving), Text(plan.singles[plan.bestSingle].total - plan.total));
    }
}

TEST(CheapestPlanTest, WindowFiguresAddUpOverAYearWithAHeldPassARevisionAndALastDay)
{
    std::mt19937 random(2027);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int run = 0; run < 30; ++run) {
        PriceList route = RandomRoute(random);
        PlanRequest request;
        request.start = sys_days{2025y / 1 / 1} + days{between(0, 700)};
        request.today = request.start - days{between(0, 30)};
        AddRevision(random, route, request.start + days{between(1, 300)});
        request.held = HeldPass{between(0, 1) == 1, request.start + days{between(0, 40)}};
        request.lastDay = request.start + days{between(100, 400)};  // past a year: the year's end, no refunds
        const std::vector<storage::Usage> usages = RandomUsages(random, PlanDays(route, request));
        const Plan plan = PlanPurchases(route, usages, request);
        WideAmount rows = 0;
        for (const PlanRow& row : plan.rows)
            rows += row.amount;
        EXPECT_EQ(Text(rows), Text(plan.total)) << "run " << run;
        EXPECT_EQ(Text(plan.cumulative.back().amount), Text(plan.total)) << "run " << run;
        EXPECT_EQ(plan.cumulative.back().day, plan.end - days{1}) << "run " << run;
        EXPECT_EQ(plan.rows.front().kind, PlanRowKind::Held) << "run " << run;
        for (const SingleWay& single : plan.singles)
            EXPECT_GE(single.total, plan.total) << "run " << run;
        const sys_days yearEnd = oracle::PassEnd(request.start, 12);
        EXPECT_EQ(plan.end, std::min(*request.lastDay + days{1}, yearEnd)) << "run " << run;
        if (*request.lastDay + days{1} > yearEnd) {
            EXPECT_EQ(plan.refunds, 0) << "run " << run;
        }
    }
}

PriceList SuburbanRoute()
{
    PriceList route;
    route.fare = 400;
    route.passes = {14000, 39900, 75600};
    route.icFare = 396;
    route.icRule.rebateFrom = 10;
    route.icRule.rebatePercent = 10;
    return route;
}

TEST(CheapestPlanTest, PassesOnlyWhereTheyPay)
{
    // Weekdays from 1 April 2025; in July and August only 7 and 8 July at the office.
    const sys_days start = 2025y / 4 / 1;
    Calendar calendar(PlanDays(start, 6));
    for (std::size_t i = 0; i < calendar.size(); ++i) {
        const sys_days day = start + days{int(i)};
        const weekday wd{day};
        const bool summer = day >= sys_days{2025y / 7 / 1} && day < sys_days{2025y / 9 / 1};
        calendar[i] = wd != Saturday && wd != Sunday &&
                      (!summer || day == sys_days{2025y / 7 / 7} || day == sys_days{2025y / 7 / 8});
    }
    const Plan plan = PlanPurchases(SuburbanRoute(), calendar.Days(), start, 6);
    // A 3-month pass from April, the card for the two summer days, and a 1-month pass in September.
    ASSERT_EQ(plan.passes.size(), 2u);
    EXPECT_EQ(plan.passes[0].first, sys_days{2025y / 4 / 1});
    EXPECT_EQ(plan.passes[0].months, 3);
    EXPECT_EQ(plan.passes[1].first, sys_days{2025y / 9 / 1});
    EXPECT_EQ(plan.passes[1].months, 1);
    EXPECT_EQ(plan.perRideWay, CostOption::IcCard);
    EXPECT_EQ(plan.perRideTravelDays, 2);
    EXPECT_EQ(Text(plan.perRideCost), "1584");  // 4 rides at 396
    EXPECT_EQ(Text(plan.total), Text(39900 + 1584 + 14000));
    EXPECT_EQ(plan.singles[plan.bestSingle].way, CostOption::IcCard);
    EXPECT_EQ(Text(plan.saving), Text(plan.singles[plan.bestSingle].total - plan.total));
    // Its table: three rows in date order, the card's from the end of the pass to the next.
    ASSERT_EQ(plan.rows.size(), 3u);
    EXPECT_EQ(plan.rows[1].way, CostOption::IcCard);
    EXPECT_EQ(plan.rows[1].first, sys_days{2025y / 7 / 1});
    EXPECT_EQ(plan.rows[1].last, sys_days{2025y / 8 / 31});
    EXPECT_EQ(plan.rows[1].travelDays, 2);
    EXPECT_EQ(plan.rows[2].last, sys_days{2025y / 9 / 30});
}

// The example of the design note, worked by hand there: a held off-peak pass with a peak day in
// it, tickets for three days of April, and an off-peak pass from 28 April that covers every travel
// day left.
TEST(CheapestPlanTest, TheDesignNotesTwoMonthExample)
{
    PriceList route;
    route.fare = 200;
    route.passes.oneMonth = 6000;
    route.offPeakPasses.oneMonth = 5000;
    const sys_days start = 2027y / 4 / 1;
    std::vector<storage::Usage> usages(PlanDays(start, 2), storage::Usage::NotTravelled);
    auto travel = [&](year_month month, std::initializer_list<int> days) {
        for (int day : days)
            usages[(sys_days{month / day} - start).count()] = storage::Usage::Travelled;
    };
    travel(2027y / 4, {1, 2, 5, 6, 7, 8, 9, 12, 13, 14, 19, 21, 26, 28});
    travel(2027y / 5, {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21, 24, 25, 26});
    usages[(sys_days{2027y / 4 / 8} - start).count()] = storage::Usage::Peak;
    usages[(sys_days{2027y / 5 / 12} - start).count()] = storage::Usage::Peak;
    PlanRequest request;
    request.start = start;
    request.months = 2;
    request.today = start;
    request.held = HeldPass{true, 2027y / 4 / 15};

    const Plan plan = PlanPurchases(route, usages, request);
    ASSERT_EQ(plan.passes.size(), 1u);
    EXPECT_EQ(plan.passes[0].first, sys_days{2027y / 4 / 28});
    EXPECT_TRUE(plan.passes[0].offPeak);
    EXPECT_EQ(plan.perRideWay, CostOption::Ticket);
    EXPECT_EQ(Text(plan.perRideCost), "1600");  // 8 April, 19, 21 and 26 April, 12 May
    EXPECT_EQ(Text(plan.total), "6600");
}

TEST(CheapestPlanTest, BreakEvenAgainstTicketsAndTheCard)
{
    PriceList route = SuburbanRoute();
    route.fare = 200;
    route.passes = {8000, 0, 0};
    route.icFare = 190;
    const sys_days start = 2025y / 6 / 1;  // the period is June alone
    Calendar calendar(PlanDays(start, 1));
    std::fill(calendar.Days().begin(), calendar.Days().end(), true);
    Plan plan = PlanPurchases(route, calendar.Days(), start, 1);
    ASSERT_EQ(plan.breakEvens.size(), 1u);
    const BreakEven& breakEven = plan.breakEvens[0];
    EXPECT_EQ(breakEven.months, 1);
    EXPECT_EQ(breakEven.againstTickets, 20);  // 20 round trips at 200 cost exactly the pass
    EXPECT_EQ(breakEven.againstIcCard, 24);   // 342 yen a round trip after the rebate starts: 23 cost 7866
    EXPECT_EQ(breakEven.firstPeriodRoundTrips, 30);

    route.icFare = 0;
    route.fare = 10;  // 30 round trips at 10 never reach 8000
    plan = PlanPurchases(route, calendar.Days(), start, 1);
    EXPECT_FALSE(plan.breakEvens[0].againstTickets.has_value());
    EXPECT_FALSE(plan.breakEvens[0].againstIcCard.has_value());
}

TEST(CheapestPlanTest, TiesKeepThePerRideWayAndTheEarlierWay)
{
    // June 2025, every day: 60 rides at 200 cost 12000, as much as the 1-month pass.
    const sys_days start = 2025y / 6 / 1;
    const std::vector<storage::Usage> june(PlanDays(start, 1), storage::Usage::Travelled);
    PriceList route;
    route.fare = 200;
    route.passes.oneMonth = 12000;
    const struct {
        const char* name;
        std::int32_t icFare;
        std::int32_t couponPrice;
        CostOption way;
    } cases[] = {
        {"the pass ties with tickets", 0, 0, CostOption::Ticket},
        {"the card ties with tickets", 200, 0, CostOption::Ticket},
        {"coupons tie with tickets", 0, 2000, CostOption::Ticket},
        {"a card one yen cheaper a ride wins", 199, 2000, CostOption::IcCard},
    };
    for (const auto& c : cases) {
        route.icFare = c.icFare;
        route.coupons.price = c.couponPrice;
        route.coupons.rides = 10;
        const Plan plan = PlanPurchases(route, june, start, 1);
        EXPECT_EQ(Text(plan.total), Text(c.way == CostOption::IcCard ? 60 * 199 : 12000)) << c.name;
        EXPECT_EQ(plan.perRideWay, c.way) << c.name;
    }
}

TEST(CheapestPlanTest, OffPeakBreakEvenCountsPeakRidesAtTheCardOrTicketFare)
{
    PriceList route;
    route.fare = 200;
    route.passes = {8000, 0, 0};
    route.offPeakPasses = {6800, 0, 0};
    const sys_days start = 2025y / 6 / 1;
    const std::vector<storage::Usage> june(PlanDays(start, 1), storage::Usage::Travelled);
    Plan plan = PlanPurchases(route, june, start, 1);
    ASSERT_EQ(plan.offPeakBreakEvens.size(), 1u);
    EXPECT_EQ(plan.offPeakBreakEvens[0].months, 1);
    EXPECT_EQ(plan.offPeakBreakEvens[0].peakRidesUpTo, 5);  // 6800 + 5 x 200 = 7800; 6 make 8000

    route.icFare = 190;  // 6800 + 6 x 190 = 7940; 7 make 8130
    route.icRule.rebateFrom = 10;
    plan = PlanPurchases(route, june, start, 1);
    EXPECT_EQ(plan.offPeakBreakEvens[0].peakRidesUpTo, 6);

    route.offPeakPasses.oneMonth = 8000;
    plan = PlanPurchases(route, june, start, 1);
    EXPECT_FALSE(plan.offPeakBreakEvens[0].peakRidesUpTo.has_value());
    route.passes.oneMonth = 0;
    EXPECT_TRUE(PlanPurchases(route, june, start, 1).offPeakBreakEvens.empty());
}

TEST(CheapestPlanTest, FromTheDataFilesToTheTotalWithPeakDaysAndASpecialDayOnThe31st)
{
    const velmo::testing::TempDir folder("velmo-plan");
    const fs::path dir = folder.Path();
    storage::RestDayFlags rest{};
    rest[0] = rest[6] = rest[7] = true;  // Sundays, Saturdays, public holidays
    storage::WriteRestDayFlags(dir, rest);
    storage::StoreSpecialDay(dir, 7, 31, "創立記念日");
    storage::SetUsage(dir, 2025y / 7 / 15, storage::Usage::Peak);
    storage::SetUsage(dir, 2025y / 7 / 16, storage::Usage::NotTravelled);
    storage::SetUsage(dir, 2025y / 7 / 19, storage::Usage::Travelled);  // a Saturday
    storage::SetUsage(dir, 2025y / 7 / 25, storage::Usage::Peak);
    PriceList route = SuburbanRoute();
    route.passes = {13000, 0, 0};
    route.offPeakPasses = {11000, 0, 0};
    route.icRule.shape = IcRuleShape::MonthBand;
    route.icRule.bands = {{{10, 50}, {30, 100}}};
    route.icRule.bandCount = 2;
    storage::AppendRoute(dir, StoredRoute(route));

    // July 2025 by hand: weekdays, less Marine Day (21st), the special 31st and the 16th, plus the 19th.
    const sys_days start = 2025y / 7 / 1;
    std::vector<storage::Usage> july(31, storage::Usage::NotTravelled);
    for (int day = 1; day <= 31; ++day) {
        const weekday wd{sys_days{2025y / 7 / day}};
        if (wd != Saturday && wd != Sunday && day != 21 && day != 31 && day != 16)
            july[day - 1] = storage::Usage::Travelled;
    }
    july[18] = storage::Usage::Travelled;
    july[14] = july[24] = storage::Usage::Peak;

    const Plan plan = CheapestPlan(dir, 0, start, 1);
    EXPECT_EQ(plan.travelDays, 21);
    EXPECT_EQ(Text(plan.total), Text(oracle::BruteForce(route, july, start, 31).Least()));
    EXPECT_EQ(plan.passes.size(), 1u);
    EXPECT_TRUE(!plan.passes.empty() && plan.passes[0].offPeak);
    fs::remove_all(dir);
}

TEST(CheapestPlanTest, ReadsTheRouteAndTheTravelDaysFromTheFiles)
{
    const velmo::testing::TempDir folder("velmo-plan");
    const fs::path dir = folder.Path();
    storage::RestDayFlags rest{};
    rest[0] = rest[6] = rest[7] = true;
    storage::WriteRestDayFlags(dir, rest);
    storage::AppendRoute(dir, StoredRoute(SuburbanRoute()));
    const sys_days start = 2025y / 4 / 1;
    const Plan read = CheapestPlan(dir, 0, start, 12);
    Calendar calendar(PlanDays(start, 12));
    ReadTravelDays(dir, start, calendar.Days());
    const Plan pure = PlanPurchases(SuburbanRoute(), calendar.Days(), start, 12);
    EXPECT_EQ(Text(read.total), Text(pure.total));
    EXPECT_EQ(read.passes.size(), pure.passes.size());
    EXPECT_THROW(CheapestPlan(dir, 1, start, 12), storage::IoError);

    // A request: the revision read back from the file, a pass held, a last day.
    PriceList revised = SuburbanRoute();
    revised.revision = FareChange{
        .firstDay = 2025y / 6 / 14, .fare = 430, .icFare = 420, .passes = {15500, 44000, 0}, .offPeakPasses = {}};
    storage::AppendRoute(dir, StoredRoute(revised));
    PlanRequest request;
    request.route = 1;
    request.start = start;
    request.lastDay = 2025y / 12 / 10;
    request.held = HeldPass{false, 2025y / 4 / 20};
    request.today = 2025y / 3 / 20;
    const Plan fromFiles = CheapestPlan(dir, request);
    std::vector<storage::Usage> usages(PlanDays(revised, request));
    ReadDayUsages(dir, start, usages);
    EXPECT_EQ(Text(fromFiles.total), Text(PlanPurchases(revised, usages, request).total));
    EXPECT_EQ(fromFiles.revision, sys_days{2025y / 6 / 14});
    EXPECT_EQ(fromFiles.end, sys_days{2025y / 12 / 11});
    EXPECT_EQ(fromFiles.rows.front().kind, PlanRowKind::Held);
    request.lastDay = start - days{1};
    EXPECT_THROW(CheapestPlan(dir, request), std::invalid_argument);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace velmo::planner
