#pragma once
// The least plan over every per-ride way: for each way the route offers, the table that prices it
// (plan_table.h) and the least plan it holds; the cheapest of them, the earlier way keeping a tie.
// A way priced all together (coupons, the prepaid card) needs the count of uncovered days, and a
// bound here says how many of them its table must keep. Not here: the table itself, the rows.

#include <vector>

#include "planner/plan_horizon.h"

namespace velmo::planner::detail {

struct Candidate {
    std::vector<int> passAt;  // as PlanTable::Trace
    const WayToPay* way = nullptr;
    WideAmount total = 0;
};

// Returns: the plan of least total over every per-ride way the route offers.
Candidate LeastPlanOverWays(const Horizon& horizon);

}  // namespace velmo::planner::detail
