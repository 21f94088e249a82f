// The plan put together: the horizon (plan_horizon.h), the least plan over every per-ride way
// (cheapest_way.h, on the tables of plan_table.h), its rows and series (plan_rows.h), and the
// break-even figures (break_even.h). No rule or price of its own lives here. The design is
// described in docs/planner.md.

#include "planner/plan.h"

#include <algorithm>

#include "planner/break_even.h"
#include "planner/cheapest_way.h"
#include "planner/plan_horizon.h"
#include "planner/plan_rows.h"
#include "planner/travel_days.h"
#include "storage/routes.h"

namespace velmo::planner {

namespace {

using namespace detail;
using std::chrono::days;
using std::chrono::sys_days;

// Returns: the fares in force on the horizon's first day, with the pass prices at which a pass
// from that day is bought.
PriceList PricesAtStart(const Horizon& horizon)
{
    // PricesOn(0) already gives the new list when the revision falls on or before the first day.
    // The pass prices need their own choice, because a pass starting on or after the revision can
    // still be bought at the old price ahead of it.
    PriceList prices = horizon.PricesOn(0);
    // The same test prices each day's passes in SetPasses, so the break-even figures use the price
    // the plan would charge for a pass from day 0.
    const PriceList& list =
        BoughtBeforeRevision(horizon.before, horizon.start, horizon.today) ? horizon.before : horizon.after;
    prices.passes = list.passes;
    prices.offPeakPasses = list.offPeakPasses;
    return prices;
}

// Reads plan.total, so it must run after the total is set, and it needs at least one entry from
// Singles.
void SetSingles(const Horizon& horizon, Plan& plan)
{
    plan.singles = Singles(horizon);
    for (std::size_t s = 1; s < plan.singles.size(); ++s) {
        // Strictly less keeps the earlier way on a tie: totals 900, 800, 800 give index 1.
        if (plan.singles[s].total < plan.singles[plan.bestSingle].total)
            plan.bestSingle = s;
    }
    plan.saving = plan.singles[plan.bestSingle].total - plan.total;
}

// Takes the full usages, not horizon.days, which are cut at the horizon's end: a 6-month period
// can run past a shorter plan.
void SetBreakEvens(const Horizon& horizon, std::span<const storage::Usage> usages, Plan& plan)
{
    const PriceList prices = PricesAtStart(horizon);
    plan.breakEvens = BreakEvens(prices, usages, horizon.start);
    plan.offPeakBreakEvens = OffPeakBreakEvens(prices, horizon.start);
    // Index 0 means the new prices hold from the start, and index count means no revision inside
    // the horizon. Strictly between them, revisionDay has a value.
    if (horizon.revision > 0 && horizon.revision < horizon.count) {
        plan.revision = horizon.revisionDay;
        // Entry 0 of the subspan has to be the revision day, since the revised periods start
        // there.
        const auto from = std::min<std::size_t>(horizon.revision, usages.size());
        plan.revisedBreakEvens = BreakEvens(horizon.after, usages.subspan(from), *horizon.revisionDay);
        plan.revisedOffPeakBreakEvens = OffPeakBreakEvens(horizon.after, *horizon.revisionDay);
    }
}

}  // namespace

int PlanDays(sys_days start, int months)
{
    months = std::clamp(months, 1, 12);
    // At least six months are asked for even when months is 1, because the 6-month break-even
    // counts travel days that far.
    return int(std::max(PeriodEnd(start, months) - start, PeriodEnd(start, 6) - start).count());
}

int PlanDays(const PriceList& prices, const PlanRequest& request)
{
    const sys_days end = EndOf(request).end;
    sys_days needed = std::max(end, PeriodEnd(request.start, 6));
    const std::optional<sys_days> revision = RevisionDay(prices);
    // These strict bounds match the test in SetBreakEvens. With a 12-month plan and a revision
    // nine months in, the days must reach about month 15.
    if (revision && *revision > request.start && *revision < end)
        needed = std::max(needed, PeriodEnd(*revision, 6));
    return int((needed - request.start).count());
}

Plan PlanPurchases(const PriceList& prices, std::span<const bool> travels, sys_days start, int months)
{
    std::vector<storage::Usage> usages(travels.size());
    std::transform(travels.begin(), travels.end(), usages.begin(), [](bool travel) {
        return travel ? storage::Usage::Travelled : storage::Usage::NotTravelled;
    });
    return PlanPurchases(prices, usages, start, months);
}

Plan PlanPurchases(const PriceList& prices, std::span<const storage::Usage> usages, sys_days start, int months)
{
    PlanRequest request;
    request.start = start;
    request.months = months;
    // Left at its default, today would be 1970-01-01, and the plan would count as made long before
    // any revision.
    request.today = start;
    return PlanPurchases(prices, usages, request);
}

Plan PlanPurchases(const PriceList& prices, std::span<const storage::Usage> usages, const PlanRequest& request)
{
    const sys_days start = request.start;
    const sys_days today = DayMadeOn(request.today, start);
    const Horizon horizon = MakeHorizon(prices, usages, start, EndOf(request), request.held, today);
    const Candidate cheapest = LeastPlanOverWays(horizon);
    const Choice choice = MakeChoice(horizon, cheapest.passAt);
    const std::vector<WideAmount> soFar = RideCostSoFar(horizon, *cheapest.way, choice);

    Plan plan;
    plan.passes = choice.passes;
    plan.perRideWay = cheapest.way->option;
    // The last entry of the running cost is the whole ride cost; with no entries there is nothing
    // to pay.
    plan.perRideCost = soFar.empty() ? 0 : soFar.back();
    plan.perRideTravelDays = std::count(choice.uncovered.begin(), choice.uncovered.end(), true);
    plan.total = cheapest.total;
    plan.first = start;
    // Exclusive end: 30 days from 1 April give 1 May.
    plan.end = start + days{horizon.count};
    plan.travelDays = horizon.remaining[0];
    plan.held = request.held;
    // For display: the total is already net of refunds, since each pass enters the horizon at
    // price less refund. Subtracting this sum again would count them twice.
    for (const PlannedPass& pass : plan.passes)
        plan.refunds += pass.refund;
    plan.rows = Rows(horizon, choice, plan.perRideWay, soFar, request.held);
    plan.cumulative = Cumulative(horizon, plan.passes, soFar);
    SetSingles(horizon, plan);
    SetBreakEvens(horizon, usages, plan);
    return plan;
}

Plan CheapestPlan(const std::filesystem::path& dataDirectory, int route, sys_days start, int months)
{
    PlanRequest request;
    request.route = route;
    request.start = start;
    request.months = months;
    request.today = start;
    return CheapestPlan(dataDirectory, request);
}

Plan CheapestPlan(const std::filesystem::path& dataDirectory, const PlanRequest& request)
{
    const PriceList prices = PriceListOf(storage::ReadRoute(dataDirectory, request.route));
    // The prices are read first because a revision inside the horizon can lengthen the span of
    // days needed.
    std::vector<storage::Usage> usages(PlanDays(prices, request));
    ReadDayUsages(dataDirectory, request.start, usages);
    return PlanPurchases(prices, usages, request);
}

PlanRow MakePlanRow(sys_days first, sys_days last, CostOption way, int months, std::int64_t travelDays,
                    WideAmount amount, PlanRowKind kind)
{
    // buyBy and buyFrom stay empty here; a caller that knows the revision sets them afterwards.
    PlanRow row;
    row.first = first;
    row.last = last;
    row.way = way;
    row.months = months;
    row.travelDays = travelDays;
    row.amount = amount;
    row.kind = kind;
    return row;
}

}  // namespace velmo::planner
