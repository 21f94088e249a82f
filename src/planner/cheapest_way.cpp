// The choice of the per-ride way, and how many uncovered days a count table must keep.

#include "planner/cheapest_way.h"

#include <algorithm>
#include <optional>

#include "planner/plan_rows.h"
#include "planner/plan_table.h"

namespace velmo::planner::detail {

namespace {

// Returns: what the plan of `passAt` costs with each of `ways` (priced all together) for the
// days that no pass covers. Only the uncovered days' price depends on the way, and it depends on
// their counts before the revision and from it alone: the rides are priced once, with the first.
std::vector<WideAmount> CostsWith(const Horizon& horizon, const std::vector<const WayToPay*>& ways,
                                  const std::vector<int>& passAt)
{
    const Choice choice = MakeChoice(horizon, passAt);
    std::int64_t before = 0;
    std::int64_t after = 0;
    for (int i = 0; i < horizon.count; ++i)
        (horizon.Revised(i) ? after : before) += choice.uncovered[i];
    // As RideCostSoFar adds them up: nothing for a side without uncovered days.
    auto uncoveredPrice = [&](const WayToPay& way) {
        return (before > 0 ? horizon.CountPrice(way, false, before) : 0) +
               (after > 0 ? horizon.CountPrice(way, true, after) : 0);
    };
    const std::vector<WideAmount> soFar = RideCostSoFar(horizon, *ways.front(), choice);
    WideAmount first = soFar.empty() ? 0 : soFar.back();
    for (const PlannedPass& pass : choice.passes)
        first += pass.price - pass.refund;
    std::vector<WideAmount> totals;
    for (const WayToPay* way : ways)
        totals.push_back(first - uncoveredPrice(*ways.front()) + uncoveredPrice(*way));
    return totals;
}

// A lower bound on the totals of the plans that leave u travel days uncovered (before the
// revision, when it divides the horizon, and from it), for a way priced all together. A table that
// prices each uncovered day apart, at `dayPrice`, holds the least of passes, IC rides and day prices
// over the same plans; so any plan's passes and IC rides cost at least that least less the day
// prices of the days it leaves uncovered, and its total at least that plus its way's price. It tells
// how many uncovered days the count table must keep: with more, no plan can cost less than one
// already found.
class CountBound {
public:
    CountBound(const Horizon& horizon, bool divided, DayPrice dayPrice)
        : horizon_(horizon), divided_(divided), dayPrice_(dayPrice), table_(horizon, dayPrice), least_(table_.Least(0))
    {
        const int cut = divided ? std::max(horizon.revision, horizon.heldEnd) : horizon.count;
        beforeDays_ = horizon.remaining[horizon.heldEnd] - horizon.remaining[cut];
        afterDays_ = divided ? horizon.remaining[cut] : 0;
    }

    // Returns: the passes of the least plan of the table that prices each day apart: a plan
    // whose total with a way gives a ceiling for Limit.
    std::vector<int> Plan() const { return Reached(least_) ? table_.Trace(0) : std::vector<int>(horizon_.count, -1); }

    // Returns: whether a table that keeps `limit` uncovered days finds the least total of `way`
    // (at the fares from the revision when `revisedFares`), given that the least it found is
    // `least`: no plan that leaves more days uncovered can cost less.
    bool Enough(const WayToPay& way, bool revisedFares, CountLimit limit, WideAmount least, int most) const
    {
        const CountLimit needed = Limit(way, revisedFares, least, most);
        return needed.before <= limit.before && needed.after <= limit.after;
    }

