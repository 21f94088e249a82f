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

// Returns: the route's prices from its fare revision on: each new value above 0 replaces the
// value in force, for what the route offers (a fare of an IC card it has, a pass it sells); the
// coupons, the prepaid card and the IC card's rule stay. The route itself when it has no revision.
// The revision itself is kept.
storage::RouteRecord RevisedRoute(const storage::RouteRecord& route);

// Returns: the route with the fares and prices in force on `day`: RevisedRoute from the
// revision's first day on, else the route itself.
storage::RouteRecord FaresOn(const storage::RouteRecord& route, std::chrono::sys_days day);

}  // namespace velmo::planner
