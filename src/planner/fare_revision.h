#pragma once
// A route's fare revision: the day it takes effect and the fares in force on a given day.

#include <chrono>
#include <optional>

#include "planner/price_list.h"

namespace velmo::planner {

// Returns: the first day of the route's fare revision; nothing when it has none.
std::optional<std::chrono::sys_days> RevisionDay(const PriceList& prices);

// Returns: the route's prices from its fare revision on: each new value above 0 replaces the
// value in force, for what the route offers (a fare of an IC card it has, a pass it sells); the
// coupons, the prepaid card and the IC card's rule stay. The prices themselves when there is no
// revision. The revision itself is kept.
PriceList RevisedPrices(const PriceList& prices);

// Returns: the prices in force on `day`: RevisedPrices from the revision's first day on, else the
// prices themselves.
PriceList FaresOn(const PriceList& prices, std::chrono::sys_days day);

}  // namespace velmo::planner
