#pragma once
// The IC card's ride-point rule: what each ride of a calendar month earns back, and what a
// month's rides cost together. Pure.

#include <cstdint>
#include <span>

#include "planner/price_list.h"

namespace velmo::planner {

// Returns: what ride `ride` (1, 2, ... in date order within a calendar month of `monthRides` IC
// rides) earns back on the IC card: the flat and the fixed points, and what the rule's shape
// gives; never more than the fare.
std::int64_t IcRideEarning(const PriceList& prices, std::int64_t ride, std::int64_t monthRides);
// Sets earnings[k] to IcRideEarning of ride k + 1 of a month of `monthRides` rides, for each k.
// Preconditions: earnings.size() <= monthRides.
void IcRideEarnings(const PriceList& prices, std::int64_t monthRides, std::span<std::int64_t> earnings);
// Returns: IcRideEarning of ride `ride` as the last of its month.
std::int64_t IcRideEarning(const PriceList& prices, std::int64_t ride);
// Returns: what the `rides` rides of a calendar month earn back together.
std::int64_t IcMonthEarning(const PriceList& prices, std::int64_t rides);
// Returns: what the `rides` rides of a calendar month cost on the IC card, after what they earn.
std::int64_t IcMonthCost(const PriceList& prices, std::int64_t rides);

}  // namespace velmo::planner
