// The chosen plan laid out day by day: rows, cumulative costs and the single ways.

#include "planner/plan_rows.h"

#include <algorithm>

namespace velmo::planner::detail {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Price and refund depend on both the day and the offer, so they come from bought[i][offer]; the
// length and the off-peak mark belong to the offer alone.
PlannedPass PassOn(const Horizon& horizon, int i, int offer)
{
    const PassBought& bought = horizon.bought[i][offer];
    const PassOffer& kind = horizon.offers[offer];
    return {horizon.start + days{i}, kind.months, bought.price, kind.offPeak, bought.refund};
}

CostOption PassKind(bool offPeak)
{
    return offPeak ? CostOption::OffPeakPass : CostOption::Pass;
}

std::int64_t TravelDaysIn(const Horizon& horizon, int from, int to)
{
    // The range is half-open: the day at `to` is not counted, and from == to gives 0.
    return std::count_if(horizon.days.begin() + from, horizon.days.begin() + to, storage::IsTravel);
}

// Sets when to buy a pass that starts on or after a revision still to come on the plan's day:
// by the day before the revision at the old price, or else from the first day it is on sale.
void SetWhenToBuy(const Horizon& horizon, PlanRow& row)
{
    // With no revision, one already in force today, or a pass that starts before it, the row keeps
    // buyBy and buyFrom as MakePlanRow left them.
    if (!horizon.revisionDay || *horizon.revisionDay <= horizon.today || row.first < *horizon.revisionDay)
        return;
    if (BoughtBeforeRevision(horizon.before, row.first, horizon.today))
        row.buyBy = *horizon.revisionDay - days{1};
    else
        row.buyFrom = row.first - days{PassSaleDaysAhead};
}

const WayToPay& TicketWay()
{
    const auto ways = WaysToPay();
    // The list must hold a Ticket entry, since the iterator is dereferenced without a test.
    return *std::find_if(
        ways.begin(), ways.end(), [](const WayToPay& way) { return way.option == CostOption::Ticket; });
}

// `soFar`: RideCostSoFar of the passes' choice.
SingleWay SingleOf(const Horizon& horizon, CostOption way, const std::vector<PlannedPass>& passes,
                   const std::vector<WideAmount>& soFar)
{
    // The entries are running totals, so the last one is the cost of all rides.
    WideAmount total = soFar.empty() ? 0 : soFar.back();
    // Refunds are netted here as at the end of Cumulative: a pass of 10000 with a refund of 2000
    // and rides of 500 totals 8500, and the series reaches 10500 before its last point at 8500.
    for (const PlannedPass& pass : passes)
        total += pass.price - pass.refund;
    return {way, 0, total, Cumulative(horizon, passes, soFar)};
}

}  // namespace

// Walks the days and jumps over each pass to its end, so entries of `passAt` inside a pass or
// before heldEnd are never read. No day is marked both uncovered and offPeakRide.
Choice MakeChoice(const Horizon& horizon, const std::vector<int>& passAt)
{
    Choice choice;
    choice.uncovered.assign(horizon.count, false);
    choice.offPeakRide.assign(horizon.count, false);
    for (int i = 0; i < horizon.heldEnd; ++i)
        choice.offPeakRide[i] = horizon.heldOffPeak && horizon.Peak(i);
    for (int i = horizon.heldEnd; i < horizon.count;) {
        if (passAt[i] < 0) {
            choice.uncovered[i] = horizon.Travel(i);
            ++i;
            continue;
        }
        const bool offPeak = horizon.offers[passAt[i]].offPeak;
        // The end is exclusive, at most horizon.count, and must lie after i for the walk to
        // advance. It is read before the inner loop moves i, as is the pass's start day below.
        const int end = horizon.passes[i][passAt[i]].end;
        choice.passes.push_back(PassOn(horizon, i, passAt[i]));
        for (; i < end; ++i)
            choice.offPeakRide[i] = offPeak && horizon.Peak(i);
    }
    return choice;
}

