#pragma once
// Break-even, as the plan window states it: from how many round trips a k-month pass pays against
// the per-ride ways, and up to how many peak rides an off-peak pass pays against the regular one,
// the trips spread evenly over the period. At one price list; which lists the plan asks for (the
// first day's, the revision's) is plan.cpp's. Not here: anything of the plan's own days.

#include <chrono>
#include <span>
#include <vector>

#include "planner/plan.h"

namespace velmo::planner::detail {

// Returns: the break-even of each pass of `prices` (1, 3, 6 months) for periods from `start`, with
// the round trips of the first such period counted from `usages` (entry i: start + i days).
std::vector<BreakEven> BreakEvens(const PriceList& prices, std::span<const storage::Usage> usages,
                                  std::chrono::sys_days start);

// Returns: the break-even of each off-peak pass of `prices` that has a regular one, from `start`.
std::vector<OffPeakBreakEven> OffPeakBreakEvens(const PriceList& prices, std::chrono::sys_days start);

}  // namespace velmo::planner::detail