    // Returns: the most uncovered days (among 0 .. most before the revision, or in all, and among
    // the travel days from it) with which a plan could cost `ceiling` or less with `way` (at the
    // fares from the revision when `revisedFares`); all of them when the table finds no plan.
    CountLimit Limit(const WayToPay& way, bool revisedFares, WideAmount ceiling, int most) const
    {
        if (!Reached(least_))
            return {most, afterDays_};
        // The way's price less the day prices, for each number of uncovered days on either side.
        std::vector<WideAmount> before(std::min(most, beforeDays_) + 1);
        for (int u = 0; u < std::ssize(before); ++u)
            before[u] = horizon_.CountPrice(way, revisedFares, u) - WideAmount{dayPrice_.before} * u;
        std::vector<WideAmount> after(afterDays_ + 1);
        for (int u = 0; divided_ && u <= afterDays_; ++u)
            after[u] = horizon_.CountPrice(way, true, u) - WideAmount{dayPrice_.after} * u;
        const WideAmount leastBefore = *std::min_element(before.begin(), before.end());
        const WideAmount leastAfter = *std::min_element(after.begin(), after.end());
        CountLimit limit{0, 0};
        for (int u = std::ssize(before) - 1; u > 0; --u) {
            if (least_ + before[u] + leastAfter <= ceiling) {
                limit.before = u;
                break;
            }
        }
        for (int u = afterDays_; u > 0; --u) {
            if (least_ + leastBefore + after[u] <= ceiling) {
                limit.after = u;
                break;
            }
        }
        return limit;
    }

private:
    const Horizon& horizon_;
    bool divided_ = false;
    DayPrice dayPrice_;
    PlanTable table_;         // prices each day apart
    std::int64_t least_ = 0;  // of table_
    int beforeDays_ = 0;      // travel days that may be left uncovered (before the revision, when divided)
    int afterDays_ = 0;       // travel days from the revision, when divided
};

// Returns: the price of an uncovered day for CountBound: nine tenths of what the cheapest of the
// counted ways costs a day on average over the days it may price (no more than the tickets' two
// fares, no less than 0). Below each way's rate, its price less the day prices grows with the days
// left uncovered, which is what bounds them; close to it, the table's least stays close to the
// plans the ways would pick.
DayPrice BoundDayPrice(const Horizon& horizon, bool divided, bool revisedFares,
                       const std::vector<const WayToPay*>& counted)
{
    const int cut = divided ? std::max(horizon.revision, horizon.heldEnd) : horizon.count;
    const std::int64_t beforeDays = horizon.remaining[horizon.heldEnd] - horizon.remaining[cut];
    const std::int64_t afterDays = horizon.remaining[cut];
    const DayPrice tickets = TicketDayPrice(horizon);
    auto price = [&](bool revised, std::int64_t days, std::int64_t ticketsDay) {
        if (days == 0 || ticketsDay <= 0)
            return std::int64_t{0};
        WideAmount least = ticketsDay;
        for (const WayToPay* way : counted)
            least = std::min(least, horizon.CountPrice(*way, revised, days) * 9 / (10 * days));
        return std::int64_t(std::max<WideAmount>(least, 0));
    };
    if (!divided) {
        const std::int64_t day = price(revisedFares, beforeDays, revisedFares ? tickets.after : tickets.before);
        return {day, day};
    }
    return {price(false, beforeDays, tickets.before), price(true, afterDays, tickets.after)};
}

// Returns: the most uncovered days that the count table must keep for any of the counted ways:
// those with which a plan could cost no more than the bound's own plan, or the tickets' plan
// when there is one, priced by that way.
CountLimit NeededLimit(const Horizon& horizon, const CountBound& bound, const std::vector<const WayToPay*>& counted,
                       bool revisedFares, const PlanTable* tickets)
{
    const std::vector<WideAmount> boundPlan = CostsWith(horizon, counted, bound.Plan());
    const std::vector<WideAmount> ticketPlan =
        tickets ? CostsWith(horizon, counted, tickets->Trace(0)) : std::vector<WideAmount>{};
    CountLimit limit{0, 0};
    for (std::size_t w = 0; w < counted.size(); ++w) {
        const WideAmount ceiling = tickets ? std::min(boundPlan[w], ticketPlan[w]) : boundPlan[w];
        const CountLimit needed = bound.Limit(*counted[w], revisedFares, ceiling, horizon.remaining[0]);
        limit = {std::max(limit.before, needed.before), std::max(limit.after, needed.after)};
    }
    return limit;
}

}  // namespace

Candidate LeastPlanOverWays(const Horizon& horizon)
{
    std::optional<Candidate> best;
    auto consider = [&](const WayToPay& way, WideAmount total, auto trace) {
        if (!best || total < best->total)
            best = Candidate{trace(), &way, total};
    };
    const bool divided = horizon.revision > 0 && horizon.revision < horizon.count;
    const auto ways = WaysToPay();
    const bool othersCounted = std::any_of(ways.begin(), ways.end(), [&](const WayToPay& other) {
        return other.priced == Priced::AllTogether && other.option != CostOption::Ticket &&
               other.offered(horizon.before);
    });
    // The ways that the count table prices. Tickets add up day by day, so they need no count,
    // unless the table is made anyway and not divided.
    auto counted = [&](const WayToPay& way) {
        return way.priced == Priced::AllTogether && way.offered(horizon.before) &&
               !(way.option == CostOption::Ticket && (divided || !othersCounted));
    };
    std::vector<const WayToPay*> countedWays;
    for (const WayToPay& way : ways) {
        if (counted(way))
            countedWays.push_back(&way);
    }
    std::optional<PlanTable> tickets;  // tickets day by day; its plan also bounds the count
    std::optional<PlanTable> byCount;  // shared by the ways priced all together, unless divided
    // Before the revision when it divides the horizon, else at the fares of every day.
    const bool revisedFares = !divided && horizon.Revised(0);
    const int most = horizon.remaining[0];
    CountLimit limit{most, most};
    std::optional<CountBound> bound;
    // The least total of `way` over the uncovered days the table keeps, and the least such days.
    auto leastOf = [&](const WayToPay& way) {
        int bestU = -1;
        WideAmount least = 0;
        for (int u = 0; u <= most; ++u) {
            const std::int64_t passes = byCount->Least(u);
            if (!Reached(passes))
                continue;
            const WideAmount total = passes + horizon.CountPrice(way, revisedFares, u);
            if (bestU < 0 || total < least) {
                least = total;
                bestU = u;
            }
        }
        return std::pair{bestU, least};
    };
    for (const WayToPay& way : ways) {
        if (way.priced == Priced::PerPeriod || !way.offered(horizon.before))
            continue;
        if (way.priced == Priced::AllTogether && !counted(way)) {
            if (!tickets)
                tickets.emplace(horizon, TicketDayPrice(horizon));
            consider(way, tickets->Least(0), [&] { return tickets->Trace(0); });
        } else if (way.priced == Priced::AllTogether) {
            if (!byCount) {
                // The bound's limit: 23-37 % off the revised and off-peak plans at 100 000 records in make bench.
                bound.emplace(horizon, divided, BoundDayPrice(horizon, divided, revisedFares, countedWays));
                limit = NeededLimit(horizon, *bound, countedWays, revisedFares, tickets ? &*tickets : nullptr);
                byCount.emplace(horizon, Uncovered::Counted, &way, limit);
            } else if (divided) {
                // Folds in the way's price. Undivided, shared: 16-25 % off the off-peak plan at 100 000 records.
                byCount.emplace(horizon, Uncovered::Counted, &way, limit);
            }
            auto [bestU, least] = leastOf(way);
            if (bestU < 0 || !bound->Enough(way, revisedFares, limit, least, most)) {
                limit = {most, most};
                byCount.emplace(horizon, Uncovered::Counted, &way, limit);
                std::tie(bestU, least) = leastOf(way);
            }
            consider(way, least, [&, u = bestU] { return byCount->Trace(u); });
        } else {
            const PlanTable byMonth(horizon, Uncovered::IcRides);
            consider(way, byMonth.Least(0), [&] { return byMonth.Trace(0); });
        }
    }
    return *best;
}

}  // namespace velmo::planner::detail