// Keeps a running price instead of summing days: the open month's IC rides and the counted days
// are priced again as a whole each day, because the price of a group need not be the sum of its
// parts.
std::vector<WideAmount> RideCostSoFar(const Horizon& horizon, const WayToPay& way, const Choice& choice)
{
    std::vector<WideAmount> soFar(horizon.count);
    const bool icWay = way.option == CostOption::IcCard;
    std::int64_t uncoveredBefore = 0;
    std::int64_t uncoveredAfter = 0;
    WideAmount settled = 0;  // the IC rides of the months before, and tickets for peak rides
    WideAmount costBefore = 0;
    WideAmount costAfter = 0;
    Rides month;
    for (int i = 0; i < horizon.count; ++i) {
        // The month that ended is priced through its last day, i - 1, then cleared; without the
        // reset its rides would be charged again in the new month.
        if (i > 0 && horizon.NewMonth(i - 1, i)) {
            settled += horizon.MonthCost(i - 1, month);
            month = {};
        }
        const bool revised = horizon.Revised(i);
        // A month divided by the revision fills both counters, and MonthCost receives them
        // together.
        int& icRides = revised ? month.after : month.before;
        // For ways other than the IC card the cost is replaced, not added to: the third uncovered
        // day before the revision stores the price of 3 days over that of 2.
        if (choice.uncovered[i] && icWay)
            icRides += 2;
        else if (choice.uncovered[i] && revised)
            costAfter = horizon.CountPrice(way, true, ++uncoveredAfter);
        else if (choice.uncovered[i])
            costBefore = horizon.CountPrice(way, false, ++uncoveredBefore);
        // A peak day under an off-peak pass costs one ride, on the IC card if the route has one
        // and otherwise by ticket, whatever `way` is.
        if (choice.offPeakRide[i] && horizon.icCard)
            ++icRides;
        else if (choice.offPeakRide[i])
            settled += horizon.PricesOn(i).fare;
        // The open month is added provisionally and enters `settled` only once it ends.
        soFar[i] = settled + horizon.MonthCost(i, month) + costBefore + costAfter;
    }
    return soFar;
}

CostSeries Cumulative(const Horizon& horizon, const std::vector<PlannedPass>& passes,
                      const std::vector<WideAmount>& rideCostSoFar)
{
    CostSeries series{{horizon.start, 0}};
    WideAmount passTotal = 0;
    WideAmount refunds = 0;
    auto nextPass = passes.begin();
    for (int i = 0; i < horizon.count; ++i) {
        const sys_days day = horizon.start + days{i};
        // Passes must be in order of their first day, since only the next one is compared.
        if (nextPass != passes.end() && nextPass->first == day) {
            // A point at the old amount makes the purchase a vertical step. On the first day the
            // opening zero point already serves: a pass of 10000 gives 0, then 10000, both on that
            // day.
            if (series.back().day != day)
                series.push_back({day, series.back().amount});
            passTotal += nextPass->price;
            refunds += nextPass->refund;
            ++nextPass;
        }
        const WideAmount after = passTotal + (rideCostSoFar.empty() ? 0 : rideCostSoFar[i]);
        if (after != series.back().amount)
            series.push_back({day, after});
    }
    // The max keeps an empty horizon's last day at its start instead of the day before.
    const sys_days last = horizon.start + days{std::max(horizon.count - 1, 0)};
    if (series.back().day != last)
        series.push_back({last, series.back().amount});
    if (refunds > 0)  // given back the day after: shown on the last day, after its rides
        series.push_back({last, series.back().amount - refunds});
    return series;
}

