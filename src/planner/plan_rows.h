#pragma once
// A chosen plan as the plan window shows it: the passes bought and the days left to the per-ride
// way, what the rides cost up to each day, the rows of the plan's table (when to buy a pass around
// a fare revision, the refund of a pass past the last day), the cumulative series, and the single
// ways (one kind of pass back to back, or one per-ride way for every ride). Not here: how the plan
// is chosen (plan_table.h, cheapest_way.h), break-even (break_even.h).

#include <optional>
#include <vector>

#include "planner/plan.h"
#include "planner/plan_horizon.h"

namespace velmo::planner::detail {

// The passes of a plan, from the choice made on each day (-1 leaves the day to the per-ride way),
// and which days they leave to pay.
struct Choice {
    std::vector<PlannedPass> passes;
    std::vector<bool> uncovered;    // travel days that no pass covers
    std::vector<bool> offPeakRide;  // peak days that an off-peak pass covers, the held one included
};

// Returns: the choice of `passAt`: the pass of offer passAt[i] bought on day i.
Choice MakeChoice(const Horizon& horizon, const std::vector<int>& passAt);

// Returns: for each day, what the rides up to its end cost together: the uncovered rides by `way`
// (before the revision and from it apart, at their fares) and the peak rides of off-peak passes,
// each IC ride numbered within its month.
std::vector<WideAmount> RideCostSoFar(const Horizon& horizon, const WayToPay& way, const Choice& choice);

// Returns: the cumulative cost of `passes` with the rides' cost `rideCostSoFar` (empty: none).
CostSeries Cumulative(const Horizon& horizon, const std::vector<PlannedPass>& passes,
                      const std::vector<WideAmount>& rideCostSoFar);

// Returns: the rows of the plan's table for `choice` with the per-ride way `way`.
std::vector<PlanRow> Rows(const Horizon& horizon, const Choice& choice, CostOption way,
                          const std::vector<WideAmount>& rideCostSoFar, const std::optional<HeldPass>& held);

// Returns: every single way the route offers, in the order of Plan::singles.
std::vector<SingleWay> Singles(const Horizon& horizon);

}  // namespace velmo::planner::detail
