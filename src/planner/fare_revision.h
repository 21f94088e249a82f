#pragma once
// A route's fare revision: the day it takes effect and the fares in force on a given day.

#include <chrono>
#include <optional>

#include "storage/routes.h"

namespace velmo::planner {

// Returns: the first day of the route's fare revision; nothing when it has none (a day number of
// 0 or less) or when its day lies beyond the year 9999 (a hand-edited record), where it never
// takes effect.
std::optional<std::chrono::sys_days> RevisionDay(const storage::RouteRecord& route);

// Returns: `route` with the fares and prices in force on `day`: from the revision's first day on,
// each new value above 0 in place of the old one. The revision itself is kept.
storage::RouteRecord FaresOn(const storage::RouteRecord& route, std::chrono::sys_days day);

}  // namespace velmo::planner