std::vector<PlanRow> Rows(const Horizon& horizon, const Choice& choice, CostOption way,
                          const std::vector<WideAmount>& rideCostSoFar, const std::optional<HeldPass>& held)
{
    std::vector<PlanRow> rows;
    // The growth of the rides' cost over days from .. to - 1.
    auto growth = [&](int from, int to) {
        // With running costs 400, 800, 1200, growth(1, 3) is 1200 - 400 = 800. The tests on from
        // avoid reading an entry before the first.
        return from == to ? WideAmount{0}
                          : rideCostSoFar[to - 1] - (from == 0 ? WideAmount{0} : rideCostSoFar[from - 1]);
    };
    auto addPerRide = [&](int from, int to) {
        if (from < to)
            rows.push_back(MakePlanRow(horizon.start + days{from},
                                       horizon.start + days{to - 1},
                                       way,
                                       0,
                                       TravelDaysIn(horizon, from, to),
                                       growth(from, to)));
    };
    // From here on `day` is the first day that no row covers yet. `held` must have a value
    // whenever heldEnd is above 0.
    int day = horizon.heldEnd;
    if (day > 0)
        rows.push_back(MakePlanRow(horizon.start,
                                   held->through,
                                   PassKind(held->offPeak),
                                   0,
                                   TravelDaysIn(horizon, 0, day),
                                   held->offPeak ? growth(0, day) : 0,
                                   PlanRowKind::Held));
    for (const PlannedPass& pass : choice.passes) {
        const int first = int((pass.first - horizon.start).count());
        addPerRide(day, first);
        const sys_days end = PeriodEnd(pass.first, pass.months);
        // Counts and ride costs stop at the horizon while the row shows the pass's full period:
        // with 30 days, a pass over days 10 to 40 counts only days 10 to 29.
        day = int(std::min<std::int64_t>((end - horizon.start).count(), horizon.count));
        PlanRow row = MakePlanRow(pass.first,
                                  end - days{1},
                                  PassKind(pass.offPeak),
                                  pass.months,
                                  TravelDaysIn(horizon, first, day),
                                  pass.price + (pass.offPeak ? growth(first, day) : 0));
        // Must precede the push_back, which stores a copy of the row.
        SetWhenToBuy(horizon, row);
        rows.push_back(row);
        if (pass.refund > 0) {
            const sys_days refundDay = horizon.start + days{horizon.count};
            rows.push_back(MakePlanRow(refundDay,
                                       refundDay,
                                       PassKind(pass.offPeak),
                                       pass.months,
                                       0,
                                       -WideAmount{pass.refund},
                                       PlanRowKind::Refund));
        }
    }
    // Adds nothing when the last pass reaches the horizon's end; with no passes it covers every
    // day after the held pass.
    addPerRide(day, horizon.count);
    return rows;
}

std::vector<SingleWay> Singles(const Horizon& horizon)
{
    std::vector<SingleWay> singles;
    for (std::size_t o = 0; o < horizon.offers.size(); ++o) {
        // Back to back from the day after the held pass: every day covered, so the way for the
        // rides left (the peak rides of off-peak passes) does not matter.
        std::vector<int> passAt(horizon.count, -1);
        for (int i = horizon.heldEnd; i < horizon.count; i = horizon.passes[i][o].end)
            passAt[i] = int(o);
        const Choice choice = MakeChoice(horizon, passAt);
        SingleWay single = SingleOf(
            horizon, PassKind(horizon.offers[o].offPeak), choice.passes, RideCostSoFar(horizon, TicketWay(), choice));
        single.months = horizon.offers[o].months;
        singles.push_back(std::move(single));
    }
    // Only the held pass covers days here, so one choice serves every per-ride way. Ways priced
    // per period are skipped because the loop above has added the passes.
    const Choice noPasses = MakeChoice(horizon, std::vector<int>(horizon.count, -1));
    for (const WayToPay& way : WaysToPay()) {
        if (way.priced != Priced::PerPeriod && way.offered(horizon.before))
            singles.push_back(SingleOf(horizon, way.option, noPasses.passes, RideCostSoFar(horizon, way, noPasses)));
    }
    return singles;
}

}  // namespace velmo::planner::detail
